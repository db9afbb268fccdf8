// The few file-system steps that replacing a file takes, behind one small interface so that
// tests can make any single step fail. Every step returns 0 or the errno it failed with.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quembly {

enum class FileKind { Missing, Regular, Directory, Symlink, CharDevice, Fifo, Other };

struct FileStatus {
  FileKind kind = FileKind::Missing;
  mode_t permissions = 0;  // the permission bits (07777) of an existing file

  bool Exists() const { return kind != FileKind::Missing; }
};

// One name in a folder, and what it is (a link as a link, not followed).
struct FolderEntry {
  std::string name;
  FileKind kind = FileKind::Other;
};

// Which entries of a folder a listing keeps.
using EntryFilter = std::function<bool(const FolderEntry&)>;

// The length of RandomName's texts.
constexpr std::size_t kRandomNameSize = 12;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What is at `path`, without following a final symbolic link. A missing path is no error.
  [[nodiscard]] virtual int Stat(const std::string& path, FileStatus& status) = 0;
  // 0 when the calling user may write the existing file at `path`.
  [[nodiscard]] virtual int CheckWritable(const std::string& path) = 0;
  // What the symbolic link at `path` holds.
  [[nodiscard]] virtual int ReadLink(const std::string& path, std::string& target) = 0;
  // Creates a file with no name in the folder of `file`, the file it is made to replace, open for
  // writing, with the default permissions; EOPNOTSUPP (or EISDIR, EINVAL) where it cannot.
  [[nodiscard]] virtual int CreateUnnamed(const std::string& file, int& fd) = 0;
  // Gives the unnamed file open as `fd` (or as its handle) the name `path`, which must not exist.
  [[nodiscard]] virtual int LinkUnnamed(int fd, const std::string& path) = 0;
  // A second descriptor of the unnamed file open as `fd` that can only name it, so that the
  // writing descriptor may be closed before the file has a name.
  [[nodiscard]] virtual int OpenHandle(int fd, int& handle) = 0;
  // Whether closing the file open as `fd` may report a write error that its writes did not, as
  // on a network file system that sends the bytes when the file is closed: 0 with the answer
  // in `late`.
  [[nodiscard]] virtual int ErrorsComeOnClose(int fd, bool& late) = 0;
  // Creates a new file that did not exist, open for writing, with the default permissions.
  [[nodiscard]] virtual int CreateExclusive(const std::string& path, int& fd) = 0;
  // Opens an existing file for writing at its start, changing nothing in it yet, and never
  // waits: a FIFO that no program reads is ENXIO.
  [[nodiscard]] virtual int OpenExisting(const std::string& path, int& fd) = 0;
  // Opens an existing file for reading.
  [[nodiscard]] virtual int OpenForReading(const std::string& path, int& fd) = 0;
  // Every byte of the open file, from its start.
  [[nodiscard]] virtual int ReadAll(int fd, std::string& content) = 0;
  // The next bytes of the open file, at most `size`, from where the last read ended; `got` is 0
  // at its end. Reads a FIFO or a terminal as well as a plain file.
  [[nodiscard]] virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& got) = 0;
  // Every name in the folder `path` but "." and "..", in no particular order; with `keep`, only
  // those it keeps, so that a folder of millions costs only the names asked for.
  [[nodiscard]] virtual int ListFolder(const std::string& path, std::vector<FolderEntry>& entries,
                                       const EntryFilter& keep = {}) = 0;
  // The absolute path of the existing `path`, every link and "." and ".." in it resolved.
  [[nodiscard]] virtual int RealPath(const std::string& path, std::string& resolved) = 0;
  // Gives the open file exactly these permission bits.
  [[nodiscard]] virtual int SetPermissions(int fd, mode_t permissions) = 0;
  // Makes sure that the first `size` bytes of the open file have their space on the disk.
  [[nodiscard]] virtual int Reserve(int fd, std::size_t size) = 0;
  // Writes all `size` bytes or fails.
  [[nodiscard]] virtual int Write(int fd, const char* data, std::size_t size) = 0;
  // Cuts the open file to `size` bytes.
  [[nodiscard]] virtual int Truncate(int fd, std::size_t size) = 0;
  // Closes the descriptor; it is closed even when the result is an error.
  virtual int Close(int fd) = 0;
  // Puts `from` in place of `to` in one step.
  [[nodiscard]] virtual int Rename(const std::string& from, const std::string& to) = 0;

  virtual int Remove(const std::string& path) = 0;
  // Makes the folder `path` inside an existing one; a folder already there is no error.
  [[nodiscard]] virtual int MakeDirectory(const std::string& path) = 0;
  // Takes the folder's advisory lock (flock), exclusive or shared, waiting for it; `fd` holds
  // it until closed.
  [[nodiscard]] virtual int LockFolder(const std::string& folder, bool exclusive, int& fd) = 0;
  // Takes the open file's exclusive advisory lock (flock) without waiting: EWOULDBLOCK while
  // another descriptor holds it. It is held until every descriptor of that opening is closed.
  [[nodiscard]] virtual int TryLockFile(int fd) = 0;
  // A fresh unguessable text for naming a temporary file, kRandomNameSize letters and digits,
  // or the errno of a machine that gives no random bytes.
  [[nodiscard]] virtual int RandomName(std::string& name) = 0;
};

