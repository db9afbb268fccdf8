#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "platform/InOutError.h"

namespace quembly {
namespace {

FileKind KindOfMode(mode_t mode) {
  return S_ISREG(mode)    ? FileKind::Regular
         : S_ISDIR(mode)  ? FileKind::Directory
         : S_ISLNK(mode)  ? FileKind::Symlink
         : S_ISCHR(mode)  ? FileKind::CharDevice
         : S_ISFIFO(mode) ? FileKind::Fifo
                          : FileKind::Other;
}

// DT_UNKNOWN also ends as Other here, so ListFolder has to ask for the status itself in that case.
FileKind KindOf(unsigned char type) {
  switch (type) {
    case DT_REG:
      return FileKind::Regular;
    case DT_DIR:
      return FileKind::Directory;
    case DT_LNK:
      return FileKind::Symlink;
    case DT_CHR:
      return FileKind::CharDevice;
    case DT_FIFO:
      return FileKind::Fifo;
    default:
      return FileKind::Other;
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  int Stat(const std::string& path, FileStatus& status) override {
    struct stat st;
    // Reset first, so that a missing path returns 0 with the kind Missing and not what an earlier
    // call left.
    status = FileStatus{};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    status.kind = KindOfMode(st.st_mode);
    status.permissions = st.st_mode & 07777;
    return 0;
  }

  int CheckWritable(const std::string& path) override {
    return access(path.c_str(), W_OK) == 0 ? 0 : errno;
  }

  int ReadLink(const std::string& path, std::string& target) override {
    std::string buffer(256, '\0');
    while (true) {
      const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
      if (length < 0) return errno;
      // readlink cuts a long target without saying so, so a full buffer counts as cut: 255 bytes
      // fit in 256, but a target of exactly 256 is read again with 512.
      if (static_cast<std::size_t>(length) < buffer.size()) {
        target.assign(buffer.data(), static_cast<std::size_t>(length));
        return 0;
      }
      buffer.resize(buffer.size() * 2);
    }
  }

  int CreateUnnamed(const std::string& file, int& fd) override {
    return Open(FolderOf(file), O_TMPFILE | O_WRONLY | O_CLOEXEC, fd);
  }

  // Through /proc, which any user may do; linkat's AT_EMPTY_PATH needs a capability.
  int LinkUnnamed(int fd, const std::string& path) override {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is itself a link, so AT_SYMLINK_FOLLOW is needed to reach the file behind
    // it. An existing `path` is not replaced but gives EEXIST.
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                          : errno;
  }

  int OpenHandle(int fd, int& handle) override {
    return Open("/proc/self/fd/" + std::to_string(fd), O_PATH | O_CLOEXEC, handle);
  }

  // The local file systems that report every error of a write at the write, and none later at
  // the close: tmpfs, ext2 to ext4, XFS, Btrfs, F2FS. Any other may (NFS, FUSE, SMB, 9P) or is
  // not known.
  int ErrorsComeOnClose(int fd, bool& late) override {
    struct statfs info;
    if (fstatfs(fd, &info) != 0) return errno;
    constexpr unsigned long kLocal[] = {0x01021994, 0xEF53, 0x58465342, 0x9123683E, 0xF2F52010};
    const auto type = static_cast<unsigned long>(info.f_type);
    late = std::find(std::begin(kLocal), std::end(kLocal), type) == std::end(kLocal);
    return 0;
  }

  int CreateExclusive(const std::string& path, int& fd) override {
    return Open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fd);
  }

  // Without O_NONBLOCK, opening a FIFO waits for a reader for as long as none comes; with it,
  // no reader is ENXIO at once, and once open the writes wait as any writer's do.
  int OpenExisting(const std::string& path, int& fd) override {
    const int code = Open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC, fd);
    if (code != 0) return code;
    const int flags = fcntl(fd, F_GETFL);
    // F_SETFL sets the status flags as a whole, so the current ones are read first and only
    // O_NONBLOCK is taken out.
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      // Saved before close, which may change errno.
      const int error = errno;
      close(fd);
      fd = -1;
      return error;
    }
    return 0;
  }

  int OpenForReading(const std::string& path, int& fd) override {
    return Open(path, O_RDONLY | O_CLOEXEC, fd);
  }

