// Writing a batch: every case built and formatted on all cores, its files written by a few
// threads at once, then put into place, and listed, strictly in case order.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app/BoardInput.h"
#include "cli/BatchLayout.h"
#include "platform/FileSystem.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// How many writers a batch uses unless told: enough to keep a disk busy (measured on ext4 and
// tmpfs with 1 to 8), few enough not to crowd a machine of two cores.
inline constexpr unsigned kDefaultWriters = 4;

struct BatchThreads {
  unsigned workers = 0;  // threads building and formatting cases; 0: one for each core
  unsigned writers = 0;  // of them, how many may write files at once; 0: kDefaultWriters
};

// Writes the files of every case where `layout` puts them under `dir`, whose folders exist, and
// prints "NN n m k count" for each to `out` as it is put in place. Throws EInOutError for the
// first case that fails: every case before it is in place and listed, it and every later one
// are untouched, and no temporary file is left.
void WriteBatch(const std::vector<BoardInput>& cases, Layout layout, const std::string& dir,
                LineEnd eol, std::ostream& out, FileSystem& fs = RealFileSystem(),
                BatchThreads threads = {});

// Standard output must take every line: a full disk or a closed descriptor is a file error.
// Called right after writing, so that errno still tells why a write failed.
void CheckOutput(std::ostream& out);

}  // namespace quembly
