// The advisory locks (flock) of the folders a writer puts files in, held while it names them, so
// that two writers (two windows, a window and quembly-gen) never mix their files and a sweep of
// a folder, which takes the same lock, never takes a live writer's temporary.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace quembly {

class FolderLocks {
 public:
  // Takes the exclusive lock of each of `folders` (the first is the one readers lock), waiting
  // for it; each folder once, in the order of their real paths, so that two writers of the same
  // folders never wait for each other. Where the file system keeps no locks, holds none. Throws
  // EInOutError naming a folder whose lock cannot be taken (one that may be written but not
  // read): nothing is held then.
  FolderLocks(FileSystem& fs, std::vector<std::string> folders);
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

  // The folders as they were asked for.
  [[nodiscard]] const std::vector<std::string>& Folders() const { return folders_; }

 private:
  void Lock(const std::string& folder);
  void Unlock();

  FileSystem& fs_;
  std::vector<std::string> folders_;
  std::vector<int> fds_;
};

// One writer's threads putting files in the same folders at once (a batch's workers): they share
// one hold of the folders' locks rather than wait for each other in the kernel. A hold takes in
// no thread once it is `shareFor` old, so that another writer of the folders still waits no
// longer than a thread's run of files.
class SharedFolderLocks {
 public:
  explicit SharedFolderLocks(FileSystem& fs,
                             std::chrono::steady_clock::duration shareFor = kShareFor)
      : fs_(fs), shareFor_(shareFor) {}

  // A thread's share of the hold of `folders`' locks (as FolderLocks takes them), taken where a
  // young hold of the same folders is there, waited for otherwise. Throws EInOutError as
  // FolderLocks does: the thread holds nothing then.
  class Hold {
   public:
    Hold(SharedFolderLocks& shared, const std::vector<std::string>& folders);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    SharedFolderLocks& shared_;
  };

  // How long a hold takes in more threads: many runs of a batch's cases, each run's wait for the
  // hold to drain costing the workers more than the few milliseconds a window's key waits longer.
  static constexpr std::chrono::milliseconds kShareFor{20};

 private:
  FileSystem& fs_;
  const std::chrono::steady_clock::duration shareFor_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<FolderLocks> locks_;
  std::vector<std::string> folders_;
  std::chrono::steady_clock::time_point since_;
  unsigned holders_ = 0;
};

// The folders whose locks writing files that finally replace `targets` (links followed) takes:
// `own`, the folder that readers lock, then the folder of each target, where its temporary is
// named, each once.
[[nodiscard]] std::vector<std::string> FoldersToLock(const std::string& own,
                                                     const std::vector<std::string>& targets);
// The same for `files` as named, the first one's folder the readers': each file's links followed
// here. A file whose links cannot be followed adds nothing (replacing it fails before anything
// is named).
[[nodiscard]] std::vector<std::string> FoldersToLock(FileSystem& fs,
                                                     const std::vector<std::string>& files);

}  // namespace quembly
