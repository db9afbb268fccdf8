#include "platform/FileRead.h"

#include <cerrno>

#include "platform/InOutError.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

// Reads the open file `fd` piece by piece into `take`, and closes it; the first failure's code.
int ReadOpenFile(FileSystem& fs, int fd, const std::function<bool(std::string_view)>& take) {
  char buffer[65536];
  int code = 0;
  while (true) {
    std::size_t got = 0;
    code = fs.Read(fd, buffer, sizeof buffer, got);
    if (code != 0 || got == 0 || !take({buffer, got})) break;
  }
  fs.Close(fd);  // opened for reading: closing it loses nothing
  return code;
}

std::optional<std::string> Read(FileSystem& fs, const std::string& path, bool missingIsNone) {
  int fd = -1;
  int code = fs.OpenForReading(path, fd);
  if (code == ENOENT && missingIsNone) return std::nullopt;
  if (code != 0) throw EInOutError(path, code);
  std::string text;
  code = ReadOpenFile(fs, fd, [&](std::string_view piece) {
    text.append(piece);
    return true;
  });
  if (code != 0) throw EInOutError(path, code);
  return text;
}

}  // namespace

std::string ReadWholeFile(FileSystem& fs, const std::string& path) {
  return *Read(fs, path, false);
}

std::optional<std::string> ReadFileIfAny(FileSystem& fs, const std::string& path) {
  return Read(fs, path, true);
}

std::optional<std::string> ReadPlainFileIfAny(FileSystem& fs, const std::string& path,
                                              std::size_t limit) {
  // What the name holds, a link followed to its end, before it is opened: opening a FIFO would
  // wait for a writer, and a device may never end.
  std::string file;
  if (const int code = FindReplacedFile(fs, path, file); code != 0) {
    if (code == ENOENT) return std::nullopt;
    throw EInOutError(path, code);
  }
  FileStatus status;
  if (const int code = fs.Stat(file, status); code != 0) throw EInOutError(path, code);
  if (!status.Exists()) return std::nullopt;
  if (status.kind != FileKind::Regular) throw EInOutError(path, EINVAL, "Not a plain file");
  int fd = -1;
  int code = fs.OpenForReading(file, fd);
  if (code == ENOENT) return std::nullopt;
  if (code != 0) throw EInOutError(path, code);
  std::string text;
  bool tooLarge = false;
  code = ReadOpenFile(fs, fd, [&](std::string_view piece) {
    text.append(piece);
    tooLarge = text.size() > limit;
    return !tooLarge;
  });
  if (code != 0) throw EInOutError(path, code);
  if (tooLarge) {
    throw EInOutError(path, EFBIG, "Larger than " + std::to_string(limit) + " bytes");
  }
  return text;
}

void ReadInPieces(FileSystem& fs, const std::string& path,
                  const std::function<bool(std::string_view)>& take) {
  int fd = -1;
  int code = fs.OpenForReading(path, fd);
  if (code == 0) code = ReadOpenFile(fs, fd, take);
  if (code != 0) throw EInOutError(path, code);
}

}  // namespace quembly
