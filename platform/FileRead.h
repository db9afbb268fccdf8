// Reading files through the file layer, so that a test can fail any step and every failure
// names its file and the system's reason: a read that fails is never taken for an empty file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quembly {

// Every byte of the file at `path`. Throws EInOutError naming `path`.
[[nodiscard]] std::string ReadWholeFile(FileSystem& fs, const std::string& path);

// Every byte of the file at `path`, or none where nothing is there. Throws EInOutError naming
// `path` for any other failure.
[[nodiscard]] std::optional<std::string> ReadFileIfAny(FileSystem& fs, const std::string& path);

// Every byte of the plain file at `path` (or of the plain file that a link there names), or none
// where nothing is there. Never waits on a FIFO nor reads a device or a folder: each of those is
// "Not a plain file", and a file of more than `limit` bytes "Larger than LIMIT bytes"; throws
// EInOutError naming `path` for these and for any other failure.
[[nodiscard]] std::optional<std::string> ReadPlainFileIfAny(FileSystem& fs, const std::string& path,
                                                            std::size_t limit);

// Hands the bytes of the file at `path` to `take` piece by piece as they are read, until `take`
// returns false or the file ends; a FIFO is read as it is written. Throws EInOutError naming
// `path`.
void ReadInPieces(FileSystem& fs, const std::string& path,
                  const std::function<bool(std::string_view)>& take);

}  // namespace quembly
