/*
 * Replaces a file's whole content by writing a temporary file beside it and renaming that over the
 * target, so a failure before the rename leaves the old content as it was. When the folder refuses
 * the temporary, an existing file is overwritten in place instead. A failing step's errno leaves
 * here as an EInOutError that names the caller's path.
 */
#include "testfiles/SafeReplace.h"

#include <cerrno>

#include "platform/InOutError.h"

namespace quembly {
namespace {

// The temporary file's name: hidden, in the target's own folder so that renaming is one step.
std::string TemporaryPath(const std::string& target, const std::string& random) {
  // "a/qb.out" with random "x1" gives "a/.qb.out.x1"; with no slash the name starts at 0, giving
  // ".qb.out.x1".
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, nameStart) + "." + target.substr(nameStart) + "." + random;
}

void Check(int code, const std::string& path) {
  if (code != 0) throw EInOutError(path, code);
}

void RewriteInPlace(FileSystem& fs, const std::string& target, std::string_view content,
                    const std::string& shownPath) {
  int fd = -1;
  Check(fs.OpenTruncated(target, fd), shownPath);
  int code = fs.Write(fd, content.data(), content.size());
  // Close runs even after a failed write, so the descriptor is released; the write's code, as the
  // earlier failure, is the one reported.
  const int closeCode = fs.Close(fd);
  if (code == 0) code = closeCode;
  Check(code, shownPath);
}

}  // namespace

void ReplaceFile(FileSystem& fs, const std::string& path, std::string_view content) {
  FileStatus status;
  Check(fs.Stat(path, status), path);

  // A link is followed, so that the file it names is replaced and the link stays.
  std::string target = path;
  if (status.isSymlink) {
    Check(fs.ResolveLink(path, target), path);
    // From here on the status describes the file the link names, whose permissions are the ones to
    // carry over.
    Check(fs.Stat(target, status), path);
  }
  if (status.isDirectory) throw EInOutError(path, EISDIR);
  if (status.exists) Check(fs.CheckWritable(target), path);

  std::string temporary;
  int fd = -1;
  // Starting at EEXIST lets the loop run; only a taken name is tried again, at most eight times.
  int code = EEXIST;
  for (int attempt = 0; attempt < 8 && code == EEXIST; ++attempt) {
    temporary = TemporaryPath(target, fs.RandomName());
    code = fs.CreateExclusive(temporary, fd);
  }
  if (code != 0) {
    if (status.exists && (code == EACCES || code == EPERM)) {
      return RewriteInPlace(fs, target, content, path);
    }
    throw EInOutError(path, code);
  }

  bool open = true;
  if (status.exists) code = fs.SetPermissions(fd, status.permissions);
  if (code == 0) code = fs.Write(fd, content.data(), content.size());
  if (code == 0) {
    // Cleared before Close, so that the clean-up below does not close the descriptor again when
    // Close itself fails.
    open = false;
    code = fs.Close(fd);
  }
  if (code == 0) code = fs.Rename(temporary, target);
  if (code != 0) {
    if (open) fs.Close(fd);
    fs.Remove(temporary);
    throw EInOutError(path, code);
  }
}

}  // namespace quembly
