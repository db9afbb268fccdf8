// quembly-gen's command line: which mode, which case and which options, read from the
// arguments alone, before anything is read or written. Every option is one row of the table in
// Arguments.cpp, which also prints the usage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "batch/CaseNames.h"
#include "package/PackageTexts.h"
#include "picture/BoardPicture.h"
#include "picture/PictureFormat.h"
#include "run/BoardInput.h"
#include "run/Refusal.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

enum class Mode {
  Help,
  Version,
  OneCase,
  Batch,
  Solve,
  Validate,
  EmitSolution,
  EmitValidator,
  EmitChecker,
  EmitVisualizer,
  Package,
  Suggest,
  Coverage,
  Check,
  Judge,
  Stress,
  Completion
};

// The shells whose completion quembly-gen writes.
enum class Shell { Bash, Zsh, Fish };

// Which judge system's protocol an emitted validator or checker speaks.
enum class JudgeFormat { Kattis, Testlib, Cms, Tps };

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
  bool allowCrLf = false;                    // --validate takes CR LF line ends as well
  JudgeFormat format = JudgeFormat::Kattis;  // of --emit-validator and --emit-checker
  PackageFormat package = PackageFormat::Kattis;
  std::optional<std::string> samples;   // the list of a package's samples
  std::optional<std::string> coverage;  // the list whose coverage of the classes is told
  std::uint64_t seed = 0;               // of --suggest's drawn cases
  std::size_t perClass = 0;             // drawn cases of each class
  PackageMeta meta;                     // a package's title, licence and author
  std::vector<std::string> operands;    // --check's INPUT and OUTPUT, the programs judged
  double timeLimit = 1.0;               // of --judge and --stress, in seconds of CPU time
  std::size_t memoryLimit = 256;        // of --judge and --stress, in megabytes
  unsigned jobs = 0;                    // programs run at once; 0: every usable core
  double stopAfter = 60;                // --stress gives up after so many seconds
  bool limitsGiven = false;             // --time-limit or --memory-limit was given
  bool quiet = false;                   // no progress shown on a terminal
  Shell shell = Shell::Bash;            // of --completion
};

// The options that `args` (without the program name) give, or the first mistake in them (its
// field the option, where there is one).
[[nodiscard]] std::variant<Options, Refusal> ParseArguments(const std::vector<std::string>& args);

// What --help prints: the forms of the command, then every option of the table with its help.
[[nodiscard]] std::string UsageText();

// One option as a shell completes it: its name, what its value is, and its help's first line.
struct CompletedOption {
  enum class Value { None, File, Folder, Words, Text };
  std::string name;
  Value value = Value::None;
  std::vector<std::string> words;  // the values a Words option takes
  std::string help;
};

// Every option of the table, in its order, as a shell completes it.
[[nodiscard]] std::vector<CompletedOption> CompletedOptions();

}  // namespace quembly
