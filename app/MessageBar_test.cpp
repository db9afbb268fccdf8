#include "app/MessageBar.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace quembly {
namespace {

QPushButton* DetailsButton(MessageBar& bar) {
  for (QPushButton* button : bar.findChildren<QPushButton*>()) {
    if (button->text() == "Details") return button;
  }
  return nullptr;
}

// The icon's name, as a screen reader reads it: "Warning" or "Information".
QString Icon(MessageBar& bar) {
  for (QLabel* label : bar.findChildren<QLabel*>()) {
    if (!label->accessibleName().isEmpty()) return label->accessibleName();
  }
  return {};
}

// A message is shown as the text it is, markup and all, and Details shows only where there are
// details to show. (That a screen reader hears the bar is app/accessibility_check.py's.)
TEST(MessageBarTest, AMessageIsShownAsWrittenWithDetailsOnlyWhereThereAreSome) {
  QWidget window;
  MessageBar bar(&window);
  window.show();
  QPushButton* details = DetailsButton(bar);
  ASSERT_NE(details, nullptr);
  bar.ShowText("<b>no</b> file manager answered");
  EXPECT_EQ(bar.Text(), "<b>no</b> file manager answered");
  for (const QLabel* label : bar.findChildren<QLabel*>()) {
    if (label->text() == bar.Text()) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
  }
  EXPECT_FALSE(details->isVisibleTo(&bar));

  ExceptionReport report;
  report.message = "qb.out: No space left on device";
  report.details = "ENOSPC (28): the disk is full";
  bar.ShowReport(report);
  EXPECT_EQ(bar.Text(), "qb.out: No space left on device");
  EXPECT_TRUE(details->isVisibleTo(&bar));

  // A note under a file error that still holds keeps the error's line and its Details.
  bar.ShowText("no file manager opened /cases");
  EXPECT_EQ(bar.Text(), "qb.out: No space left on device\nno file manager opened /cases");
  EXPECT_TRUE(details->isVisibleTo(&bar));
  EXPECT_TRUE(bar.ShowsFileError());

  bar.ShowDone("added 5 9 8 to cases.txt");  // under the error too, which keeps its icon
  EXPECT_EQ(bar.Text(), "qb.out: No space left on device\nadded 5 9 8 to cases.txt");
  EXPECT_EQ(Icon(bar), "Warning");

  bar.hide();  // written again
  bar.ShowText("again");
  EXPECT_EQ(bar.Text(), "again");
  EXPECT_FALSE(details->isVisibleTo(&bar));
  EXPECT_EQ(Icon(bar), "Warning");
  // What went as asked is no warning.
  bar.ShowDone("added 5 9 8 to cases.txt");
  EXPECT_EQ(Icon(bar), "Information");
  bar.ShowText("a picture is saved as .png, .jpg, .svg or .pdf, not .gif");
  EXPECT_EQ(Icon(bar), "Warning");
}

// In a narrow window a long message is cut with an ellipsis, its buttons still on screen; its
// tooltip and what a screen reader reads are the whole.
TEST(MessageBarTest, ALongMessageIsCutWithAnEllipsisAndReadWhole) {
  QWidget window;
  window.resize(320, 100);
  MessageBar bar(&window);
  bar.setGeometry(0, 0, 320, 40);
  window.show();
  const QString whole = QStringLiteral(
      "/a/very/long/folder/name/that/goes/on/and/on/qb.out: Permission denied (system error 13)");
  bar.ShowText(whole);
  bar.setGeometry(0, 0, 320, 40);  // laid out again at the window's width
  QLabel* shown = nullptr;
  for (QLabel* label : bar.findChildren<QLabel*>()) {
    if (label->accessibleName() == whole) shown = label;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(bar.Text(), whole);
  EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
  EXPECT_LT(shown->text().size(), whole.size());
  EXPECT_EQ(shown->toolTip(), whole);
  EXPECT_LE(shown->geometry().right(), bar.width());
}

}  // namespace
}  // namespace quembly
