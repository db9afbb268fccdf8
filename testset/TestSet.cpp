#include "testset/TestSet.h"

namespace quembly {

// The table that the build made with MakeTestSetTable (make_testset_table writes its source).
const TestSetTable& BuiltTestSetTable();

const std::vector<std::string>& AllClasses() {
  return BuiltTestSetTable().classes;
}

const std::vector<SuggestedCase>& SuggestCases() {
  return BuiltTestSetTable().cases;
}

const BoardInput* SuggestedCaseOf(const std::string& name) {
  for (const SuggestedCase& suggested : SuggestCases()) {
    const std::string covers = "; " + suggested.covers + ";";
    if (covers.find("; " + name + ";") != std::string::npos) return &suggested.input;
  }
  return nullptr;
}

}  // namespace quembly
