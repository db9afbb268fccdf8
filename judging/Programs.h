// The programs a setter judges: a source compiled as the Kattis judges compile it, or an
// executable as it is, and the verdict a judge's folder names expect of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quembly {

// The verdicts of a judged run, as the judges name them.
enum class Verdict { AC, WA, TLE, RTE, MLE, OLE };

// "AC", "WA", ...
[[nodiscard]] const char* VerdictName(Verdict verdict);

// A program ready to run: the command, and what its folder expects of it.
struct JudgedProgram {
  std::string path;               // as the setter named it
  std::vector<std::string> argv;  // the command that runs it
  // What its folder expects: the verdict, which a wrong program must get on at least one case
  // (AC: on every case).
  Verdict expected = Verdict::AC;
};

// The verdict that the nearest folder above `path` named accepted, wrong_answer,
// time_limit_exceeded or run_time_error expects of it; AC where none is.
[[nodiscard]] Verdict ExpectedVerdict(const std::string& path);

// `path` made ready in `folder`: a .cpp or .cc compiled by g++ -O2 -std=gnu++17, a .c by
// gcc -O2, a .py run by python3, anything else run as it is. The compiler's words go to standard
// error; none when it fails (then `why` says so).
[[nodiscard]] std::optional<JudgedProgram> PrepareProgram(const std::string& path,
                                                          const std::string& folder,
                                                          std::string& why);

}  // namespace quembly