// The machine's own file system.
FileSystem& RealFileSystem();

// The folder that holds `path`: "." for a bare name.
[[nodiscard]] std::string FolderOf(const std::string& path);

// Whether anything is at `path` through `fs` (a link counts as itself).
[[nodiscard]] bool PathExists(FileSystem& fs, const std::string& path);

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
  int ReadLink(const std::string& path, std::string& target) override {
    return target_.ReadLink(path, target);
  }
  int CreateUnnamed(const std::string& file, int& fd) override {
    return target_.CreateUnnamed(file, fd);
  }
  int LinkUnnamed(int fd, const std::string& path) override {
    return target_.LinkUnnamed(fd, path);
  }
  int OpenHandle(int fd, int& handle) override { return target_.OpenHandle(fd, handle); }
  int ErrorsComeOnClose(int fd, bool& late) override { return target_.ErrorsComeOnClose(fd, late); }
  int CreateExclusive(const std::string& path, int& fd) override {
    return target_.CreateExclusive(path, fd);
  }
  int OpenExisting(const std::string& path, int& fd) override {
    return target_.OpenExisting(path, fd);
  }
  int SetPermissions(int fd, mode_t permissions) override {
    return target_.SetPermissions(fd, permissions);
  }
  int Reserve(int fd, std::size_t size) override { return target_.Reserve(fd, size); }
  int Write(int fd, const char* data, std::size_t size) override {
    return target_.Write(fd, data, size);
  }
  int Truncate(int fd, std::size_t size) override { return target_.Truncate(fd, size); }
  int Close(int fd) override { return target_.Close(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    return target_.Rename(from, to);
  }
  int OpenForReading(const std::string& path, int& fd) override {
    return target_.OpenForReading(path, fd);
  }
  int ReadAll(int fd, std::string& content) override { return target_.ReadAll(fd, content); }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    return target_.Read(fd, buffer, size, got);
  }
  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries,
                 const EntryFilter& keep = {}) override {
    return target_.ListFolder(path, entries, keep);
  }
  int RealPath(const std::string& path, std::string& resolved) override {
    return target_.RealPath(path, resolved);
  }
  int Remove(const std::string& path) override { return target_.Remove(path); }
  int MakeDirectory(const std::string& path) override { return target_.MakeDirectory(path); }
  int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
    return target_.LockFolder(folder, exclusive, fd);
  }
  int TryLockFile(int fd) override { return target_.TryLockFile(fd); }
  int RandomName(std::string& name) override { return target_.RandomName(name); }

 private:
  FileSystem& target_;
};

}  // namespace quembly
