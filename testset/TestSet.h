// Test sets designed from the generator's own branches: the classes a set of cases should meet
// (each of the generator's branch outcomes in its own terms, the residues of n and m modulo 6,
// the corners of the ranges), and a small list that meets them all. The list and the classes
// are made once, by the build, from every board; a test holds them against a fresh making.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "run/BoardInput.h"
#include "testset/CaseClasses.h"

namespace quembly {

// A case of the suggested list, with what it covers.
struct SuggestedCase {
  BoardInput input;
  std::string covers;  // its classes, "; " between them
};

// The classes that some case meets, in the order of EveryClassName, and a short list of cases
// that meets every one of them.
struct TestSetTable {
  std::vector<std::string> classes;
  std::vector<SuggestedCase> cases;
};

// Every class that a case can meet, in a fixed order.
[[nodiscard]] const std::vector<std::string>& AllClasses();

// A short list that meets every class of AllClasses, the same every time.
[[nodiscard]] const std::vector<SuggestedCase>& SuggestCases();

// The first case of SuggestCases that meets the class `name`, or none for a class of no case.
[[nodiscard]] const BoardInput* SuggestedCaseOf(const std::string& name);

// The table made afresh: every board under the limits where its classes change, classified on
// `threads` threads (0: every core), and a greedy cover of the classes (of equal cases, the
// first in order of n, m and the limits tried). Seconds of work; what AllClasses and
// SuggestCases give was made by it.
[[nodiscard]] TestSetTable MakeTestSetTable(unsigned threads = 0);

// The limits tried on the board of m columns and n rows: F first, then where its classes change
// (both sides of the first, middle and last block of each group, of a fix-up, the smallest
// limits and both 32-bit ends); with `wide`, every limit from -2 to 40 and from F - 40 to F + 2
// as well, for measuring what every limit reaches.
[[nodiscard]] std::vector<std::int32_t> LimitsToTry(std::int32_t m, std::int32_t n, bool wide);

// `perClass` more cases of each class of a plan and a limit, on boards drawn from those that
// meet it and with k drawn within that limit's range on the board, by `seed`: the same seed
// gives the same cases on every machine.
[[nodiscard]] std::vector<SuggestedCase> RandomCases(std::uint64_t seed, std::size_t perClass);

}  // namespace quembly
