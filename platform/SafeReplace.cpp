#include "platform/SafeReplace.h"

#include <cerrno>
#include <filesystem>

#include "platform/InOutError.h"

namespace quembly {
namespace {

constexpr std::size_t kNameMax = 255;  // the longest file name, in bytes
constexpr int kMaxLinks = 40;          // as the kernel follows at most

// The temporary file's name: hidden, in the target's own folder so that renaming is one step,
// and never longer than a file name may be, however long the target's name is.
std::string TemporaryPath(const std::string& target, const std::string& random) {
  std::filesystem::path path(target);
  std::string name = path.filename().string();
  const std::size_t room = kNameMax - 2 - random.size();
  if (name.size() > room) name.resize(room);
  path.replace_filename("." + name + "." + random);
  return path.string();
}

// A failed step, reported under the name the user gave.
void ThrowIfFailed(int code, const std::string& path) {
  if (code != 0) throw EInOutError(path, code);
}

// Follows symbolic links from `path` to the file they finally name, which may not exist yet (it
// is then created, as opening the name for writing would). A relative target is taken in its
// link's own folder, so no whole path is ever made that could grow past the system's limit.
std::string FollowLinks(FileSystem& fs, std::string path, FileStatus& status,
                        const std::string& shown) {
  for (int hops = 0; status.kind == FileKind::Symlink; ++hops) {
    if (hops == kMaxLinks) throw EInOutError(shown, ELOOP);
    std::string target;
    ThrowIfFailed(fs.ReadLink(path, target), shown);
    const std::filesystem::path next(target);
    path = next.is_absolute() ? next.string()
                              : (std::filesystem::path(path).parent_path() / next).string();
    ThrowIfFailed(fs.Stat(path, status), shown);
  }
  return path;
}

// Writes `content` into the existing file itself: a device or a FIFO as any program writing to
// that name would, or a regular file whose folder takes no new file. The latter is not atomic
// for readers, but nothing of its old bytes changes until the space for the new ones is
// reserved, and it is cut to the new length at the end.
void WriteInPlace(FileSystem& fs, const std::string& target, std::string_view content,
                  const std::string& shown, bool regularFile) {
  int fd = -1;
  ThrowIfFailed(fs.OpenExisting(target, fd), shown);
  int code = regularFile ? fs.Reserve(fd, content.size()) : 0;
  if (code == EOPNOTSUPP || code == EINVAL) code = 0;  // no way to reserve: write as before
  if (code == 0) code = fs.Write(fd, content.data(), content.size());
  if (code == 0 && regularFile) code = fs.Truncate(fd, content.size());
  const int closeCode = fs.Close(fd);
  if (code == 0) code = closeCode;
  ThrowIfFailed(code, shown);
}

bool NoUnnamedFiles(int code) {
  return code == EOPNOTSUPP || code == EISDIR || code == EINVAL;
}

}  // namespace

void ReplaceFile(FileSystem& fs, const std::string& path, std::string_view content) {
  FileStatus status;
  ThrowIfFailed(fs.Stat(path, status), path);
  const std::string target = FollowLinks(fs, path, status, path);
  switch (status.kind) {
    case FileKind::CharDevice:
    case FileKind::Fifo:
      return WriteInPlace(fs, target, content, path, false);
    case FileKind::Directory:
      throw EInOutError(path, EISDIR);
    case FileKind::Other:  // a socket or a block device is never replaced
      throw EInOutError(path, EACCES);
    default:
      break;
  }
  const bool exists = status.Exists();
  if (exists) ThrowIfFailed(fs.CheckWritable(target), path);

  // The new bytes go to a file with no name, which a killed program cannot leave behind; where
  // the file system has no such files, to a named temporary from the start.
  int fd = -1;
  std::string temporary;
  int code = fs.CreateUnnamed(FolderOf(target), fd);
  const bool unnamed = code == 0;
  if (NoUnnamedFiles(code)) {
    code = EEXIST;
    for (int attempt = 0; attempt < 8 && code == EEXIST; ++attempt) {
      temporary = TemporaryPath(target, fs.RandomName());
      code = fs.CreateExclusive(temporary, fd);
    }
  }
  if (code != 0) {
    if (exists && (code == EACCES || code == EPERM)) {
      return WriteInPlace(fs, target, content, path, true);
    }
    throw EInOutError(path, code);
  }

  bool open = true;
  bool named = !unnamed;
  bool linkedToTarget = false;
  // Set-user-ID and set-group-ID bits are never carried to the new file.
  if (exists) code = fs.SetPermissions(fd, status.permissions & 01777);
  if (code == 0) code = fs.Write(fd, content.data(), content.size());
  if (code == 0 && unnamed && !exists) {
    // A file that does not exist yet gets its name in one step; no temporary is ever named.
    code = fs.LinkUnnamed(fd, target);
    linkedToTarget = code == 0;
    if (code == EEXIST) code = 0;  // another writer made it meanwhile: replace it as usual
  }
  if (code == 0 && unnamed && !linkedToTarget) {
    // The name comes at the last moment before the rename.
    code = EEXIST;
    for (int attempt = 0; attempt < 8 && code == EEXIST; ++attempt) {
      temporary = TemporaryPath(target, fs.RandomName());
      code = fs.LinkUnnamed(fd, temporary);
    }
    named = code == 0;
  }
  if (code == 0) {
    open = false;
    code = fs.Close(fd);
  }
  if (code == 0 && !linkedToTarget) code = fs.Rename(temporary, target);
  if (code != 0) {
    if (open) fs.Close(fd);
    if (named) fs.Remove(temporary);
    if (linkedToTarget) fs.Remove(target);  // the new file's close failed: it is no good
    throw EInOutError(path, code);
  }
}

}  // namespace quembly
