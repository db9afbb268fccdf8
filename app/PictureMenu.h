// The picture's context menu and its actions: the folder, the check items that change only the
// picture, copying and saving the picture, opening and choosing the folder, adding the case on
// show to the test set. The actions are the form's (app/PictureMenu.cpp); here are the parts
// that need no form.
#pragma once

#include <QMenu>
#include <QString>
#include <QWidget>

namespace quembly {

// Asks where to save the picture, offering `offered` (a full path): the chosen file, with the
// chosen kind's suffix where none was typed, or "" when the user cancels.
[[nodiscard]] QString AskPictureFile(QWidget* parent, const QString& offered);

// Asks for the folder of the files, starting at `current`: the chosen folder, or "".
[[nodiscard]] QString AskFilesFolder(QWidget* parent, const QString& current);

// Asks for a program's output to check, starting in `folder`: the chosen file, or "".
[[nodiscard]] QString AskAnswerFile(QWidget* parent, const QString& folder);

}  // namespace quembly
