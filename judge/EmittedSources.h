// The one-file sources that the build makes from the project's own sources, for judge systems
// that compile them: the reference solution, the input validators and the checkers, for
// quembly-gen --emit-solution, --emit-validator and --emit-checker.
#pragma once

#include <string>

namespace quembly {

// The whole source text of quembly-solution.cpp.
[[nodiscard]] const std::string& SolutionSource();

// The input validator for Kattis, DOMjudge and BAPCtools (exit 42 or 43), and for testlib.
[[nodiscard]] const std::string& KattisValidatorSource();
[[nodiscard]] const std::string& TestlibValidatorSource();
// The input validator for TPS (exit 0 or 1).
[[nodiscard]] const std::string& TpsValidatorSource();

// The checker for Kattis, DOMjudge and BAPCtools (an output validator), for testlib, and for
// CMS (a comparator), and for TPS (CMS's protocol with TPS's verdict lines).
[[nodiscard]] const std::string& KattisCheckerSource();
[[nodiscard]] const std::string& TestlibCheckerSource();
[[nodiscard]] const std::string& CmsCheckerSource();
[[nodiscard]] const std::string& TpsCheckerSource();

// The test generator of every package: `gen N M K`, `gen --seed S [--class NAME]`.
[[nodiscard]] const std::string& GeneratorSource();

// The output visualizer for BAPCtools: a team's board drawn, its fault marked.
[[nodiscard]] const std::string& VisualizerSource();

}  // namespace quembly
