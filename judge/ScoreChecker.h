// The checkers that give a score on standard output and a message on standard error: CMS's
// comparators and TPS's checkers, both run as `checker INPUT ANSWER OUTPUT`. C++14, since the
// one-file checkers are made of it.
#pragma once

#include <string>

namespace quembly {

// What the judge reads on standard error: CMS the first line (the message); TPS the first line
// as the verdict ("Correct" or "Wrong Answer") and the second as the reason.
enum class ScoreProtocol { Cms, Tps };

// `text` in ASCII alone, every other byte as \xNN: CMS refuses a checker's message with any
// other character, and would fail the evaluation instead of scoring the answer 0.
[[nodiscard]] std::string AsciiOnly(const std::string& text);

// Judges the output named by argv[3] against the input argv[1] and the judge's answer argv[2],
// writing the score (1 or 0) and the message as `protocol` reads them; gives the exit status,
// 0 once judged and 1 when a file cannot be read.
int RunScoreChecker(int argc, char** argv, ScoreProtocol protocol);

}  // namespace quembly
