// BAPCtools' constraint checking: a validator run with `--constraints_file PATH` writes there,
// for each bounded value it read, the bounds the task allows and the least and greatest values
// of the case, so that `bt constraints` and `bt zip` can hold them against the statement's.
// C++14, since the one-file validator and checker are made of it.
#pragma once

#include <string>
#include <vector>

namespace quembly {

// One bounded value of a case: its name, the task's bounds, and the least and greatest seen.
struct SeenBounds {
  std::string name;
  long long low, high;
  long long least, most;
};

// The constraints file's lines for `values`, in the form BAPCtools reads.
[[nodiscard]] std::string ConstraintsText(const std::vector<SeenBounds>& values);

// The path after "--constraints_file" among argv[from] .. argv[argc - 1], "" where none is given.
[[nodiscard]] std::string ConstraintsFileArgument(int argc, char** argv, int from);

}  // namespace quembly
