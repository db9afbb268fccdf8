/*
 * Looks up the folder's path, follows a link to its target, and turns the outcome into either
 * nothing or a --dir refusal.
 */
#include "run/DirFolder.h"

#include <cerrno>

#include "platform/InOutError.h"
#include "platform/Quote.h"

namespace quembly {

std::optional<Refusal> CheckDirFolder(FileSystem& fs, const std::string& dir,
                                      bool madeWhenMissing) {
  const std::string path = dir.empty() ? "." : dir;
  FileStatus status;
  int error = fs.Stat(path, status);
  if (error == 0 && status.kind == FileKind::Symlink) {
    // What the link leads to; a dangling link leads nowhere, as a missing name does.
    std::string resolved;
    error = fs.RealPath(path, resolved);
    if (error == ENOENT) status.kind = FileKind::Missing;
    if (error == 0) error = fs.Stat(resolved, status);
    // A dangling link's ENOENT is cleared once its kind is Missing, so madeWhenMissing decides
    // below; left set, it would be refused with the system's reason even where the run makes its
    // folders.
    if (error == ENOENT) error = 0;
  }
  if (error != 0) return Refusal{"--dir", Quoted(dir) + ": " + SystemReason(error), ""};
  if (status.kind == FileKind::Directory) return std::nullopt;
  if (!status.Exists()) {
    if (madeWhenMissing) return std::nullopt;
    return Refusal{"--dir", Quoted(dir) + " does not exist", ""};
  }
  return Refusal{"--dir", Quoted(dir) + " is not a folder", ""};
}

}  // namespace quembly
