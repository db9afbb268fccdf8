// The completion of quembly-gen's command line in bash, zsh and fish, written from its option
// table so that a new option or value completes without a second list to keep: each option,
// the values of an option that names them, folders after --dir and files where a file goes.
#pragma once

#include <string>
#include <vector>

#include "cli/Arguments.h"

namespace quembly {

// The script that `shell` loads to complete quembly-gen's `options`, as the shell's own
// completion folder holds it (bash-completion, zsh's fpath, fish's vendor_completions.d).
[[nodiscard]] std::string CompletionScript(Shell shell,
                                           const std::vector<CompletedOption>& options);

}  // namespace quembly
