// quembly-gen: the window's cases without a window, one from the command line or a whole batch
// from a list, written with the same bytes and the same safe replacement as the window's.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace quembly {

// Exit statuses of quembly-gen.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitWrongAnswer = 1;  // --check, --judge and --stress found a wrong one
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitInvalidInput = 3;  // --validate refused the input
inline constexpr int kExitClassMissing = 4;  // --coverage found a class that no case meets
inline constexpr int kExitKattisValid = 42;  // --validate --kattis
inline constexpr int kExitKattisInvalid = 43;

// Runs quembly-gen with `args` (without the program name), reading a batch list "-", a case to
// solve or an input to validate from `in`, and every file through `fs`; returns the exit status.
[[nodiscard]] int QuemblyGenMain(const std::vector<std::string>& args, std::istream& in,
                                 std::ostream& out, std::ostream& err,
                                 FileSystem& fs = RealFileSystem());

}  // namespace quembly
