// The tests of a package's own validator and checker: inputs the validator must refuse, and
// outputs the checker must refuse or accept, each with the answer a judge holds, so that the
// judges' tools (bt validate, Polygon's validator and checker tests) prove them on every run.
#pragma once

#include <string>
#include <vector>

#include "package/PackageLayout.h"

namespace quembly {

// An input the validator must refuse, and why it does.
struct InputTest {
  std::string name;   // "01-sign"
  std::string input;  // the file's bytes
  std::string why;    // the start of the validator's reason: "expected n, found '+'"
};

// A program's output for a valid input, beside the judge's answer, that the checker must refuse
// (its reason) or, where `why` is empty, accept.
struct OutputTest {
  std::string name;  // "01-two-parts"
  std::string input;
  std::string answer;  // the reference solution's
  std::string output;
  std::string why;  // the checker's reason, "" for a right board
};

// The inputs the validator refuses: a sign, a leading zero, two blanks, CR LF, a board out of
// range, k past 32 bits, a missing line and more.
[[nodiscard]] std::vector<InputTest> InvalidInputs();

// The outputs the checker refuses: a piece in two parts, a number skipped, a piece without an
// L, one piece too many, a row too short.
[[nodiscard]] std::vector<OutputTest> InvalidOutputs();

// Right boards other than the reference's: mirrored, numbered otherwise.
[[nodiscard]] std::vector<OutputTest> ValidOutputs();

// One file of these tests in a package: its path inside the package, and its bytes.
struct ToolTestFile {
  std::string path;
  std::string bytes;
};

// The files of the tests in `format`'s package: icpc's data/invalid_input, data/invalid_output
// and data/valid_output (NAME.in, .ans, .out), Polygon's files/tests/validator-tests/NN and
// files/tests/checker-tests/NN, NN.o, NN.a; none for the formats with no place for them.
[[nodiscard]] std::vector<ToolTestFile> ToolTestFiles(PackageFormat format);

// Polygon's verdict for each of its validator's tests ("valid", "invalid") or checker's tests
// ("ok", "wrong-answer"), in the order of their numbers.
enum class ToolTestKind { Validator, Checker };
[[nodiscard]] std::vector<std::string> PolygonVerdicts(ToolTestKind kind);

}  // namespace quembly
