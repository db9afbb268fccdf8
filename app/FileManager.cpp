/*
 * Starts xdg-open without waiting for it and reports failure through a callback from the process's
 * signals.
 */
#include "app/FileManager.h"

#include <QProcess>

namespace quembly {

void OpenInFileManager(QObject* owner, const QString& folder,
                       const std::function<void(const QString& why)>& failed) {
  auto* opener = new QProcess(owner);
  opener->setProcessChannelMode(QProcess::MergedChannels);
  QObject::connect(opener, &QProcess::errorOccurred, owner,
                   [opener, failed](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) {
                       failed(QStringLiteral("xdg-open is not installed"));
                     }
                     // A process that never started emits no finished signal, so it has to be
                     // released here as well. After a crash both handlers may run, and a repeated
                     // deleteLater does no harm.
                     opener->deleteLater();
                   });
  QObject::connect(opener, &QProcess::finished, owner,
                   [opener, failed](int status, QProcess::ExitStatus) {
                     // A status of 0 is silent: the callback hears of failures only.
                     if (status != 0)
                       failed(QStringLiteral("xdg-open ended with status %1").arg(status));
                     opener->deleteLater();
                   });
  opener->start(QStringLiteral("xdg-open"), {folder});
}

}  // namespace quembly
