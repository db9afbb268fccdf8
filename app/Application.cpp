#include "app/Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "platform/InOutError.h"

namespace quembly {
namespace {

QString WithFullStop(QString message) {
  if (!message.isEmpty() && message.back() > QChar('.')) message += '.';
  return message;
}

}  // namespace

ExceptionReport MakeExceptionReport(std::exception_ptr error, const QString& programName) {
  ExceptionReport report;
  report.title = programName;
  try {
    std::rethrow_exception(error);
  } catch (const EInOutError& e) {
    report.message = WithFullStop(QString::fromStdString(e.what()));
    report.details = QStringLiteral("File: %1\nSystem error %2: %3")
                         .arg(QFileInfo(QString::fromStdString(e.File())).absoluteFilePath())
                         .arg(e.Code())
                         .arg(QString::fromStdString(e.SystemDescription()));
  } catch (const std::exception& e) {
    report.message = WithFullStop(QString::fromStdString(e.what()));
  } catch (...) {
    report.message = QStringLiteral("Unknown error.");
  }
  return report;
}

void ShowMessageBox(const ExceptionReport& report) {
  QMessageBox box(QMessageBox::Critical, report.title, report.message, QMessageBox::Ok);
  if (!report.details.isEmpty()) box.setDetailedText(report.details);
  box.exec();
}

TApplication::TApplication(ShowReport show) : show_(std::move(show)) {}

void TApplication::HandleException(std::exception_ptr error) const {
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const ExceptionReport report = MakeExceptionReport(error, program);
  QString line = program + ": " + report.message;
  if (!report.details.isEmpty()) line += " (" + QString(report.details).replace('\n', "; ") + ")";
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  if (show_) show_(report);
}

}  // namespace quembly
