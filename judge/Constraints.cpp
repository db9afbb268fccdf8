#include "judge/Constraints.h"

#include <cstring>

namespace quembly {

std::string ConstraintsText(const std::vector<SeenBounds>& values) {
  std::string text;
  for (const SeenBounds& v : values) {
    // LOCATION NAME HIT_LOW HIT_HIGH LEAST MOST LOW HIGH, as BAPCtools' own validation.h writes.
    text += "quembly:" + v.name + " " + v.name + " " + (v.least == v.low ? "1" : "0") + " " +
            (v.most == v.high ? "1" : "0") + " " + std::to_string(v.least) + " " +
            std::to_string(v.most) + " " + std::to_string(v.low) + " " + std::to_string(v.high) +
            "\n";
  }
  return text;
}

std::string ConstraintsFileArgument(int argc, char** argv, int from) {
  for (int i = from; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--constraints_file") == 0) return argv[i + 1];
  }
  return "";
}

}  // namespace quembly
