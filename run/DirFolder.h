// The folder a writing run names with --dir, checked before anything is written, so that a
// refusal names the folder, with the system's reason, rather than the first file in it.
#pragma once

#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "run/Refusal.h"

namespace quembly {

// None when `dir` ("" for the current folder) is a folder, through its links, or, where the run
// makes its folders (`madeWhenMissing`), when nothing is there yet; otherwise the --dir refusal:
// "'x' does not exist", "'x' is not a folder", or "'x': " and the system's reason ("Too many
// levels of symbolic links", "Permission denied").
[[nodiscard]] std::optional<Refusal> CheckDirFolder(FileSystem& fs, const std::string& dir,
                                                    bool madeWhenMissing);

}  // namespace quembly
