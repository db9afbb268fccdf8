// Writing a batch: cases built, formatted and written beside their places by a few threads at
// once, then put into place, and listed, strictly in case order.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "batch/CaseNames.h"
#include "picture/BoardPicture.h"
#include "picture/PictureFormat.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "run/BoardInput.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// How many threads of a batch write files at once unless told. Measured on ext4 and tmpfs with
// 1 to 8 on 15 cores: two already come close to what the folder takes, four are best on both,
// and more only wait for the folder's lock in the kernel.
inline constexpr unsigned kDefaultWriters = 4;

struct BatchThreads {
  // Threads that build and format cases and write their files; 0: as many as there are writers,
  // or cores if fewer, and every core for a batch with pictures. Building every board takes a
  // tenth of writing it, so more threads than writers only crowd the folder (measured: a third
  // slower on ext4 with 15 than with 4); drawing a picture takes several times as long.
  unsigned workers = 0;
  unsigned writers = 0;  // of the workers, how many may write files at once; 0: kDefaultWriters
};

// A picture of each case, beside its input file.
struct BatchPictures {
  PictureFormat format = PictureFormat::Svg;
  PictureSize size;
  PictureOptions options;
};

// Where the picture of the case with files `paths` goes: the input file's name with the
// format's suffix in place of its own ("data/secret/07.svg" beside "07.in").
[[nodiscard]] std::string BatchPicturePath(const CasePaths& paths, PictureFormat format);

// The files of case `index` (from 0) of a batch of `count` cases in `layout` under `dir`: its
// answer and input, and its picture where the batch has pictures in format `pictures`.
[[nodiscard]] CasePaths BatchCasePaths(Layout layout, const std::string& dir, std::size_t index,
                                       std::size_t count, std::optional<PictureFormat> pictures);

// A batch ended by a file error after other threads had put later cases in place: the error,
// and the lines of those cases, which are listed after it, so that standard output still names
// every case in place.
class EBatchFailed : public EInOutError {
 public:
  EBatchFailed(const EInOutError& error, std::string laterLines)
      : EInOutError(error), laterLines_(std::move(laterLines)) {}
  [[nodiscard]] const std::string& LaterLines() const { return laterLines_; }

 private:
  std::string laterLines_;
};

// Writes the files of every case where `layout` puts them under `dir`, whose folders exist, and
// its picture when asked (the numbers' font opened), each case put in place by the thread that
// wrote it, and prints "NN n m k count" for each to `out` in case order, telling `progress` the
// cases listed now and then. Throws EInOutError for the first case that fails: every case before
// it is in place and listed; it is untouched (but that its answer is new when its input, or its
// picture when they, could not be put in place after it); a later case is whole or untouched,
// never a mixed pair, and those in place are the EBatchFailed's lines; no temporary file is left.
void WriteBatch(const std::vector<BoardInput>& cases, Layout layout, const std::string& dir,
                LineEnd eol, std::ostream& out, FileSystem& fs = RealFileSystem(),
                BatchThreads threads = {}, const std::optional<BatchPictures>& pictures = {},
                const std::function<void(std::size_t)>& progress = {});

// Standard output must take every line: a full disk or a closed descriptor is a file error.
// Called right after writing, so that errno still tells why a write failed.
void CheckOutput(std::ostream& out);

}  // namespace quembly
