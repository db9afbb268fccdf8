/*
 * Writes the outcome of a stress search as text for the setter. A failure gives the case line and
 * verdict, both boards if they are small and the answer was wrong, then shell lines to repeat it.
 * A search without a failure carries its count of tried cases in `index`, which is set against
 * StressOrder to say how far it came.
 */
#include "judging/StressReport.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "partition/BuildPartition.h"
#include "testfiles/TestFileFormat.h"
#include "testset/TestSetFile.h"

namespace quembly {
namespace {

// Boards up to this size are shown side by side.
constexpr std::int32_t kShownRows = 12, kShownColumns = 16;

// Drops a carriage return at a line's end, which would spoil the columns. A final newline adds no
// empty line: "a\nb\n" gives two.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Quembly's board and the program's output, a line of each on every line.
std::string SideBySide(const BoardInput& input, const std::string& output) {
  const std::vector<std::string> ours =
      Lines(FormatAnswer(BuiltBoard(input.m, input.n, input.k), input.m, input.n, LineEnd::Lf));
  std::vector<std::string> theirs = Lines(output);
  // The program may have printed without end, so at most four lines beyond ours are kept, and 80
  // bytes of each below.
  if (theirs.size() > ours.size() + 4) theirs.resize(ours.size() + 4);
  // Starts at 9, the heading's own length, so that the unsigned `width - 9 + 4` below cannot wrap
  // round. Later padding is at least 4 as well, since the left column is a line of `ours` or
  // empty.
  std::size_t width = std::string("Quembly's").size();
  for (const std::string& line : ours)
    width = std::max(width, line.size());
  std::string text = "Quembly's" + std::string(width - 9 + 4, ' ') + "the program's\n";
  for (std::size_t i = 0; i < std::max(ours.size(), theirs.size()); ++i) {
    const std::string left = i < ours.size() ? ours[i] : "";
    const std::string right = i < theirs.size() ? theirs[i].substr(0, 80) : "";
    text += left + std::string(width - left.size() + 4, ' ') + right + '\n';
  }
  return text;
}

// The shell's lines that run `program` on case.in into case.out, as the judge made it ready.
std::vector<std::string> ShellCommands(const std::string& program) {
  // Must follow PrepareProgram's suffixes and compiler flags, or the setter would repeat the case
  // with another build. The stem drops the folder: "sub/a.cpp" is built as "a" in the current
  // folder and run as "./a".
  const std::filesystem::path path(program);
  const std::string suffix = path.extension().string();
  const std::string made = path.stem().string();
  if (suffix == ".cpp" || suffix == ".cc") {
    return {"g++ -O2 -std=gnu++17 -o " + made + " " + program,
            "./" + made + " < case.in > case.out"};
  }
  if (suffix == ".c") {
    return {"gcc -O2 -o " + made + " " + program + " -lm", "./" + made + " < case.in > case.out"};
  }
  if (suffix == ".py") return {"python3 " + program + " < case.in > case.out"};
  const std::string run = program.find('/') == std::string::npos ? "./" + program : program;
  return {run + " < case.in > case.out"};
}

}  // namespace

std::string StressReport(const StressFinding& finding, const std::string& program) {
  if (!finding.found) {
    const std::size_t fixed = StressOrder().size();
    std::string text = "no failing case in " + std::to_string(finding.index) + " cases tried";
    if (finding.index == 0) return text + "\n";
    if (finding.index <= fixed) {
      // A count of 10 looks up entry 9, which is why a count of zero has returned above.
      const BoardInput& last = StressOrder()[finding.index - 1];
      text += ": every limit of every board up to " + std::to_string(last.n) + " by " +
              std::to_string(last.m) + " (" + std::to_string(finding.index) + " of the " +
              std::to_string(fixed) + " cases of the fixed order)";
    } else {
      text += ": the whole fixed order (" + std::to_string(fixed) + " cases) and " +
              std::to_string(finding.index - fixed) + " drawn ones";
    }
    return text + "\n";
  }
  const BoardInput& c = finding.input;
  std::string text = CaseLine(c) + VerdictName(finding.result.verdict);
  if (!finding.result.why.empty()) text += ": " + finding.result.why;
  text += "\n";
  // With the other verdicts the output need not be a board at all, so it is not drawn.
  if (c.n <= kShownRows && c.m <= kShownColumns && finding.result.verdict == Verdict::WA)
    text += SideBySide(c, finding.output);
  // The doubled backslashes leave "\n" in the text for the shell's printf to turn into a newline.
  // Rows come before columns: 2 rows, 3 columns and limit 1 give '2 3\n1\n'.
  text += "shown again by:\n  printf '" + std::to_string(c.n) + " " + std::to_string(c.m) + "\\n" +
          std::to_string(c.k) + "\\n' > case.in\n";
  for (const std::string& line : ShellCommands(program))
    text += "  " + line + "\n";
  text += "  quembly-gen --check case.in case.out\n";
  return text;
}

}  // namespace quembly
