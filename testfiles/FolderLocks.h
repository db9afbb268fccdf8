// The advisory locks (flock) of the folders a writer puts files in, held while it names them, so
// that two writers (two windows, a window and quembly-gen) never mix their files and a sweep of
// a folder, which takes the same lock, never takes a live writer's temporary.
#pragma once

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
