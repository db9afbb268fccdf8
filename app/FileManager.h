// Showing a folder in the desktop's file manager, through xdg-open, with word back when none
// answers.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

namespace quembly {

// Hands `folder` to xdg-open; `failed` is told why when xdg-open is missing or ends with an
// error. xdg-open's own lines stay off standard error. The process belongs to `owner`.
void OpenInFileManager(QObject* owner, const QString& folder,
                       const std::function<void(const QString& why)>& failed);

}  // namespace quembly
