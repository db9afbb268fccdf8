// The one-file generator's start: the case of the numbers given, or one drawn by a seed, as an
// input file on standard output. Exit 0, or 1 with the reason on standard error.
#include <cstdint>
#include <iostream>
#include <string>

#include "judge/ValidateInput.h"
#include "partition/CaseDraw.h"

namespace {

int Usage() {
  std::cerr << "usage: gen N M K | gen --seed S [--class NAME]\n";
  return 1;
}

// A seed in plain decimal digits that fits 64 bits.
bool ReadSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty() || text.size() > 19) return false;
  seed = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

int Print(std::int32_t n, std::int32_t m, std::int32_t k) {
  std::cout << n << ' ' << m << '\n' << k << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 4 && first != "--seed") {
    // The case as given, checked by the input validator's own rules.
    const std::string text = first + " " + argv[2] + "\n" + argv[3] + "\n";
    const quembly::Refusal refusal = quembly::ValidateInput(text);
    if (refusal) {
      std::cerr << "gen: " << refusal.reason << '\n';
      return 1;
    }
    std::cout << text;
    return 0;
  }
  std::uint64_t seed = 0;
  if ((argc != 3 && argc != 5) || first != "--seed" || !ReadSeed(argv[2], seed)) return Usage();
  if (argc == 3) {
    const quembly::DrawnCase any = quembly::DrawAnyCase(seed);
    return Print(any.n, any.m, any.k);
  }
  quembly::PlanClass plan;
  if (std::string(argv[3]) != "--class" || !quembly::ReadPlanClassSlug(argv[4], plan)) {
    std::cerr << "gen: no class " << argv[4] << " (such as 5x9-exchanged-merged)\n";
    return 1;
  }
  const quembly::DrawnCase drawn = quembly::DrawCaseOfClass(seed, plan, 0);
  if (!drawn.found) {
    std::cerr << "gen: no board meets the class " << argv[4] << '\n';
    return 1;
  }
  return Print(drawn.n, drawn.m, drawn.k);
}
