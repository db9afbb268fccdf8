/*
 * Takes exclusive folder locks for one writer and lets several of its threads share them.
 * FoldersToLock turns a case's files into a folder list, which a FolderLocks locks on construction
 * and releases on destruction. SharedFolderLocks keeps one such object alive while its holder
 * count is above zero. The count, the folder list and the start time change only under its mutex.
 */
#include "testfiles/FolderLocks.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

#include "platform/InOutError.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

// Where the file system keeps no locks at all (NFS without its lock service among them), no
// writer can lock the folder, and the files are put in place unlocked as before rather than
// never.
bool LocksUnsupported(int code) {
  return code == EOPNOTSUPP || code == ENOLCK || code == ENOSYS;
}

}  // namespace

FolderLocks::FolderLocks(FileSystem& fs, std::vector<std::string> folders)
    : fs_(fs), folders_(folders) {
  if (folders.size() > 1) {
    std::map<std::string, std::string> byRealPath;
    for (const std::string& folder : folders) {
      std::string real;
      // Emplace keeps the first spelling of a real path, so "/d/a" and "/d/a/../a" give one entry
      // when both resolve to "/d/a". A folder that cannot be resolved is keyed by its own
      // spelling.
      byRealPath.emplace(fs_.RealPath(folder, real) == 0 ? real : folder, folder);
    }
    folders.clear();
    for (const auto& [real, folder] : byRealPath)
      folders.push_back(folder);
  }
  try {
    for (const std::string& folder : folders)
      Lock(folder);
  } catch (...) {
    // The destructor does not run when a constructor throws, so locks already taken are released
    // here.
    Unlock();
    throw;
  }
}

FolderLocks::~FolderLocks() {
  Unlock();
}

void FolderLocks::Lock(const std::string& folder) {
  int fd = -1;
  const int code = fs_.LockFolder(folder, true, fd);
  if (code == 0) {
    fds_.push_back(fd);
    return;
  }
  if (LocksUnsupported(code)) return;
  throw EInOutError(folder, code,
                    code == EACCES ? "The folder may be written but not read, so it cannot be "
                                     "locked, and no case is put in place unlocked"
                                   : "The folder cannot be locked: " + InOutMessage(code));
}

void FolderLocks::Unlock() {
  for (const int fd : fds_)
    fs_.Close(fd);
  fds_.clear();
}

SharedFolderLocks::Hold::Hold(SharedFolderLocks& shared, const std::vector<std::string>& folders)
    : shared_(shared) {
  std::unique_lock lock(shared.mutex_);
  const auto young = [&] {
    return std::chrono::steady_clock::now() - shared.since_ < shared.shareFor_;
  };
  // The lists must match in text and order. With a shareFor of 0 no hold is ever young, so each
  // thread waits for zero holders.
  shared.ended_.wait(
      lock, [&] { return shared.holders_ == 0 || (shared.folders_ == folders && young()); });
  // If taking the locks throws, the count is still 0 and the next thread starts afresh.
  if (shared.holders_ == 0) {
    // Taken while the others wait on the mutex: they then share it.
    shared.locks_.emplace(shared.fs_, folders);
    shared.folders_ = folders;
    shared.since_ = std::chrono::steady_clock::now();
  }
  ++shared.holders_;
}

SharedFolderLocks::Hold::~Hold() {
  {
    const std::lock_guard lock(shared_.mutex_);
    if (--shared_.holders_ != 0) return;
    // Released before the mutex, so no thread sees zero holders while the old locks remain.
    shared_.locks_.reset();
  }
  shared_.ended_.notify_all();
}

std::vector<std::string> FoldersToLock(const std::string& own,
                                       const std::vector<std::string>& targets) {
  std::vector<std::string> folders = {own};
  for (const std::string& target : targets) {
    std::string folder = FolderOf(target);
    // Compares spellings only; FolderLocks merges different spellings of one folder.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  }
  return folders;
}

std::vector<std::string> FoldersToLock(FileSystem& fs, const std::vector<std::string>& files) {
  if (files.empty()) return {};
  std::vector<std::string> targets;
  for (const std::string& file : files) {
    std::string target;
    if (FindReplacedFile(fs, file, target) == 0) targets.push_back(std::move(target));
  }
  return FoldersToLock(FolderOf(files.front()), targets);
}

}  // namespace quembly
