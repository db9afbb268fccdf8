/*
 * Turns a submission's path into the command that runs it and the verdict its folders call for.
 * The suffix decides the route: C and C++ are compiled into `folder`, Python is handed to python3,
 * and the rest must be found by FindOnPath. A failure is an empty optional with its reason in
 * `why`, which success leaves untouched.
 */
#include "judging/Programs.h"

#include <filesystem>

#include "platform/RunProgram.h"

namespace quembly {
namespace {

const struct {
  const char* folder;
  Verdict verdict;
} kExpectingFolders[] = {{"accepted", Verdict::AC},
                         {"wrong_answer", Verdict::WA},
                         {"time_limit_exceeded", Verdict::TLE},
                         {"run_time_error", Verdict::RTE}};

}  // namespace

Verdict ExpectedVerdict(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // The nearest folder wins: for "/a/wrong_answer/sub/x.cpp" it tries "sub", then "wrong_answer".
  // The root is its own parent, so without the root_path test an absolute path with no match would
  // loop forever.
  for (; !folder.empty() && folder != folder.root_path(); folder = folder.parent_path()) {
    for (const auto& expecting : kExpectingFolders) {
      if (folder.filename() == expecting.folder) return expecting.verdict;
    }
  }
  return Verdict::AC;
}

std::optional<JudgedProgram> PrepareProgram(const std::string& path, const std::string& folder,
                                            std::string& why) {
  JudgedProgram program;
  program.path = path;
  program.expected = ExpectedVerdict(path);
  const std::string suffix = std::filesystem::path(path).extension().string();
  // The name is the same on each call, so two compiled programs need two folders.
  const std::string made = (std::filesystem::path(folder) / "program").string();
  std::vector<std::string> compile;
  if (suffix == ".cpp" || suffix == ".cc") {
    compile = {"g++", "-O2", "-std=gnu++17", "-o", made, path};
  } else if (suffix == ".c") {
    compile = {"gcc", "-O2", "-o", made, path, "-lm"};
  } else if (suffix == ".py") {
    program.argv = {"python3", std::filesystem::absolute(path).string()};
    return program;
  } else {
    // A bare "sol" becomes "./sol", a path to look at and not a word to search PATH for.
    const std::string found = FindOnPath(path.find('/') == std::string::npos ? "./" + path : path);
    if (found.empty()) {
      why = path + ": not an executable program";
      return std::nullopt;
    }
    program.argv = {std::filesystem::absolute(found).string()};
    return program;
  }
  const std::string compiler = FindOnPath(compile[0]);
  if (compiler.empty()) {
    why = path + ": " + compile[0] + " is not on PATH to compile it";
    return std::nullopt;
  }
  compile[0] = compiler;
  if (const int status = RunAndWait(compile); status != 0) {
    why = path + ": does not compile (" + compile[0] + " exit " + std::to_string(status) + ")";
    return std::nullopt;
  }
  program.argv = {made};
  return program;
}

}  // namespace quembly
