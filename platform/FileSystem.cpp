#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/InOutError.h"

namespace quembly {
namespace {

class PosixFileSystem final : public FileSystem {
 public:
  int Stat(const std::string& path, FileStatus& status) override {
    struct stat st;
    status = FileStatus{};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    status.exists = true;
    status.isSymlink = S_ISLNK(st.st_mode);
    status.isDirectory = S_ISDIR(st.st_mode);
    status.permissions = st.st_mode & 07777;
    return 0;
  }

  int CheckWritable(const std::string& path) override {
    return access(path.c_str(), W_OK) == 0 ? 0 : errno;
  }

  int ResolveLink(const std::string& path, std::string& target) override {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return errno;
    target = resolved;
    std::free(resolved);
    return 0;
  }

  int CreateExclusive(const std::string& path, int& fd) override {
    return Open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fd);
  }

  int OpenTruncated(const std::string& path, int& fd) override {
    return Open(path, O_WRONLY | O_TRUNC | O_CLOEXEC, fd);
  }

  // Changing the mode is a write of its own, so a file created with the right one is left be.
  int SetPermissions(int fd, mode_t permissions) override {
    struct stat st;
    if (fstat(fd, &st) == 0 && (st.st_mode & 07777) == permissions) return 0;
    return fchmod(fd, permissions) == 0 ? 0 : errno;
  }

  int Write(int fd, const char* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t written = write(fd, data, size);
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return 0;
  }

  int Close(int fd) override { return close(fd) == 0 ? 0 : errno; }

  int Rename(const std::string& from, const std::string& to) override {
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Remove(const std::string& path) override { return unlink(path.c_str()) == 0 ? 0 : errno; }

  int MakeDirectory(const std::string& path) override {
    if (mkdir(path.c_str(), 0777) == 0) return 0;
    const int code = errno;
    struct stat st;
    if (code == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    return code == EEXIST ? ENOTDIR : code;
  }

  std::string RandomName() override {
    static constexpr char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[12];
    std::size_t got = 0;
    while (got < sizeof bytes) {
      const ssize_t r = getrandom(bytes + got, sizeof bytes - got, 0);
      if (r > 0) got += static_cast<std::size_t>(r);
    }
    std::string name;
    for (unsigned char b : bytes)
      name += kAlphabet[b % (sizeof kAlphabet - 1)];
    return name;
  }

 private:
  static int Open(const std::string& path, int flags, int& fd) {
    do {
      fd = open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

void MakeFolders(FileSystem& fs, const std::string& path) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    folder /= part;
    if (part.empty() || part == "." || part == "..") continue;
    const int code = fs.MakeDirectory(folder.string());
    if (code != 0) throw EInOutError(folder.string(), code);
  }
}

}  // namespace quembly
