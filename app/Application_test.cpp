/*
 * Checks the reports built from errors and the rules for when TApplication shows them. Most tests
 * need no box: they build a report directly, or hand TApplication a show step that records or
 * counts. The last one opens the real message box and closes it from a timer.
 */
#include "app/Application.h"

#include <cerrno>
#include <stdexcept>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/InOutError.h"

namespace quembly {
namespace {

ExceptionReport ReportOf(std::exception_ptr error) {
  return MakeExceptionReport(error, "quembly");
}

TEST(ExceptionReportTest, FileErrorNamesTheFullPathTheSystemTextAndTheCode) {
  // The code is EACCES, which is 13 on Linux, and the relative name must come out as a full path
  // under the current folder.
  const ExceptionReport report = ReportOf(std::make_exception_ptr(EInOutError("qb.out", EACCES)));
  EXPECT_EQ(report.title, "quembly");
  EXPECT_EQ(report.message, "File access denied.");
  EXPECT_EQ(report.details, "File: " + QDir::current().absoluteFilePath("qb.out") +
                                "\nSystem error 13: Permission denied\n\nWhat to do: Choose a "
                                "folder you may write in with Choose folder\u2026, or give "
                                "yourself leave to write in this one.");
}

// The details say what to do about the failure, by its kind.
TEST(ExceptionReportTest, TheDetailsSayWhatToDo) {
  const struct {
    int code;
    const char* advice;
  } cases[] = {
      {ENOSPC, "What to do: Make room on the disk"},
      {EFBIG, "What to do: Make room on the disk (or raise the limit on file sizes)"},
      {EROFS, "What to do: Choose a folder you may write in"},
      {ENOENT, "What to do: The folder is gone"},
      {EISDIR, "What to do: A folder has the file's name"},
      {ENXIO, "What to do: No program reads this FIFO"},
      {EIO, "What to do: Put right what the system says"},
  };
  // Only the start of each advice is looked for, so the rest of a sentence can be reworded without
  // touching the table. EIO stands for the codes that get the general advice.
  for (const auto& c : cases) {
    const ExceptionReport report = ReportOf(std::make_exception_ptr(EInOutError("qb.out", c.code)));
    EXPECT_TRUE(report.details.contains(QString::fromUtf8(c.advice)))
        << report.details.toStdString();
  }
}

TEST(ExceptionReportTest, FullStopOnlyAfterACharacterAboveIt) {
  const struct {
    const char* what;
    const char* shown;
  } cases[] = {
      {"I/O error 28", "I/O error 28."},
      {"done.", "done."},
      {"really!", "really!"},  // '!' sorts below '.'
      {"a/b", "a/b."},         // '/' sorts just above
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportOf(std::make_exception_ptr(std::runtime_error(c.what))).message, c.shown);
  }
}

TEST(TApplicationTest, GuardHandsWhatAHandlerThrowsToTheShowStep) {
  // The show step records instead of opening a box, so the test never has to wait for a user.
  std::vector<ExceptionReport> shown;
  TApplication application([&](const ExceptionReport& r, QWidget*) { shown.push_back(r); });
  application.Guard([] { throw EInOutError("qb.in", ENOSPC); });
  application.Guard([] {});
  // Two handlers ran but only the first threw; a handler that ends normally must produce no
  // report.
  ASSERT_EQ(shown.size(), 1u);
  // ENOSPC is 28 on Linux, and the message ends in a digit, so it gets a full stop.
  EXPECT_EQ(shown[0].message, "I/O error 28.");
  EXPECT_EQ(shown[0].summary,
            QDir::current().absoluteFilePath("qb.in") + ": No space left on device");
}

TEST(TApplicationTest, OneReportAtATimeAndNoneBeforeTheWindowIsOnScreen) {
  int shown = 0;
  // The show step has to call the application it is being handed to, so it goes through a pointer
  // that is set once the object exists.
  TApplication* self = nullptr;
  TApplication application([&](const ExceptionReport&, QWidget*) {
    ++shown;
    // While this report is open, further failures go to stderr only.
    for (int i = 0; i < 5; ++i)
      self->Guard([] { throw EInOutError("qb.out", EACCES); });
  });
  self = &application;
  QWidget window;
  application.SetOwner(&window);
  application.Guard([] { throw EInOutError("qb.out", EACCES); });  // the window is not shown
  // The first error already fills the waiting slot, so this one is not kept; that is why
  // ShowWaiting below brings the count to 1 and not 2.
  application.Guard([] { throw EInOutError("qb.in", EACCES); });
  EXPECT_EQ(shown, 0);
  window.show();
  application.ShowWaiting();
  EXPECT_EQ(shown, 1);
  application.ShowWaiting();  // nothing waits any more
  EXPECT_EQ(shown, 1);
  application.Guard([] { throw EInOutError("qb.out", EACCES); });  // the first one is closed
  // The count rises again, which shows that showing_ was cleared and the waiting slot emptied
  // after the first report.
  EXPECT_EQ(shown, 2);
}

TEST(ShowMessageBoxTest, TheBoxBelongsToTheWindowAndSaysWhichFileAndWhy) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  ExceptionReport report =
      MakeExceptionReport(std::make_exception_ptr(EInOutError("/cases/qb.out", EACCES)), "quembly");
  QWidget* parent = nullptr;
  QString informative;
  // ShowMessageBox blocks until the box is closed, so the check is queued beforehand and runs
  // inside the box's own event loop. Without the close there, the test would hang.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    parent = box->parentWidget();
    informative = box->informativeText();
    box->close();
  });
  ShowMessageBox(report, &window);
  EXPECT_EQ(parent, &window);
  EXPECT_EQ(informative, "/cases/qb.out: Permission denied");
}

}  // namespace
}  // namespace quembly
