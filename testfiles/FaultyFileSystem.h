// Test helper: the real file system, except that one chosen step fails with a chosen errno the
// n-th time it is called.
#pragma once

#include <string>

#include "testfiles/FileSystem.h"

namespace quembly {

enum class FileStep { Create, SetPermissions, Write, Close, Rename };

class FaultyFileSystem final : public FileSystem {
 public:
  // Fails `step` with `code` on its `nth` call (from 1); every other call is real.
  FaultyFileSystem(FileStep step, int code, int nth = 1) : step_(step), code_(code), left_(nth) {}

  int Stat(const std::string& path, FileStatus& status) override {
    return real_.Stat(path, status);
  }
  int CheckWritable(const std::string& path) override { return real_.CheckWritable(path); }
  int ResolveLink(const std::string& path, std::string& target) override {
    return real_.ResolveLink(path, target);
  }
  int CreateExclusive(const std::string& path, int& fd) override {
    return Fails(FileStep::Create) ? code_ : real_.CreateExclusive(path, fd);
  }
  int OpenTruncated(const std::string& path, int& fd) override {
    return real_.OpenTruncated(path, fd);
  }
  int SetPermissions(int fd, mode_t permissions) override {
    return Fails(FileStep::SetPermissions) ? code_ : real_.SetPermissions(fd, permissions);
  }
  int Write(int fd, const char* data, std::size_t size) override {
    return Fails(FileStep::Write) ? code_ : real_.Write(fd, data, size);
  }
  // A failing close still closes, as close(2) does.
  int Close(int fd) override {
    const int code = real_.Close(fd);
    return Fails(FileStep::Close) ? code_ : code;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails(FileStep::Rename) ? code_ : real_.Rename(from, to);
  }
  int Remove(const std::string& path) override { return real_.Remove(path); }
  std::string RandomName() override { return real_.RandomName(); }

  // True once the chosen failure has happened.
  bool Fired() const { return left_ <= 0; }

 private:
  bool Fails(FileStep step) { return step == step_ && --left_ == 0; }

  FileSystem& real_ = RealFileSystem();
  FileStep step_;
  int code_;
  int left_;
};

}  // namespace quembly
