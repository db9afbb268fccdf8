// Fuzzing the batch-list reader: it never crashes; it reads the same cases and gives the same
// refusals whichever way the list is cut into pieces; and on lists of short lines it agrees with
// a plain reading that splits the whole text into lines and words.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchList.h"

namespace {

struct Reading {
  std::vector<quembly::BoardInput> cases;
  std::vector<std::string> refusals;  // the shown ones
  std::size_t refused = 0;            // all of them
};

Reading ReadInPieces(std::string_view text, std::size_t piece) {
  quembly::BatchListReader reader("-");
  Reading reading;
  for (std::size_t at = 0; at < text.size(); at += piece) {
    if (!reader.Feed(text.substr(at, piece))) break;
  }
  reader.Finish();
  for (const quembly::Refusal& refusal : reader.Refusals())
    reading.refusals.push_back(quembly::RefusalText(refusal));
  reading.refused = reader.RefusedLines();
  reading.cases = reader.Cases();
  return reading;
}

// Counts the refusal of one line, keeping the first kShownRefusals.
void Refuse(Reading& reading, std::string text) {
  if (reading.refusals.size() < quembly::kShownRefusals)
    reading.refusals.push_back(std::move(text));
  ++reading.refused;
}

// The list read whole: a byte order mark at its start dropped, lines, a CR before the line end
// dropped, words between blanks and tabs.
Reading ReadPlainly(std::string text) {
  Reading reading;
  if (text.rfind(quembly::kByteOrderMark, 0) == 0) text.erase(0, quembly::kByteOrderMarkSize);
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    std::size_t pos = 0;
    while ((pos = line.find_first_not_of(" \t", pos)) != std::string::npos) {
      // A word that starts with # behind the first begins a comment to the line's end.
      if (!words.empty() && words[0][0] != '#' && line[pos] == '#') break;
      const std::size_t end = line.find_first_of(" \t", pos);
      words.push_back(line.substr(pos, end - pos));
      pos = end;
    }
    if (words.empty() || words[0][0] == '#') continue;
    const std::string where = "-:" + std::to_string(number) + ": ";
    // Another language's comment, anywhere before a # one, is said to be one first.
    if (std::any_of(words.begin(), words.end(),
                    [](const std::string& word) { return word.rfind("//", 0) == 0; })) {
      Refuse(reading, where + "a comment starts with #, not //");
      continue;
    }
    // A word that is no number is refused before the count of the words.
    std::optional<std::string> notANumber;
    for (std::size_t i = 0; i < 3 && i < words.size() && !notANumber; ++i) {
      if (const quembly::Refusal refusal =
              quembly::RefuseNotANumber(quembly::kNumberFields[i], quembly::ReadNumber(words[i]))) {
        notANumber = where + quembly::RefusalText(refusal);
      }
    }
    if (notANumber) {
      Refuse(reading, *notANumber);
      continue;
    }
    if (words.size() != 3) {
      Refuse(reading,
             where + "expected three numbers N M K, found " + std::to_string(words.size()));
      continue;
    }
    const quembly::BoardReading read = quembly::ReadBoardInput(words[0], words[1], words[2]);
    if (read.refusal) {
      Refuse(reading, where + quembly::RefusalText(read.refusal));
      continue;
    }
    reading.cases.push_back(read.input);
  }
  return reading;
}

bool SameCases(const Reading& a, const Reading& b) {
  if (a.cases.size() != b.cases.size()) return false;
  for (std::size_t i = 0; i < a.cases.size(); ++i) {
    if (a.cases[i].n != b.cases[i].n || a.cases[i].m != b.cases[i].m ||
        a.cases[i].k != b.cases[i].k) {
      return false;
    }
  }
  return true;
}

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 17;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Reading whole = ReadInPieces(text, text.size() + 1);
  const Reading pieces = ReadInPieces(text, piece);
  if (whole.refusals != pieces.refusals || whole.refused != pieces.refused ||
      !SameCases(whole, pieces)) {
    Fail("the reading depends on how the list is cut");
  }
  // Words that keep all their zeros and lines far from any limit: the plain reading's ground.
  if (text.find("000") != std::string::npos || text.size() > 40) return 0;
  const Reading plain = ReadPlainly(text);
  if (plain.refused != whole.refused || !SameCases(plain, whole)) {
    Fail("the stream and the plain reading disagree");
  }
  if (plain.refusals != whole.refusals) Fail("the refusals differ");
  return 0;
}
