// The main window: three boxes for n, m and k, the count label and the board picture. Every
// change of a box and every resize runs one regeneration run; the window itself only reads the
// boxes, paints and shows the count.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMenu>
#include <QWidget>

#include "app/Application.h"
#include "app/MessageBar.h"
#include "app/TImage.h"
#include "partition/PieceBoard.h"
#include "picture/BoardCell.h"
#include "picture/BoardPicture.h"
#include "platform/FileSystem.h"
#include "run/BoardInput.h"
#include "testfiles/WriteTestFiles.h"

namespace quembly {

// The count label's text: "Tükke: " followed by the count.
[[nodiscard]] QString PieceCountCaption(std::int32_t count);

class TForm1 : public QWidget {
 public:
  // Builds the form with its default texts (n 2, m 3, k 5000) and runs the first regeneration,
  // so that the picture, the count and both files exist before the window is shown. Every run
  // writes its case to `paths` through `fs`, and so does "Save picture as…" its picture.
  explicit TForm1(TApplication& application, CasePaths paths = {},
                  FileSystem& fs = RealFileSystem(), QWidget* parent = nullptr);

  QLineEdit* edtM = nullptr;
  QLineEdit* edtN = nullptr;
  TImage* Image1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* lblPieces = nullptr;
  // A file error while the user types or resizes, over the top of the picture; hidden otherwise.
  MessageBar* messageBar = nullptr;
  // The picture's context menu, which also shows the folder the files go to; every action but
  // the folder's has a shortcut in the whole window, and Quit (Ctrl+Q) is the window's alone.
  QAction* actFolder;
  QAction* actNumbers;  // "Piece numbers", a check item, off at start
  QAction* actColours;  // "Piece colours", a check item, off at start
  QAction* actCopyPicture;
  QAction* actSavePicture;
  QAction* actOpenFolder;
  QAction* actChooseFolder;
  QAction* actAddCase;      // "Add to test set": the case on show into cases.txt beside the files
  QAction* actCheckAnswer;  // "Check an answer…": a program's output for the case on show
  QAction* actQuit;
  // The picture's menu itself, made once, so that a screen reader meets the same items every
  // time it opens (by the Menu key, Shift+F10 or the right button); the folder's item, though
  // disabled, is reached by the arrow keys.
  QMenu* pictureMenu = nullptr;

  // Asks where to save the picture; an empty answer saves nothing. A file dialog unless replaced.
  std::function<QString()> AskPictureFileName;
  // Asks for the folder of the files; an empty answer changes nothing. A folder dialog unless
  // replaced.
  std::function<QString()> AskFolder;
  // Asks for a program's output to check; an empty answer checks nothing. A file dialog unless
  // replaced.
  std::function<QString()> AskAnswerFileName;
  // Shows the folder in the desktop's file manager unless replaced; the message bar says when
  // none answers.
  std::function<void(const QString&)> OpenFolder;

  // The full path of the folder that qb.in and qb.out go to.
  [[nodiscard]] QString FolderPath() const;

  // Gives the picture a new, empty bitmap.
  void FormCreate();
  // Runs a regeneration, which draws the picture at its new size; when the boxes are refused,
  // sizes the bitmap to the picture instead, keeping the old drawing.
  void FormResize();
  // The regeneration run of every box; `Sender` is the box that changed, or null from SetFolder.
  void edtMChange(QObject* Sender);
  // Paints the m columns and n rows of `board` into the picture, with the numbers and colours
  // that the menu's check items ask for; the form keeps the board for its cursor and tooltips.
  void DrawPartition(const PieceBoard& board, std::int32_t m, std::int32_t n);
  // What the picture's tooltip says at point `at` of the picture: the cell there and its
  // piece, or "" off the board.
  [[nodiscard]] QString CellTipAt(QPoint at) const;

