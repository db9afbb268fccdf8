#include "package/ToolTests.h"

#include <gtest/gtest.h>

#include "judge/AnswerCheck.h"
#include "judge/ValidateInput.h"

namespace quembly {
namespace {

// Each input the package's tests hold as invalid is refused by the validator, for its own reason.
TEST(ToolTestsTest, EachInvalidInputIsRefusedForItsReason) {
  for (const InputTest& test : InvalidInputs()) {
    SCOPED_TRACE(test.name);
    const Refusal refusal = ValidateInput(test.input);
    EXPECT_NE(refusal.reason.find(test.why), std::string::npos) << refusal.reason;
  }
}

// Each output is judged by the checker as the test says: refused for its reason, or accepted;
// and each answer is the judge's, itself accepted.
TEST(ToolTestsTest, EachOutputGetsItsVerdictAndEachAnswerIsRight) {
  std::vector<OutputTest> tests = InvalidOutputs();
  for (const OutputTest& valid : ValidOutputs())
    tests.push_back(valid);
  for (const OutputTest& test : tests) {
    SCOPED_TRACE(test.name);
    ASSERT_FALSE(ValidateInput(test.input));
    const int n = std::stoi(test.input), m = std::stoi(test.input.substr(test.input.find(' ')));
    const std::int32_t pieces = PiecesOfAnswer(test.answer);
    EXPECT_EQ(CheckAnswer(n, m, pieces, test.answer), "");
    EXPECT_EQ(CheckAnswer(n, m, pieces, test.output), test.why);
  }
}

}  // namespace
}  // namespace quembly
