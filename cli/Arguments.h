// quembly-gen's command line: which mode, which case and which options, read from the
// arguments alone, before anything is read or written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/BoardInput.h"
#include "app/PictureFormat.h"
#include "app/PieceMarks.h"
#include "cli/BatchLayout.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// A mistake in how quembly-gen was called: reported in one line, exit status 2.
struct UsageError {
  std::string message;
};

// How large pictures are drawn: for a picture area, by default the window's at its first size,
// or with cells of a given size.
struct PictureSize {
  int width = 833;
  int height = 409;
  std::optional<int> cell;  // pixels a cell, instead of the area

  // The picture area that a board of m columns and n rows is drawn for.
  [[nodiscard]] std::pair<int, int> AreaFor(std::int32_t m, std::int32_t n) const {
    return cell ? std::pair{m * *cell, n * *cell} : std::pair{width, height};
  }
};

enum class Mode { Help, Version, OneCase, Batch, Solve, Validate, EmitSolution };

struct Options {
  Mode mode = Mode::OneCase;
  std::optional<std::string> batch;
  std::string dir;
  std::vector<TypedNumber> numbers;  // N, M and K, each read once; they view the arguments
  std::optional<std::string> name;
  std::optional<LineEnd> eol;
  Layout layout = Layout::Plain;
  std::optional<std::string> picture;
  PictureSize pictureSize;
  PictureOptions pictureOptions;
  std::optional<PictureFormat> batchPictures;  // one picture beside each case of a batch
  bool kattis = false;
};

// The options that `args` (without the program name) give. Throws UsageError.
[[nodiscard]] Options ParseArguments(const std::vector<std::string>& args);

}  // namespace quembly
