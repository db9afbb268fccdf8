/*
 * Checks PlanPackage through its results: the cases chosen without lists, and the refusals for
 * missing secret data or a missing compiler. The requests start from a kattis one, which needs no
 * compiler, and the cms case changes only the format and $CXX.
 */
#include "package/PackagePlan.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "testset/TestSet.h"

namespace quembly {
namespace {

// Order counts: the same cases in another order are not the same, so the tests also hold
// PlanPackage to keeping a list's order.
bool SameCases(const std::vector<BoardInput>& a, const std::vector<BoardInput>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].m != b[i].m || a[i].n != b[i].n || a[i].k != b[i].k) return false;
  }
  return true;
}

PackageRequest Kattis() {
  PackageRequest request;
  request.format = PackageFormat::Kattis;
  request.dir = "p";
  return request;
}

// $CXX for the test's own run, given back as it was.
class CompilerNamed {
 public:
  explicit CompilerNamed(const char* cxx) {
    // Copied into a string before setenv, which may invalidate the pointer getenv gave.
    if (const char* was = std::getenv("CXX")) was_ = was;
    setenv("CXX", cxx, 1);
  }
  ~CompilerNamed() {
    if (was_) {
      setenv("CXX", was_->c_str(), 1);
    } else {
      // A variable that was unset is removed again, not left empty, so later tests see the
      // environment they would have had.
      unsetenv("CXX");
    }
  }

 private:
  std::optional<std::string> was_;
};

TEST(PackagePlanTest, WithoutListsTheDefaultSamplesAndTheSuggestedList) {
  const PackagePlan plan = PlanPackage(Kattis(), {});
  ASSERT_FALSE(plan.refusal);
  EXPECT_TRUE(SameCases(plan.request.samples, DefaultSamples()));
  std::vector<BoardInput> suggested;
  // Rebuilds the expected secret list from SuggestCases, so the test holds whether or not that
  // list contains a default sample.
  for (const SuggestedCase& c : SuggestCases()) {
    const bool sample =
        SameCases({c.input}, {DefaultSamples()[0]}) || SameCases({c.input}, {DefaultSamples()[1]});
    if (!sample) suggested.push_back(c.input);
  }
  EXPECT_TRUE(SameCases(plan.request.secret, suggested));
  EXPECT_EQ(plan.request.dir, "p");
}

// The secret list's refusals, each before anything is written: a list of no case, a list whose
// every case is a sample (with a note for each), and a cms package with no compiler.
TEST(PackagePlanTest, ARunThatWouldLeaveNoSecretDataOrNoCheckerIsRefused) {
  PackageLists empty;
  // An engaged but empty list stands for a file with no case; left disengaged, it would bring in
  // the suggested list and no refusal.
  empty.secret.emplace();
  empty.secretList = "cases.txt";
  PackagePlan plan = PlanPackage(Kattis(), empty);
  ASSERT_TRUE(plan.refusal);
  EXPECT_EQ(RefusalText(*plan.refusal), "--batch: 'cases.txt' holds no case");

  PackageLists samplesOnly;
  samplesOnly.samples = std::vector<BoardInput>{{3, 2, 5000}};
  // The same case twice: both match sample 1, so each gets its own note and nothing is left.
  samplesOnly.secret = std::vector<BoardInput>{{3, 2, 5000}, {3, 2, 5000}};
  samplesOnly.secretList = "cases.txt";
  plan = PlanPackage(Kattis(), samplesOnly);
  ASSERT_TRUE(plan.refusal);
  EXPECT_EQ(RefusalText(*plan.refusal), "--batch: every case of 'cases.txt' is a sample");
  EXPECT_EQ(plan.notes,
            (std::vector<std::string>{
                "--batch: case 1 (2 3 5000) is sample 1, left out of the secret data",
                "--batch: case 2 (2 3 5000) is sample 1, left out of the secret data"}));

  // Stays in force to the end of the test, hiding any real compiler on the machine from the cms
  // plan below.
  const CompilerNamed missing("no-such-compiler-of-quembly");
  PackageRequest cms = Kattis();
  cms.format = PackageFormat::Cms;
  // Without lists the suggested cases get the plan past the secret data checks, so it reaches the
  // compiler check.
  plan = PlanPackage(cms, {});
  ASSERT_TRUE(plan.refusal);
  EXPECT_EQ(plan.refusal->field, "--package");
}

}  // namespace
}  // namespace quembly
