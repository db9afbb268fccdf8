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

// Hands the bytes of the file at `path` to `take` piece by piece as they are read, until `take`
// returns false or the file ends; a FIFO is read as it is written. Throws EInOutError naming
// `path`.
void ReadInPieces(FileSystem& fs, const std::string& path,
                  const std::function<bool(std::string_view)>& take);

}  // namespace quembly
