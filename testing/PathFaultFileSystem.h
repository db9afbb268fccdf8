// Test support: a file system, safe to use from many threads, in which one chosen step fails
// with a chosen errno whenever it works for one chosen file, however many files are being
// written at once; every other call goes to the file system underneath.
#pragma once

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/SafeReplace.h"
#include "testing/FaultyFileSystem.h"

namespace quembly {

class PathFaultFileSystem final : public FileSystemWrapper {
 public:
  // Fails `step` with `code` each time it works for the file at `path`, or for a temporary file
  // beside it. Without `unnamedFiles` it is like a file system that has no files without a
  // name, so that every new file is a named temporary first.
  PathFaultFileSystem(FileStep step, int code, std::string path, bool unnamedFiles = true,
                      FileSystem& target = RealFileSystem())
      : FileSystemWrapper(target),
        step_(step),
        code_(code),
        path_(std::move(path)),
        unnamedFiles_(unnamedFiles) {}

  // A new file belongs to the file it is made to replace: named by the call, or by the
  // temporary's name.
  int CreateUnnamed(const std::string& file, int& fd) override {
    if (!unnamedFiles_) return EOPNOTSUPP;
    if (Fails(FileStep::Create, file)) return code_;
    const int code = FileSystemWrapper::CreateUnnamed(file, fd);
    return Opened(code, fd, file);
  }
  int CreateExclusive(const std::string& path, int& fd) override {
    const std::filesystem::path temporary(path);
    const std::string file =
        (temporary.parent_path() / ReplacedNameOf(temporary.filename().string())).string();
    if (Fails(FileStep::Create, file)) return code_;
    const int code = FileSystemWrapper::CreateExclusive(path, fd);
    return Opened(code, fd, file);
  }
  int SetPermissions(int fd, mode_t permissions) override {
    return Fails(FileStep::SetPermissions, Owner(fd))
               ? code_
               : FileSystemWrapper::SetPermissions(fd, permissions);
  }
  int Write(int fd, const char* data, std::size_t size) override {
    return Fails(FileStep::Write, Owner(fd)) ? code_ : FileSystemWrapper::Write(fd, data, size);
  }
  int LinkUnnamed(int fd, const std::string& path) override {
    return Fails(FileStep::Link, Owner(fd)) ? code_ : FileSystemWrapper::LinkUnnamed(fd, path);
  }
  // As on a network file system, closing may report an error, so a new file is closed before
  // it is named and a failing close is one of the steps.
  int ErrorsComeOnClose(int, bool& late) override {
    late = true;
    return 0;
  }
  // A handle that names a new file belongs to the same file.
  int OpenHandle(int fd, int& handle) override {
    const int code = FileSystemWrapper::OpenHandle(fd, handle);
    if (code == 0) {
      const std::lock_guard lock(mutex_);
      owners_[handle] = owners_[fd];
    }
    return code;
  }
  // A failing close still closes, as close(2) does.
  int Close(int fd) override {
    std::string owner;
    {
      const std::lock_guard lock(mutex_);
      if (const auto found = owners_.find(fd); found != owners_.end()) {
        owner = std::move(found->second);
        owners_.erase(found);
      }
    }
    const int code = FileSystemWrapper::Close(fd);
    return Fails(FileStep::Close, owner) ? code_ : code;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails(FileStep::Rename, to) ? code_ : FileSystemWrapper::Rename(from, to);
  }

  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries,
                 const EntryFilter& keep = {}) override {
    return Fails(FileStep::ListFolder, path) ? code_
                                             : FileSystemWrapper::ListFolder(path, entries, keep);
  }
  int Remove(const std::string& path) override {
    return Fails(FileStep::Remove, path) ? code_ : FileSystemWrapper::Remove(path);
  }

  // True once the chosen failure has happened.
  bool Fired() const { return fired_; }

 private:
  bool Fails(FileStep step, const std::string& path) {
    if (step != step_ || path != path_) return false;
    fired_ = true;
    return true;
  }
  int Opened(int code, int fd, const std::string& file) {
    if (code == 0) {
      const std::lock_guard lock(mutex_);
      owners_[fd] = file;
    }
    return code;
  }
  std::string Owner(int fd) {
    const std::lock_guard lock(mutex_);
    const auto found = owners_.find(fd);
    return found == owners_.end() ? std::string() : found->second;
  }

  const FileStep step_;
  const int code_;
  const std::string path_;
  const bool unnamedFiles_;
  std::atomic<bool> fired_{false};
  std::mutex mutex_;
  std::map<int, std::string> owners_;  // descriptors of new files, by the file they replace
};

}  // namespace quembly
