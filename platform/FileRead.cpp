#include "platform/FileRead.h"

#include <cerrno>

#include "platform/InOutError.h"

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

void ReadInPieces(FileSystem& fs, const std::string& path,
                  const std::function<bool(std::string_view)>& take) {
  int fd = -1;
  int code = fs.OpenForReading(path, fd);
  if (code == 0) code = ReadOpenFile(fs, fd, take);
  if (code != 0) throw EInOutError(path, code);
}

}  // namespace quembly
