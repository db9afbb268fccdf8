// Test sets designed from the generator's own branches: the classes a set of cases should meet
// (every plan with every way its limit can finish it, every pair of residues of n and m modulo
// 6, the corners of the ranges), the classes of one case, and a small list that meets them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "run/BoardInput.h"
#include "testset/CaseClasses.h"

namespace quembly {

// Every class that a case can meet, in a fixed order.
[[nodiscard]] std::vector<std::string> AllClasses();

// A case of the suggested list, with what it covers.
struct SuggestedCase {
  BoardInput input;
  std::string covers;  // its classes, "; " between them
};

// A short list that meets every class of AllClasses, the same every time.
[[nodiscard]] std::vector<SuggestedCase> SuggestCases();

// `perClass` more cases of each class of a plan and a limit, drawn from every board by `seed`:
// the same seed gives the same cases on every machine.
[[nodiscard]] std::vector<SuggestedCase> RandomCases(std::uint64_t seed, std::size_t perClass);

}  // namespace quembly
