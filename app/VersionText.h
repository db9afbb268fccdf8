// What both programs print for --version, in the GNU form.
#pragma once

#include <string>

namespace quembly {

// "PROGRAM (Quembly) VERSION", then the copyright, the licence and the warranty lines.
[[nodiscard]] std::string VersionText(const std::string& program);

}  // namespace quembly
