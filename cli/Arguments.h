// quembly-gen's command line: which mode, which case and which options, read from the
// arguments alone, before anything is read or written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/BoardInput.h"
#include "cli/BatchLayout.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// A mistake in how quembly-gen was called: reported in one line, exit status 2.
struct UsageError {
  std::string message;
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
  int pictureWidth = 833;  // the window's picture area at its first size
  int pictureHeight = 409;
  bool kattis = false;
};

// The options that `args` (without the program name) give. Throws UsageError.
[[nodiscard]] Options ParseArguments(const std::vector<std::string>& args);

}  // namespace quembly
