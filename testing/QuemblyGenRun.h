// Test support: quembly-gen run in the test's own process, with its standard streams as strings.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace quembly {

// What one run gave: its exit status and what it wrote to standard output and standard error.
struct GenResult {
  int status;
  std::string out, err;
};

// Runs quembly-gen with `args` (no program name), `input` on its standard input.
GenResult RunQuemblyGen(const std::vector<std::string>& args, const std::string& input = "");
// The same, reading standard input from `in`, and every file through `fs`.
GenResult RunQuemblyGen(const std::vector<std::string>& args, std::istream& in,
                        FileSystem& fs = RealFileSystem());

}  // namespace quembly
