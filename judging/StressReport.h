// What --stress says of its search: the failing case as a list line with its classes, why, the
// two boards side by side when they are small, and the commands that show it again; or how far
// it got.
#pragma once

#include <string>

#include "judging/Stress.h"

namespace quembly {

// The report of `finding` for the program the setter named `program`.
[[nodiscard]] std::string StressReport(const StressFinding& finding, const std::string& program);

}  // namespace quembly
