/*
 * Turns exceptions into reports, writes each handled one to stderr and decides whether the user
 * sees it now, later or not at all. HandleException calls Note for the stderr line and then shows
 * the report, stores it in waiting_ while the owner is hidden, or goes no further because another
 * is open or waiting. ShowWaiting later passes the stored report to Show, which sets showing_ for
 * as long as the show step runs.
 */
#include "app/Application.h"

#include <cerrno>
#include <cstdio>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/InOutError.h"

namespace quembly {
namespace {

QString WithFullStop(QString message) {
  // The test compares character codes: '.' is 46, so "done." and "really!" ('!' is 33) stay as
  // they are, while letters, digits and even '/' (47) get a full stop. An empty message stays
  // empty.
  if (!message.isEmpty() && message.back() > QChar('.')) message += '.';
  return message;
}

}  // namespace

namespace {

// What a user can do about a file error of `code`, for the details of its report.
QString WhatToDo(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return QStringLiteral(
          "Make room on the disk (or raise the limit on file sizes), or choose "
          "another folder with Choose folder\u2026.");
    case EACCES:
    case EPERM:
    case EROFS:
      return QStringLiteral(
          "Choose a folder you may write in with Choose folder\u2026, or give "
          "yourself leave to write in this one.");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("The folder is gone: choose another with Choose folder\u2026.");
    case EISDIR:
      return QStringLiteral(
          "A folder has the file's name: move it away, or choose another "
          "folder with Choose folder\u2026.");
    case ENXIO:
      return QStringLiteral("No program reads this FIFO: start the program that reads it.");
    default:
      // A code with no advice of its own, such as EIO, gets the general sentence below.
      break;
  }
  return QStringLiteral(
      "Put right what the system says, or choose another folder with Choose "
      "folder\u2026.");
}

}  // namespace

ExceptionReport MakeExceptionReport(std::exception_ptr error, const QString& programName) {
  ExceptionReport report;
  report.title = programName;
  try {
    // Throwing the error again lets the handlers sort it by type. The file error comes first,
    // since it alone fills summary and details. `error` must not be null, as rethrowing a null
    // exception_ptr is undefined.
    std::rethrow_exception(error);
  } catch (const EInOutError& e) {
    const QString path = QFileInfo(QString::fromStdString(e.File())).absoluteFilePath();
    const QString system = QString::fromStdString(e.SystemDescription());
    report.message = WithFullStop(QString::fromStdString(e.what()));
    report.summary = path + QStringLiteral(": ") + system;
    report.details = QStringLiteral("File: %1\nSystem error %2: %3\n\nWhat to do: %4")
                         .arg(path)
                         .arg(e.Code())
                         .arg(system)
                         .arg(WhatToDo(e.Code()));
  } catch (const std::exception& e) {
    report.message = WithFullStop(QString::fromStdString(e.what()));
  } catch (...) {
    report.message = QStringLiteral("Unknown error.");
  }
  return report;
}

void ShowMessageBox(const ExceptionReport& report, QWidget* owner) {
  QMessageBox box(QMessageBox::Critical, report.title, report.message, QMessageBox::Ok, owner);
  if (!report.summary.isEmpty()) box.setInformativeText(report.summary);
  if (!report.details.isEmpty()) box.setDetailedText(report.details);
  // exec runs a nested event loop, so other handlers can run, and fail, while the box is open;
  // showing_ keeps those from opening a second box.
  box.exec();
}

TApplication::TApplication(ShowReport show) : show_(std::move(show)) {}

ExceptionReport TApplication::Note(std::exception_ptr error) {
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  ExceptionReport report = MakeExceptionReport(
      error, owner_ && !owner_->windowTitle().isEmpty() ? owner_->windowTitle() : program);
  // One line in the form of every program's messages: the program, the file, the reason, no
  // full stop.
  QString line = program + QStringLiteral(": ");
  try {
    // Thrown a second time because the line needs the file, the code and the system's text one by
    // one, and the report holds them only as finished sentences.
    std::rethrow_exception(error);
  } catch (const EInOutError& e) {
    line += QFileInfo(QString::fromStdString(e.File())).absoluteFilePath() + QStringLiteral(": ") +
            QString::fromStdString(e.what()) +
            QStringLiteral(" (system error %1: %2)")
                .arg(e.Code())
                .arg(QString::fromStdString(e.SystemDescription()));
  } catch (...) {
    QString message = report.message;
    // Takes off the full stop that the report's message may carry: "done" became "done." there and
    // is "done" again here.
    if (message.endsWith('.')) message.chop(1);
    line += message;
  }
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  return report;
}

void TApplication::HandleException(std::exception_ptr error) {
  const ExceptionReport report = Note(error);
  // While a report is open, or one waits for the window, this one is on stderr only.
  if (showing_ || waiting_) return;
  // Only a hidden owner makes a report wait; with no owner set it is shown at once.
  if (owner_ && !owner_->isVisible()) {
    waiting_ = report;
    return;
  }
  Show(report);
}

void TApplication::ShowWaiting() {
  if (!waiting_ || showing_) return;
  const ExceptionReport report = *waiting_;
  // The slot is emptied first, because a report left in it would make HandleException hold back
  // all later ones.
  waiting_.reset();
  Show(report);
}

void TApplication::Show(const ExceptionReport& report) {
  if (!show_) return;
  showing_ = true;
  show_(report, owner_);
  showing_ = false;
}

}  // namespace quembly
