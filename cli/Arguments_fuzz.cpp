// Fuzzing quembly-gen's argument parser on arguments made from the input, NUL-separated: it
// never crashes, refuses only with a refusal that says why, and whatever it accepts is whole: one
// case has exactly N, M and K, the other modes none, and every option it keeps belongs to its mode.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Arguments.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  const auto parsed = quembly::ParseArguments(args);
  if (const auto* refusal = std::get_if<quembly::Refusal>(&parsed)) {
    if (refusal->reason.empty()) Fail("a refusal that says nothing");
    return 0;
  }
  {
    const quembly::Options& options = std::get<quembly::Options>(parsed);
    using quembly::Mode;
    switch (options.mode) {
      case Mode::OneCase:
        if (options.numbers.size() != 3 || options.batch) Fail("one case without N M K");
        break;
      case Mode::Batch:
        if (!options.numbers.empty() || options.picture || options.name) Fail("a mixed batch");
        break;
      case Mode::Solve:
      case Mode::Validate:
      case Mode::EmitSolution:
      case Mode::EmitValidator:
      case Mode::EmitChecker:
      case Mode::EmitVisualizer:
      case Mode::Completion:
      case Mode::Suggest:
      case Mode::Coverage:
        if (!options.numbers.empty() || options.batch || options.picture || !options.dir.empty())
          Fail("a stream mode with case options");
        if (options.kattis && options.mode != Mode::Validate) Fail("--kattis outside --validate");
        break;
      case Mode::Package:
        if (!options.numbers.empty() || options.dir.empty() || options.picture || options.name)
          Fail("a package with case options");
        break;
      case Mode::Check:
        if (options.operands.size() != 2 || options.batch || !options.dir.empty())
          Fail("a check without INPUT OUTPUT, or with case options");
        break;
      case Mode::Judge:
      case Mode::Stress:
        if (options.operands.empty() || options.picture || !options.dir.empty())
          Fail("a run of programs with case options");
        if (options.mode == Mode::Stress && (options.operands.size() != 1 || options.batch))
          Fail("a stress search of other than one program");
        if (options.timeLimit < 0.1 || options.timeLimit > 60) Fail("a time limit out of range");
        break;
      case Mode::Help:
      case Mode::Version:
        break;
    }
    // Help and version stop reading at once; the other modes check every option.
    const bool checked = options.mode != Mode::Help && options.mode != Mode::Version;
    if (checked && options.picture && options.picture->empty()) Fail("an empty picture name");
    if (options.pictureSize.width < 1 || options.pictureSize.width > 10000 ||
        options.pictureSize.height < 1 || options.pictureSize.height > 10000) {
      Fail("a picture size out of range");
    }
  }
  return 0;
}
