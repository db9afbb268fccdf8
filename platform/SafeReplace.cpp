#include "platform/SafeReplace.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/InOutError.h"

namespace quembly {
namespace {

constexpr std::size_t kNameMax = 255;  // the longest file name, in bytes
constexpr int kMaxLinks = 40;          // as the kernel follows at most

// The temporary file's name: hidden, in the target's own folder so that renaming is one step,
// and never longer than a file name may be, however long the target's name is.
std::string TemporaryPath(const std::string& target, const std::string& random) {
  std::filesystem::path path(target);
  path.replace_filename("." + TemporaryNameStem(path.filename().string()) + "." + random);
  return path.string();
}

bool IsRandomName(std::string_view text) {
  if (text.size() != kRandomNameSize) return false;
  for (const char c : text) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

// A failed step, reported under the name the user gave.
void ThrowIfFailed(int code, const std::string& path) {
  if (code != 0) throw EInOutError(path, code);
}

// Follows symbolic links from `path` to the file they finally name, which may not exist yet (it
// is then created, as opening the name for writing would), or returns the failed step's code. A
// relative target is taken in its link's own folder, so no whole path is ever made that could
// grow past the system's limit.
int FollowLinks(FileSystem& fs, std::string& path, FileStatus& status) {
  for (int hops = 0; status.kind == FileKind::Symlink; ++hops) {
    if (hops == kMaxLinks) return ELOOP;
    std::string target;
    if (const int code = fs.ReadLink(path, target); code != 0) return code;
    const std::filesystem::path next(target);
    path = next.is_absolute() ? next.string()
                              : (std::filesystem::path(path).parent_path() / next).string();
    if (const int code = fs.Stat(path, status); code != 0) return code;
  }
  return 0;
}

// The same, throwing EInOutError under the name the user gave.
std::string FollowLinks(FileSystem& fs, std::string path, FileStatus& status,
                        const std::string& shown) {
  ThrowIfFailed(FollowLinks(fs, path, status), shown);
  return path;
}

// Writes `content` into the existing file itself, open as `fd`, and closes it: a device or a
// FIFO as any program writing to that name would, or a regular file whose folder takes no new
// file. The latter is not atomic for readers, but nothing of its old bytes changes until the
// space for the new ones is reserved, and it is cut to the new length at the end.
void WriteInPlace(FileSystem& fs, int fd, std::string_view content, const std::string& shown,
                  bool regularFile) {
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

// A fresh name for the temporary beside `target`, retried while another file has it.
template <typename Make>
int NameTemporary(FileSystem& fs, const std::string& target, std::string& temporary,
                  const Make& make) {
  int code = EEXIST;
  for (int attempt = 0; attempt < 8 && code == EEXIST; ++attempt) {
    std::string name;
    code = fs.RandomName(name);
    if (code != 0) break;
    temporary = TemporaryPath(target, name);
    code = make(temporary);
  }
  return code;
}

}  // namespace

std::string TemporaryNameStem(const std::string& fileName) {
  const std::size_t room = kNameMax - 2 - kRandomNameSize;
  return fileName.size() > room ? fileName.substr(0, room) : fileName;
}

std::string ReplacedNameOf(const std::string& name) {
  const std::size_t size = name.size();
  if (size < kRandomNameSize + 3 || name[0] != '.' || name[size - kRandomNameSize - 1] != '.' ||
      !IsRandomName(std::string_view(name).substr(size - kRandomNameSize))) {
    return "";
  }
  return name.substr(1, size - kRandomNameSize - 2);
}

void ReplaceFile(FileSystem& fs, const std::string& path, std::string_view content) {
  PendingReplacement(fs, path, content).Commit();
}

std::string ReplacedFile(FileSystem& fs, const std::string& path) {
  std::string file;
  ThrowIfFailed(FindReplacedFile(fs, path, file), path);
  return file;
}

int FindReplacedFile(FileSystem& fs, const std::string& path, std::string& file) {
  FileStatus status;
  file = path;
  const int code = fs.Stat(path, status);
  return code != 0 ? code : FollowLinks(fs, file, status);
}

PendingReplacement::PendingReplacement(FileSystem& fs, const std::string& path,
                                       std::string_view content, FileExpected expected)
    : fs_(&fs), path_(path) {
  FileStatus status;
  if (expected == FileExpected::Unknown) ThrowIfFailed(fs.Stat(path, status), path);
  target_ = FollowLinks(fs, path, status, path);
  switch (status.kind) {
    case FileKind::CharDevice:
    case FileKind::Fifo:
      // Opened now, outside the folder's lock; a FIFO that no program reads is refused at once.
      ThrowIfFailed(fs.OpenExisting(target_, fd_), path);
      inPlace_ = true;
      content_ = content;
      return;
    case FileKind::Directory:
      throw EInOutError(path, EISDIR);
    case FileKind::Other:  // a socket or a block device is never replaced
      throw EInOutError(path, EACCES);
    default:
      break;
  }
  exists_ = status.Exists();
  if (exists_) ThrowIfFailed(fs.CheckWritable(target_), path);

  // The new bytes go to a file with no name, which a killed program cannot leave behind; where
  // the file system has no such files, to a named temporary from the start.
  int code = fs.CreateUnnamed(target_, fd_);
  unnamed_ = code == 0;
  if (NoUnnamedFiles(code)) {
    code = NameTemporary(fs, target_, temporary_,
                         [&](const std::string& name) { return CreateLockedTemporary(name); });
    named_ = code == 0;
  }
  if (code != 0) {
    fd_ = -1;
    if (exists_ && (code == EACCES || code == EPERM)) {
      ThrowIfFailed(fs.OpenExisting(target_, fd_), path);
      inPlace_ = regularFile_ = true;
      content_ = content;
      return;
    }
    throw EInOutError(path, code);
  }
  // Set-user-ID and set-group-ID bits are never carried to the new file.
  if (exists_) code = fs.SetPermissions(fd_, status.permissions & 01777);
  if (code == 0) code = fs.Write(fd_, content.data(), content.size());
  if (code != 0) {
    Discard();
    throw EInOutError(path, code);
  }
}

PendingReplacement::PendingReplacement(PendingReplacement&& other) noexcept
    : fs_(other.fs_),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      exists_(other.exists_),
      inPlace_(std::exchange(other.inPlace_, false)),
      regularFile_(other.regularFile_),
      content_(std::move(other.content_)),
      fd_(std::exchange(other.fd_, -1)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      unnamed_(other.unnamed_),
      named_(std::exchange(other.named_, false)),
      oldFd_(std::exchange(other.oldFd_, -1)),
      madeTarget_(other.madeTarget_),
      undoable_(std::exchange(other.undoable_, false)),
      finished_(other.finished_),
      committed_(other.committed_),
      temporary_(std::move(other.temporary_)) {}

PendingReplacement::~PendingReplacement() {
  Settle();
  Discard();
}

int PendingReplacement::CreateLockedTemporary(const std::string& name) {
  if (const int code = fs_->CreateExclusive(name, fd_); code != 0) return code;
  // The lock tells the next run that the file is this live writer's, not one a killed run
  // left. Where the sweep of another run got to it first, it is gone or going: another name.
  int code = fs_->OpenForReading(name, lockFd_);
  if (code == 0) code = fs_->TryLockFile(lockFd_);
  // A sweep may have locked, removed and let go of the file between its creation and this lock,
  // which then holds a file with no name: it is ours only while the name is still there.
  FileStatus status;
  if (code == 0 && fs_->Stat(name, status) == 0 && !status.Exists()) code = ENOENT;
  if (code == ENOENT || code == EWOULDBLOCK) {
    fs_->Close(std::exchange(fd_, -1));
    if (lockFd_ >= 0) fs_->Close(std::exchange(lockFd_, -1));
    if (code == EWOULDBLOCK) fs_->Remove(name);  // whichever of the two comes first
    return EEXIST;
  }
  // Where the file may not be read or locked, no other run may lock it to remove it either.
  return 0;
}

void PendingReplacement::Discard() {
  if (fd_ >= 0) fs_->Close(fd_);
  if (named_) fs_->Remove(temporary_);
  if (lockFd_ >= 0) fs_->Close(lockFd_);
  fd_ = -1;
  lockFd_ = -1;
  named_ = false;
  inPlace_ = false;
}

void PendingReplacement::Finish() {
  if (inPlace_ || finished_ || fd_ < 0) return;
  finished_ = true;
  // Closing reports the last write errors, so it comes before the file has any name. An unnamed
  // file is kept by a handle that can only name it. Where the file system reports every error
  // at the write, the writing descriptor itself names it, and is closed once it is in place.
  int code = 0;
  if (!unnamed_) {
    code = fs_->Close(std::exchange(fd_, -1));
  } else if (bool late = true; fs_->ErrorsComeOnClose(fd_, late) != 0 || late) {
    int handle = -1;
    code = fs_->OpenHandle(fd_, handle);
    if (code == 0) code = fs_->Close(std::exchange(fd_, handle));
  }
  if (code != 0) {
    Discard();
    throw EInOutError(path_, code);
  }
}

void PendingReplacement::Commit(bool keepOld) {
  undoable_ = false;
  if (inPlace_) {
    inPlace_ = false;
    return WriteInPlace(*fs_, std::exchange(fd_, -1), content_, path_, regularFile_);
  }
  if (committed_ || (fd_ < 0 && !named_)) return;  // committed already, or failed
  Finish();
  committed_ = true;
  // From here on nothing but the steps that name the file and put it in place: a killed
  // program leaves a temporary only between those two.
  // The old file, held open, keeps its bytes after the rename without leaving a name behind.
  if (keepOld && exists_ && fs_->OpenForReading(target_, oldFd_) != 0) oldFd_ = -1;
  int code = 0;
  bool linkedToTarget = false;
  if (unnamed_ && !exists_) {
    // A file that does not exist yet gets its name in one step; no temporary is ever named.
    code = fs_->LinkUnnamed(fd_, target_);
    linkedToTarget = code == 0;
    if (code == EEXIST) code = 0;  // another writer made it meanwhile: replace it as usual
  }
  if (code == 0 && unnamed_ && !linkedToTarget) {
    code = NameTemporary(*fs_, target_, temporary_,
                         [&](const std::string& name) { return fs_->LinkUnnamed(fd_, name); });
    named_ = code == 0;
  }
  if (code == 0 && !linkedToTarget) code = fs_->Rename(temporary_, target_);
  if (code != 0) {
    Discard();
    throw EInOutError(path_, code);
  }
  named_ = false;
  if (lockFd_ >= 0) fs_->Close(std::exchange(lockFd_, -1));
  madeTarget_ = !exists_;
  undoable_ = keepOld && (oldFd_ >= 0 || madeTarget_);
}

void PendingReplacement::Settle() {
  if (oldFd_ >= 0) fs_->Close(std::exchange(oldFd_, -1));
  undoable_ = false;
}

bool PendingReplacement::Undo() {
  const bool undoable = std::exchange(undoable_, false);
  if (!undoable) return false;
  if (madeTarget_) return fs_->Remove(target_) == 0;
  std::string old;
  const bool read = fs_->ReadAll(oldFd_, old) == 0;
  Settle();
  if (!read) return false;
  try {
    ReplaceFile(*fs_, target_, old);
    return true;
  } catch (const EInOutError&) {
    return false;
  }
}

}  // namespace quembly
