// Replacing a file so that no reader ever sees it half-written: the new bytes go to a fresh
// temporary file beside it, which is then renamed over the old one.
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quembly {

// Makes the file at `path` hold exactly `content`, keeping an existing file's permission bits.
// On failure throws EInOutError naming `path`; the old file then keeps its bytes and no temporary
// file is left. Where the folder allows no new file but the file itself is writable, it is
// rewritten in place instead.
void ReplaceFile(FileSystem& fs, const std::string& path, std::string_view content);

}  // namespace quembly
