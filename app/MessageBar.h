// The window's message bar: a file error shown above the picture while the user goes on typing,
// in place of a box that would take their keys. It stays while the failure repeats and goes
// when a case is written again; it never takes the focus.
#pragma once

#include <functional>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/Application.h"

namespace quembly {

class MessageBar : public QFrame {
 public:
  explicit MessageBar(QWidget* parent);

  // Shows the error's one line (the file's full path and the system's reason), with its details
  // behind the Details button.
  void ShowReport(const ExceptionReport& report);
  // Shows a reason that is no file error, such as a file manager that did not answer: a note,
  // with no folder to choose, since no folder is at fault; under a file error that still holds,
  // which it never replaces.
  void ShowText(const QString& text);
  // Shows a note that something went as asked ("added 5 9 8 to cases.txt"), under an
  // information icon rather than a warning; it too never replaces a file error.
  void ShowDone(const QString& text);
  // Takes a note away, once what it refused has gone right; a file error stays.
  void HideNote();

  // True while it shows a file error, which a note would hide.
  [[nodiscard]] bool ShowsFileError() const { return isVisible() && !fileErrorText_.isEmpty(); }

  // What the bar says now, in full, for the tests and a screen reader (on screen, each line is
  // cut short with an ellipsis where the bar is too narrow, its tooltip the whole).
  [[nodiscard]] QString Text() const { return fullText_; }

  // Runs when the user presses Choose folder….
  std::function<void()> ChooseFolder;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Show(const QString& text, const QString& details, bool fileError, bool warning);
  void AddUnderFileError(const QString& text);
  // Puts `text` in the bar, each line cut to the room there is.
  void SetText(const QString& text);
  void Elide();

  QLabel* icon_;
  QLabel* text_;
  QPushButton* choose_;
  QPushButton* details_;
  QToolButton* close_;
  QString detailText_;
  QString fullText_;
  QString fileErrorText_;  // the line of the file error on show, "" for a note
};

}  // namespace quembly
