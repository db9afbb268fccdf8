// The few file-system steps that replacing a file takes, behind one small interface so that
// tests can make any single step fail. Every step returns 0 or the errno it failed with.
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
  [[nodiscard]] virtual int Stat(const std::string& path, FileStatus& status) = 0;
  // 0 when the calling user may write the existing file at `path`.
  [[nodiscard]] virtual int CheckWritable(const std::string& path) = 0;
  // The path that a symbolic link finally names.
  [[nodiscard]] virtual int ResolveLink(const std::string& path, std::string& target) = 0;
  // Creates a new file that did not exist, open for writing, with the default permissions.
  [[nodiscard]] virtual int CreateExclusive(const std::string& path, int& fd) = 0;
  // Opens an existing file for writing and empties it.
  [[nodiscard]] virtual int OpenTruncated(const std::string& path, int& fd) = 0;
  // Gives the open file exactly these permission bits.
  [[nodiscard]] virtual int SetPermissions(int fd, mode_t permissions) = 0;
  // Writes all `size` bytes or fails.
  [[nodiscard]] virtual int Write(int fd, const char* data, std::size_t size) = 0;
  // Closes the descriptor; it is closed even when the result is an error.
  virtual int Close(int fd) = 0;
  // Puts `from` in place of `to` in one step.
  [[nodiscard]] virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Makes the folder `path` inside an existing one; a folder already there is no error.
  [[nodiscard]] virtual int MakeDirectory(const std::string& path) = 0;
  // A fresh unguessable text for naming a temporary file.
  [[nodiscard]] virtual std::string RandomName() = 0;
};

// The machine's own file system.
FileSystem& RealFileSystem();

// Makes the folder `path` and every missing folder above it. Throws EInOutError naming the
// first folder that could not be made.
void MakeFolders(FileSystem& fs, const std::string& path);

// Hands every step on to another file system, so that a file system that changes one step
// (a test's, which fails it) overrides that step alone.
class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem& target) : target_(target) {}

  int Stat(const std::string& path, FileStatus& status) override {
    return target_.Stat(path, status);
  }
  int CheckWritable(const std::string& path) override { return target_.CheckWritable(path); }
  int ResolveLink(const std::string& path, std::string& target) override {
    return target_.ResolveLink(path, target);
  }
  int CreateExclusive(const std::string& path, int& fd) override {
    return target_.CreateExclusive(path, fd);
  }
  int OpenTruncated(const std::string& path, int& fd) override {
    return target_.OpenTruncated(path, fd);
  }
  int SetPermissions(int fd, mode_t permissions) override {
    return target_.SetPermissions(fd, permissions);
  }
  int Write(int fd, const char* data, std::size_t size) override {
    return target_.Write(fd, data, size);
  }
  int Close(int fd) override { return target_.Close(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    return target_.Rename(from, to);
  }
  int Remove(const std::string& path) override { return target_.Remove(path); }
  int MakeDirectory(const std::string& path) override { return target_.MakeDirectory(path); }
  std::string RandomName() override { return target_.RandomName(); }

 private:
  FileSystem& target_;
};

}  // namespace quembly
