// Test support: a file system in which one chosen step fails with a chosen errno the n-th time
// it is called; every other call goes to the file system underneath, by default the real one.
#pragma once

#include <set>

#include "platform/FileSystem.h"

namespace quembly {

// Create is whichever creation comes first: the unnamed file, or a named temporary.
enum class FileStep {
  Create,
  Link,
  SetPermissions,
  Write,
  Close,
  Rename,
  Open,
  Reserve,
  Truncate,
  RandomName,
  OpenForReading,
  Read,
  ListFolder,
  Remove  // of an existing file; by PathFaultFileSystem alone
};

class FaultyFileSystem final : public FileSystemWrapper {
 public:
  // Fails `step` with `code` on its `nth` call (from 1).
  FaultyFileSystem(FileStep step, int code, int nth = 1, FileSystem& target = RealFileSystem())
      : FileSystemWrapper(target), step_(step), code_(code), left_(nth) {}

  int CreateUnnamed(const std::string& file, int& fd) override {
    return Fails(FileStep::Create) ? code_ : FileSystemWrapper::CreateUnnamed(file, fd);
  }
  int CreateExclusive(const std::string& path, int& fd) override {
    return Fails(FileStep::Create) ? code_ : FileSystemWrapper::CreateExclusive(path, fd);
  }
  int LinkUnnamed(int fd, const std::string& path) override {
    return Fails(FileStep::Link) ? code_ : FileSystemWrapper::LinkUnnamed(fd, path);
  }
  int OpenExisting(const std::string& path, int& fd) override {
    return Fails(FileStep::Open) ? code_ : FileSystemWrapper::OpenExisting(path, fd);
  }
  int SetPermissions(int fd, mode_t permissions) override {
    return Fails(FileStep::SetPermissions) ? code_
                                           : FileSystemWrapper::SetPermissions(fd, permissions);
  }
  int Reserve(int fd, std::size_t size) override {
    return Fails(FileStep::Reserve) ? code_ : FileSystemWrapper::Reserve(fd, size);
  }
  int Write(int fd, const char* data, std::size_t size) override {
    return Fails(FileStep::Write) ? code_ : FileSystemWrapper::Write(fd, data, size);
  }
  int Truncate(int fd, std::size_t size) override {
    return Fails(FileStep::Truncate) ? code_ : FileSystemWrapper::Truncate(fd, size);
  }
  int OpenHandle(int fd, int& handle) override {
    const int code = FileSystemWrapper::OpenHandle(fd, handle);
    if (code == 0) handles_.insert(handle);
    return code;
  }
  // As on a network file system, closing may report an error, so a new file is closed before
  // it is named and a failing close is one of the steps.
  int ErrorsComeOnClose(int, bool& late) override {
    late = true;
    return 0;
  }
  // A failing close still closes, as close(2) does. A handle's close, which reports nothing
  // that matters, is not one of the step's calls.
  int Close(int fd) override {
    const int code = FileSystemWrapper::Close(fd);
    if (handles_.erase(fd) != 0) return code;
    return Fails(FileStep::Close) ? code_ : code;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails(FileStep::Rename) ? code_ : FileSystemWrapper::Rename(from, to);
  }

  int OpenForReading(const std::string& path, int& fd) override {
    return Fails(FileStep::OpenForReading) ? code_ : FileSystemWrapper::OpenForReading(path, fd);
  }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    return Fails(FileStep::Read) ? code_ : FileSystemWrapper::Read(fd, buffer, size, got);
  }
  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries,
                 const EntryFilter& keep = {}) override {
    return Fails(FileStep::ListFolder) ? code_ : FileSystemWrapper::ListFolder(path, entries, keep);
  }

  int RandomName(std::string& name) override {
    return Fails(FileStep::RandomName) ? code_ : FileSystemWrapper::RandomName(name);
  }

  // True once the chosen failure has happened.
  bool Fired() const { return left_ <= 0; }

 private:
  bool Fails(FileStep step) { return step == step_ && --left_ == 0; }

  FileStep step_;
  int code_;
  int left_;
  std::set<int> handles_;
};

}  // namespace quembly