  int ReadAll(int fd, std::string& content) override {
    content.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
      // pread takes its own offset and leaves the descriptor's position alone, but it needs a
      // seekable file: a FIFO gives ESPIPE.
      const ssize_t got = pread(fd, buffer, sizeof buffer, at);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno;
      if (got == 0) return 0;
      content.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
  }

  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    ssize_t count = 0;
    do {
      count = read(fd, buffer, size);
    } while (count < 0 && errno == EINTR);
    // A failure leaves `got` at 0 just as the end does, so callers must look at the code first.
    got = count < 0 ? 0 : static_cast<std::size_t>(count);
    return count < 0 ? errno : 0;
  }

  int ListFolder(const std::string& path, std::vector<FolderEntry>& entries,
                 const EntryFilter& keep = {}) override {
    entries.clear();
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) return errno;
    int code = 0;
    while (true) {
      errno = 0;
      const dirent* entry = readdir(folder);
      if (entry == nullptr) {
        code = errno;
        break;
      }
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      FolderEntry found{name, KindOf(entry->d_type)};
      // Where the folder's file system does not say, the name's own status does.
      if (entry->d_type == DT_UNKNOWN) {
        struct stat st;
        if (fstatat(dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
          found.kind = KindOfMode(st.st_mode);
        }
      }
      if (!keep || keep(found)) entries.push_back(std::move(found));
    }
    closedir(folder);
    return code;
  }

  int RealPath(const std::string& path, std::string& resolved) override {
    // Given a null buffer, realpath allocates the result, which must be freed here.
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return errno;
    resolved = real;
    std::free(real);
    return 0;
  }

  // Changing the mode is a write of its own, so a file created with the right one is left be.
  int SetPermissions(int fd, mode_t permissions) override {
    struct stat st;
    // A failed fstat is not reported; fchmod then runs and its result decides.
    if (fstat(fd, &st) == 0 && (st.st_mode & 07777) == permissions) return 0;
    return fchmod(fd, permissions) == 0 ? 0 : errno;
  }

  int Reserve(int fd, std::size_t size) override {
    // posix_fallocate refuses a length of 0 with EINVAL. For other sizes it also lengthens a
    // shorter file to `size`.
    if (size == 0) return 0;
    return posix_fallocate(fd, 0, static_cast<off_t>(size));  // returns the error itself
  }

  int Truncate(int fd, std::size_t size) override {
    return ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
  }

  int Write(int fd, const char* data, std::size_t size) override {
    while (size > 0) {
      // write may take only part: of 10 bytes with 4 taken, the loop goes on with the remaining 6.
      // After an error, what was already written stays.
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

  // Not repeated on EINTR: Linux has already released the descriptor, and its number may belong to
  // another file by then.
  int Close(int fd) override { return close(fd) == 0 ? 0 : errno; }

  int Rename(const std::string& from, const std::string& to) override {
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Remove(const std::string& path) override { return unlink(path.c_str()) == 0 ? 0 : errno; }

  int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
    const int code = Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, fd);
    if (code != 0) return code;
    while (flock(fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      fd = -1;
      return error;
    }
    return 0;
  }

  int TryLockFile(int fd) override {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  }

  int MakeDirectory(const std::string& path) override {
    if (mkdir(path.c_str(), 0777) == 0) return 0;
    const int code = errno;
    struct stat st;
    // stat follows links, so a link to a folder counts as one. Anything else in the way turns
    // EEXIST into ENOTDIR.
    if (code == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    return code == EEXIST ? ENOTDIR : code;
  }

  int RandomName(std::string& name) override {
    static constexpr char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[kRandomNameSize];
    std::size_t got = 0;
    // Asked again only when a signal cut it short; a kernel without getrandom (ENOSYS) or a
    // sandbox that forbids it fails the write instead of spinning for ever.
    while (got < sizeof bytes) {
      const ssize_t r = getrandom(bytes + got, sizeof bytes - got, 0);
      if (r > 0) {
        got += static_cast<std::size_t>(r);
      } else if (r < 0 && errno != EINTR) {
        return errno;
      }
    }
    name.clear();
    // The alphabet has 62 characters once the closing zero is taken off, so a byte of 64 gives
    // index 2, 'c'.
    for (unsigned char b : bytes)
      name += kAlphabet[b % (sizeof kAlphabet - 1)];
    return 0;
  }

 private:
  static int Open(const std::string& path, int flags, int& fd) {
    // The mode 0666, less the umask, matters only to the flags that create a file. On failure `fd`
    // is left at -1.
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

bool PathExists(FileSystem& fs, const std::string& path) {
  FileStatus status;
  return fs.Stat(path, status) == 0 && status.Exists();
}

std::string FolderOf(const std::string& path) {
  // "a/b.txt" gives "a", while "b.txt" has no parent and gives ".".
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

void MakeFolders(FileSystem& fs, const std::string& path) {
  // The folder itself first: the folders above are made only where one is missing, so that a
  // package's many folders in one existing folder take a step each. A folder above that is
  // missing, or is no folder, is the one named.
  if (path.empty()) return;
  int code = fs.MakeDirectory(path);
  if (code == ENOENT || code == ENOTDIR) {
    const std::string above = std::filesystem::path(path).parent_path().string();
    if (above.empty() || above.size() >= path.size()) throw EInOutError(path, code);
    MakeFolders(fs, above);
    code = fs.MakeDirectory(path);
  }
  if (code != 0) throw EInOutError(path, code);
}

}  // namespace quembly
