// What both programs print for --version, in the GNU form.
#pragma once

#include <string>

namespace quembly {

// The version of Quembly, such as "0.1.0".
[[nodiscard]] const char* VersionNumber();

// "PROGRAM (Quembly) VERSION", then the copyright, the licence and the warranty lines.
[[nodiscard]] std::string VersionText(const std::string& program);

}  // namespace quembly
