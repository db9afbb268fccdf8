#include "package/WrongSubmissions.h"

#include <string_view>

#include <gtest/gtest.h>

#include "judge/EmittedSources.h"
#include "package/MadeRecord.h"
#include "package/PackageTemplates.h"

namespace quembly {
namespace {

// Every row the table marks for packages plants its slip: none is passed over because its text
// no longer stands in the solution exactly once.
TEST(WrongSubmissionsTest, EveryMarkedSlipIsPlanted) {
  std::size_t marked = 0;
  const std::string_view table = PlantedSlips();
  for (std::size_t at = 0; at < table.size(); at = table.find('\n', at) + 1) {
    if (table.compare(at, 2, "* ") == 0) ++marked;
    if (table.find('\n', at) == std::string_view::npos) break;
  }
  const std::vector<WrongSubmission> wrong = WrongSubmissions();
  ASSERT_EQ(wrong.size(), marked);
  ASSERT_GE(marked, 1u);
  EXPECT_EQ(wrong[0].name.substr(0, 3), "01-");
}

// Each is the reference solution with its slip, opening with what slipped and its case, and
// named as the record of a package's files takes it.
TEST(WrongSubmissionsTest, EachIsTheSolutionSlippedAndNamedForTheRecord) {
  const std::string& reference = SolutionSource();
  const std::vector<CaseFolder> folders = CaseFoldersOf(PackageFormat::Icpc);
  for (const WrongSubmission& wrong : WrongSubmissions()) {
    SCOPED_TRACE(wrong.name);
    EXPECT_NE(wrong.source.find("// The case " + wrong.catches + " of the suggested list"),
              std::string::npos);
    // After its two opening lines, the solution itself with one text changed.
    const std::size_t body = wrong.source.find('\n', wrong.source.find('\n') + 1) + 1;
    EXPECT_EQ(wrong.source.compare(body, 200, reference, 0, 200), 0);
    EXPECT_NE(wrong.source.substr(body), reference);
    bool held = false;
    for (const CaseFolder& folder : folders)
      held = held || (folder.folder == "submissions/wrong_answer" && folder.Holds(wrong.name));
    EXPECT_TRUE(held);
  }
}

}  // namespace
}  // namespace quembly
