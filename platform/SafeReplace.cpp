#include "platform/SafeReplace.h"

#include <cerrno>
#include <filesystem>

#include "platform/InOutError.h"

namespace quembly {
namespace {

// The temporary file's name: hidden, in the target's own folder so that renaming is one step.
std::string TemporaryPath(const std::string& target, const std::string& random) {
  std::filesystem::path path(target);
  path.replace_filename("." + path.filename().string() + "." + random);
  return path.string();
}

// A failed step, reported under the name the user gave.
void ThrowIfFailed(int code, const std::string& path) {
  if (code != 0) throw EInOutError(path, code);
}

void RewriteInPlace(FileSystem& fs, const std::string& target, std::string_view content,
                    const std::string& shownPath) {
  int fd = -1;
  ThrowIfFailed(fs.OpenTruncated(target, fd), shownPath);
  int code = fs.Write(fd, content.data(), content.size());
  const int closeCode = fs.Close(fd);
  if (code == 0) code = closeCode;
  ThrowIfFailed(code, shownPath);
}

}  // namespace

void ReplaceFile(FileSystem& fs, const std::string& path, std::string_view content) {
  FileStatus status;
  ThrowIfFailed(fs.Stat(path, status), path);

  // A link is followed, so that the file it names is replaced and the link stays.
  std::string target = path;
  if (status.isSymlink) {
    ThrowIfFailed(fs.ResolveLink(path, target), path);
    ThrowIfFailed(fs.Stat(target, status), path);
  }
  if (status.isDirectory) throw EInOutError(path, EISDIR);
  if (status.exists) ThrowIfFailed(fs.CheckWritable(target), path);

  std::string temporary;
  int fd = -1;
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
