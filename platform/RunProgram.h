// Another program run to its end, as the package writer runs a C++ compiler to build CMS's
// checker: POSIX's spawn and wait behind two calls.
#pragma once

#include <string>
#include <vector>

namespace quembly {

// The full path of the program `name` in the folders of PATH, "" where none is there; a name
// with a slash is that path when it is an executable file.
[[nodiscard]] std::string FindOnPath(const std::string& name);

// Runs the program at `argv[0]` with the arguments after it, its standard output joined to this
// process's standard error, and waits for it; gives its exit status, 127 when it could not be
// started, and 128 plus the signal's number when a signal ended it.
[[nodiscard]] int RunAndWait(const std::vector<std::string>& argv);

}  // namespace quembly
