/*
 * Gives the command's entry point string streams in place of the process's own, and returns their
 * text with the exit status; the string overload wraps its input and calls the other.
 */
#include "testing/QuemblyGenRun.h"

#include <sstream>

#include "cli/QuemblyGen.h"

namespace quembly {

GenResult RunQuemblyGen(const std::vector<std::string>& args, std::istream& in, FileSystem& fs) {
  std::ostringstream out, err;
  const int status = QuemblyGenMain(args, in, out, err, fs);
  return {status, out.str(), err.str()};
}

GenResult RunQuemblyGen(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  return RunQuemblyGen(args, in);
}

}  // namespace quembly
