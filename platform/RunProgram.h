// Another program run to its end, as the package writer runs a C++ compiler to build CMS's
// checker: POSIX's spawn and wait behind two calls.
#pragma once

#include <string>
#include <vector>

namespace quembly {

// The full path of the program `name` in the folders of PATH, "" where none is there; a name
// with a slash is that path when it is an executable file.
[[nodiscard]] std::string FindOnPath(const std::string& name);

// Where the program's standard output and error go: joined to this process's standard error,
// or nowhere (a program whose own log file says what a person needs).
enum class RunOutput { ToStandardError, Discarded };

// Runs the program at `argv[0]` with the arguments after it, in `folder` where one is given,
// its output where `output` says, and waits for it; gives its exit status, 127 when it could
// not be started, and 128 plus the signal's number when a signal ended it.
[[nodiscard]] int RunAndWait(const std::vector<std::string>& argv, const std::string& folder = "",
                             RunOutput output = RunOutput::ToStandardError);

}  // namespace quembly
