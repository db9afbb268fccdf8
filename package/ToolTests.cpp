#include "package/ToolTests.h"

#include "judge/Solve.h"

namespace quembly {
namespace {

// The input of the board with n rows, m columns and limit k, as a judge holds it.
std::string Input(int n, int m, int k) {
  return std::to_string(n) + " " + std::to_string(m) + "\n" + std::to_string(k) + "\n";
}

// An output test on the board of n rows, m columns and limit k, the answer the reference's.
OutputTest OnBoard(const char* name, int n, int m, int k, const char* output, const char* why) {
  return {name, Input(n, m, k), SolveCase({m, n, k}, LineEnd::Lf), output, why};
}

// Polygon's validator tests: the invalid inputs, then one valid.
std::vector<InputTest> PolygonValidatorTests() {
  std::vector<InputTest> tests = InvalidInputs();
  tests.push_back({"valid", Input(3, 4, 5000), ""});
  return tests;
}

// Polygon's checker tests: the refused outputs, then the right ones.
std::vector<OutputTest> PolygonCheckerTests() {
  std::vector<OutputTest> tests = InvalidOutputs();
  for (OutputTest& valid : ValidOutputs())
    tests.push_back(std::move(valid));
  return tests;
}

// Polygon's number of a test: "01", and past 99 as many digits as it has.
std::string TwoDigits(std::size_t number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

std::vector<ToolTestFile> ToolTestFiles(PackageFormat format) {
  std::vector<ToolTestFile> files;
  if (format == PackageFormat::Icpc) {
    for (const InputTest& test : InvalidInputs())
      files.push_back({"data/invalid_input/" + test.name + ".in", test.input});
    for (const bool valid : {false, true}) {
      const std::string folder = valid ? "data/valid_output/" : "data/invalid_output/";
      for (const OutputTest& test : valid ? ValidOutputs() : InvalidOutputs()) {
        files.push_back({folder + test.name + ".in", test.input});
        files.push_back({folder + test.name + ".ans", test.answer});
        files.push_back({folder + test.name + ".out", test.output});
      }
    }
  } else if (format == PackageFormat::Polygon) {
    std::size_t number = 0;
    for (const InputTest& test : PolygonValidatorTests())
      files.push_back({"files/tests/validator-tests/" + TwoDigits(++number), test.input});
    number = 0;
    for (const OutputTest& test : PolygonCheckerTests()) {
      const std::string stem = "files/tests/checker-tests/" + TwoDigits(++number);
      files.push_back({stem, test.input});
      files.push_back({stem + ".o", test.output});
      files.push_back({stem + ".a", test.answer});
    }
  }
  return files;
}

std::vector<std::string> PolygonVerdicts(ToolTestKind kind) {
  std::vector<std::string> verdicts;
  if (kind == ToolTestKind::Validator) {
    for (const InputTest& test : PolygonValidatorTests())
      verdicts.push_back(test.why.empty() ? "valid" : "invalid");
  } else {
    for (const OutputTest& test : PolygonCheckerTests())
      verdicts.push_back(test.why.empty() ? "ok" : "wrong-answer");
  }
  return verdicts;
}

std::vector<InputTest> InvalidInputs() {
  return {
      {"01-sign", "+2 3\n5000\n", "expected n, found '+'"},
      {"02-leading-zero", "02 3\n5000\n", "leading zero in n"},
      {"03-two-blanks", "2  3\n5000\n", "more than one blank between n and m"},
      {"04-crlf", "2 3\r\n5000\r\n", "expected a line end after m, found a carriage return"},
      {"05-n-101", "101 3\n5000\n", "n is 101, not from 2 to 100"},
      {"06-n-1", "1 3\n5000\n", "n is 1, not from 2 to 100"},
      {"07-m-101", "2 101\n5000\n", "m is 101, not from 3 to 100"},
      {"08-k-past-32-bits", "2 3\n2147483648\n", "k is 2147483648, not from"},
      {"09-k-below-32-bits", "2 3\n-2147483649\n", "k is -2147483649, not from"},
      {"10-missing-line", "2 3\n", "expected k, found the end of the input"},
      {"11-one-line", "2 3 5000\n", "expected a line end after m, found a blank"},
      {"12-blank-line-after", "2 3\n5000\n\n", "expected the end of the input"},
      {"13-minus-zero", "2 3\n-0\n", "-0 is not plain k"},
      // No input without its last line end: BAPCtools ends every input it writes with one.
  };
}

// On the board of 3 rows and 4 columns, whose reference board is
//   1 1 3 3
//   1 2 3 4
//   2 2 4 4
std::vector<OutputTest> InvalidOutputs() {
  return {
      OnBoard("01-two-parts", 3, 4, 5000, "1 1 3 3\n1 2 3 4\n2 2 4 1\n",
              "piece 1 is in two parts: row 1, column 1 and row 3, column 4"),
      OnBoard("02-number-skipped", 3, 4, 5000, "1 1 4 4\n1 2 4 4\n2 2 4 4\n",
              "3 pieces where 4 were possible"),
      OnBoard("03-no-l", 3, 4, 5000, "1 1 1 3\n2 2 3 3\n2 4 4 4\n",
              "piece 1 holds no L of three cells"),
      // Under the limit 3, the board of the limit 5000 has one piece too many.
      OnBoard("04-one-piece-too-many", 3, 4, 3, "1 1 3 3\n1 2 3 4\n2 2 4 4\n",
              "piece 4 in row 2, column 4: only 3 pieces were possible"),
      OnBoard("05-row-too-short", 3, 4, 5000, "1 1 3 3\n1 2 3\n2 2 4 4\n",
              "row 2 has 3 numbers, 4 expected"),
  };
}

std::vector<OutputTest> ValidOutputs() {
  return {
      OnBoard("01-mirrored", 3, 4, 5000, "3 3 1 1\n4 3 2 1\n4 4 2 2\n", ""),
      OnBoard("02-numbered-otherwise", 3, 4, 5000, "4 4 3 3\n4 2 3 1\n2 2 1 1\n", ""),
  };
}

}  // namespace quembly
