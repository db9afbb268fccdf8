// The few file-system steps that replacing a test file takes, behind one small interface so
// that tests can make any single step fail. Every step returns 0 or the errno it failed with.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace quembly {

struct FileStatus {
  bool exists = false;
  bool isDirectory = false;
  bool isSymlink = false;
  mode_t permissions = 0;  // the permission bits (07777) of an existing file
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What is at `path`, without following a final symbolic link. A missing path is no error.
  virtual int Stat(const std::string& path, FileStatus& status) = 0;
  // 0 when the calling user may write the existing file at `path`.
  virtual int CheckWritable(const std::string& path) = 0;
  // The path that a symbolic link finally names.
  virtual int ResolveLink(const std::string& path, std::string& target) = 0;
  // Creates a new file that did not exist, open for writing, with the default permissions.
  virtual int CreateExclusive(const std::string& path, int& fd) = 0;
  // Opens an existing file for writing and empties it.
  virtual int OpenTruncated(const std::string& path, int& fd) = 0;
  virtual int SetPermissions(int fd, mode_t permissions) = 0;
  // Writes all `size` bytes or fails.
  virtual int Write(int fd, const char* data, std::size_t size) = 0;
  virtual int Close(int fd) = 0;
  // Puts `from` in place of `to` in one step.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // A fresh unguessable text for naming a temporary file.
  virtual std::string RandomName() = 0;
};

// The machine's own file system.
FileSystem& RealFileSystem();

}  // namespace quembly
