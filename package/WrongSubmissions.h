// The wrong submissions a package holds: the reference solution with one planted slip each (the
// rows of package/templates/slips.txt marked for packages), each caught by a case of the
// suggested list, so that the judges' own tools prove on every run that the data still kills it.
#pragma once

#include <string>
#include <vector>

namespace quembly {

// One wrong submission, its source ready to be written.
struct WrongSubmission {
  std::string name;     // the file's name: "01-three-rows-one-block-too-few.cpp"
  std::string what;     // what slipped: "three rows: one block too few"
  std::string catches;  // the case of the suggested list that catches it: "3 4 3"
  std::string source;   // the whole source, opening with what slipped and its case
};

// The package's wrong submissions, in the table's order, numbered from 01.
[[nodiscard]] std::vector<WrongSubmission> WrongSubmissions();

}  // namespace quembly
