// The one-file reference solution that the build makes from the generator's own sources, for
// quembly-gen --emit-solution.
#pragma once

#include <string_view>

namespace quembly {

// The whole source text of quembly-solution.cpp.
[[nodiscard]] std::string_view SolutionSource();

}  // namespace quembly
