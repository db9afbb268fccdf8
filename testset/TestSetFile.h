// The window's test set: a list in quembly-gen's --batch form, "cases.txt" in the folder the
// files go to, to which the case on show is added with a comment that says what it covers, so
// that a setter who explores boards by typing collects them for --package and --coverage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "run/BoardInput.h"

namespace quembly {

// The number of cases in `list`: its lines of three numbers, comments after them allowed.
[[nodiscard]] std::size_t CasesInList(std::string_view list);

// True when `list` has a line of the three numbers of `input` already.
[[nodiscard]] bool ListHolds(std::string_view list, const BoardInput& input);

// The line of `input` in a list: "n m k  # its classes". Leaves PieceGrid as it was.
[[nodiscard]] std::string CaseLine(const BoardInput& input);

// `list` with `line` after its last line (a line end put before it where the list lacks one).
[[nodiscard]] std::string WithLine(std::string_view list, const std::string& line);

// The most bytes of a test set the window reads: hundreds of thousands of cases.
constexpr std::size_t kMaxListFile = std::size_t{16} << 20;

// The number of cases in the list at `path`, 0 where there is no file. Throws EInOutError where
// it cannot be read, is no plain file (a folder, a FIFO, a device: never waited on) or is
// larger than kMaxListFile.
[[nodiscard]] std::size_t CasesInListFile(FileSystem& fs, const std::string& path);

// What adding a case to a list did.
enum class ListAdd {
  Added,
  Held,  // the list holds the case already
  Full,  // the list would grow past kMaxListFile, which no window would then read: not added
};

// Adds the line of `input` to the list at `path`, made where there is none, unless the list
// holds it already or would grow too large; by the safe replacement, under the folder's lock.
// Throws EInOutError: a list that cannot be read is left as it is.
ListAdd AddToListFile(FileSystem& fs, const std::string& path, const BoardInput& input);

}  // namespace quembly
