// The programs a setter judges: a source compiled as the Kattis judges compile it, or an
// executable as it is, and the verdict a judge's folder names expect of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/NamedChoice.h"

namespace quembly {

// The verdicts of a judged run, as the judges name them.
enum class Verdict { AC, WA, TLE, RTE, MLE, OLE };

// Each verdict by its name, in the order of the enum, which the summaries count them in.
inline constexpr NamedValue<Verdict> kVerdictNames[] = {
    {"AC", Verdict::AC},   {"WA", Verdict::WA},   {"TLE", Verdict::TLE},
    {"RTE", Verdict::RTE}, {"MLE", Verdict::MLE}, {"OLE", Verdict::OLE}};

// "AC", "WA", ...
[[nodiscard]] inline const char* VerdictName(Verdict verdict) {
  return kVerdictNames[static_cast<std::size_t>(verdict)].name.data();  // names are literals
}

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