  // The picture's menu and its actions, in app/PictureMenu.cpp.
  // Writes the files into `folder` from now on, until the program ends, and runs a
  // regeneration there.
  void SetFolder(const QString& folder);
  // Puts a copy of the picture's bitmap on the clipboard.
  void CopyPicture();
  // Saves the picture where AskPictureFileName says, as PNG or JPEG (the bitmap on show), SVG or
  // PDF (the same drawing as shapes) by the name's suffix; a name without one gets ".png", one
  // with another suffix is refused in the message bar.
  void SavePicture();
  // The name the save dialog offers: the board on show, as board-7x9-k16.png.
  [[nodiscard]] QString PictureName() const;
  // A copy of the picture's bitmap, pixel for pixel.
  QImage PictureImage() const;
  // Adds the case on show, with what it covers, to cases.txt in the folder of the files, unless
  // the list holds it already; a refused case adds nothing.
  void AddToTestSet();
  // Where the test set is kept: cases.txt beside qb.in and qb.out.
  [[nodiscard]] std::string TestSetPath() const;
  // Checks the program's output in the file `path` as an answer to the case on show: the verdict
  // in the message bar, and the program's board drawn with its fault marked until a box changes.
  void CheckAnswerFile(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Once the window is on screen, a report of the first run that waited for it is shown.
  void showEvent(QShowEvent* event) override;
  // Makes the count's tooltip as it is about to show.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A new font or style sizes the boxes and labels of the top row again.
  void changeEvent(QEvent* event) override;
  // The picture's focus frame, around it.
  void paintEvent(QPaintEvent* event) override;
  // A program's output dropped on the window is checked (app/PictureMenu.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Puts the window's frame at `framePos` and its client at `client`, or, where that does not
  // fit the screen's free area, moved and shrunk into it; `frame` is the frame around the client.
  void PlaceOnScreen(const QMargins& frame, QPoint framePos, QSize client);
  // The three boxes read by the input rules.
  [[nodiscard]] BoardReading ReadBoxes() const;
  // The regeneration run for the boxes as read, showing the count when they are accepted.
  void RunCase(const BoardReading& read);
  // Frames a refused box and says in the bar why its value is not used; takes both away once
  // the boxes are accepted.
  void ShowRefusal(const BoardReading& read);
  // Draws the board last drawn again, at the same area, with the check items as they are now.
  void Redraw();
  // That drawing, without the numbers' letters, into `drawing`; returns where the numbers go.
  [[nodiscard]] std::vector<PieceLabel> DrawLastBoard(Bitmap& drawing) const;
  void DescribeForAccessibility();
  // What a screen reader is told of the picture besides the board: the cell under the cursor.
  [[nodiscard]] QString PictureDescription() const;
  // Moves the cell cursor for a key pressed on the picture; false for a key that moves none.
  bool MoveCursor(const QKeyEvent& key);
  // Moves the cell cursor to the cell at point `at` of the picture; beside the board, nowhere.
  void MoveCursorTo(QPoint at);
  // Shows the cell cursor on the board last drawn, with the words of its cell.
  void ShowCursor();
  // Makes room for the message bar above the picture, or gives it back, drawing the board anew.
  void PlaceBar();
  // Where the picture's focus frame is drawn: just outside the picture.
  [[nodiscard]] QRect FocusFrame() const;
  // Places the labels and boxes of the top row: each box as wide as its widest text needs in
  // the current font and style, the design's gaps between them.
  void LayOutRow();
  // The folder in the tooltips of the picture and the count, and in the picture's menu.
  void ShowFolder();
  // The count's tooltip: the folder, and how the board on show was built.
  [[nodiscard]] QString CountTip() const;
  // Keeps the picture on all four sides of the window, as the other controls keep their place.
  void FollowAnchors();
  // A new window size runs FormResize; a show or a move of the same size runs nothing.
  void SizeReported();

  // The picture's menu and its actions, in app/PictureMenu.cpp: made once, with every action's
  // shortcut in the whole window.
  void MakePictureMenu();
  // The number of cases in the test set, in its menu item.
  void ShowTestSet();
  void ChooseFolder();
  // Hands `folder` to xdg-open, and reports in the bar when no file manager answers.
  void OpenInFileManager(const QString& folder);

  // The board last drawn, with the side of its cells in the picture.
  [[nodiscard]] BoardGeometry LastBoard() const;
  // The picture's options, as the check items were at the last drawing.
  [[nodiscard]] PictureOptions Options() const;

  // The board last drawn into the picture, and the area it was drawn for; none yet when m is 0.
  struct LastDrawing {
    std::int32_t m = 0, n = 0, width = 0, height = 0;
  };

  TApplication& application_;
  LastDrawing lastDrawing_;
  PieceBoard shownBoard_;                // the board of the last drawing, the form's own copy
  std::vector<BoardCell> marked_;        // its cells marked: a checked answer's fault
  std::optional<BoardInput> shownCase_;  // the case of the board on show, once there is one
  BoardCell cursor_{1, 1};               // the cell cursor on the picture
  CasePaths paths_;
  bool swept_ = false;   // the folder's temporaries that killed runs left are removed
  QString failedWrite_;  // the last write's failure while it holds, "" once written again
  QString refusalNote_;  // the bar's note of why a box's value is not used, "" for none
  FileSystem& fs_;
  QString pictureFolder_;  // where the last picture was saved, "" before the first
  QSize handledSize_;
};

}  // namespace quembly
