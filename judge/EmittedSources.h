// The one-file sources that the build makes from the project's own sources, for judge systems
// that compile them: the reference solution, the input validators and the checkers, for
// quembly-gen --emit-solution, --emit-validator and --emit-checker.
#pragma once

#include <string_view>

namespace quembly {

// The whole source text of quembly-solution.cpp.
[[nodiscard]] std::string_view SolutionSource();

// The input validator for Kattis, DOMjudge and BAPCtools (exit 42 or 43), and for testlib.
[[nodiscard]] std::string_view KattisValidatorSource();
[[nodiscard]] std::string_view TestlibValidatorSource();
// The input validator for TPS (exit 0 or 1).
[[nodiscard]] std::string_view TpsValidatorSource();

// The checker for Kattis, DOMjudge and BAPCtools (an output validator), for testlib, and for
// CMS (a comparator), and for TPS (CMS's protocol with TPS's verdict lines).
[[nodiscard]] std::string_view KattisCheckerSource();
[[nodiscard]] std::string_view TestlibCheckerSource();
[[nodiscard]] std::string_view CmsCheckerSource();
[[nodiscard]] std::string_view TpsCheckerSource();

}  // namespace quembly
