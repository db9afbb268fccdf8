#include "testset/TestSetFile.h"

#include <algorithm>
#include <vector>

#include "platform/FileRead.h"
#include "platform/SafeReplace.h"
#include "testfiles/FolderLocks.h"
#include "testset/CaseClasses.h"

namespace quembly {
namespace {

// Calls `take` with the three numbers of each case's line of `list`, until it returns true.
template <typename Take>
bool AnyCase(std::string_view list, const Take& take) {
  // A byte order mark, as some editors write one, is the file's start and no part of its line.
  std::size_t pos = list.rfind(kByteOrderMark, 0) == 0 ? kByteOrderMarkSize : 0;
  while (pos < list.size()) {
    std::size_t end = list.find('\n', pos);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = list.substr(pos, end - pos);
    pos = end + 1;
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t start = line.find_first_not_of(" \t\r", at);
      if (start == std::string_view::npos) break;
      if (line[start] == '#') break;
      const std::size_t stop = std::min(line.find_first_of(" \t\r", start), line.size());
      words.push_back(line.substr(start, stop - start));
      at = stop;
    }
    if (words.size() != 3) continue;
    const BoardReading read =
        CheckBoardInput(ReadNumber(std::string(words[0])), ReadNumber(std::string(words[1])),
                        ReadNumber(std::string(words[2])));
    if (!read.refusal && take(read.input)) return true;
  }
  return false;
}

}  // namespace

std::size_t CasesInList(std::string_view list) {
  std::size_t count = 0;
  AnyCase(list, [&](const BoardInput&) {
    ++count;
    // Returning false keeps the walk going to the last line.
    return false;
  });
  return count;
}

bool ListHolds(std::string_view list, const BoardInput& input) {
  return AnyCase(list, [&](const BoardInput& held) {
    return held.n == input.n && held.m == input.m && held.k == input.k;
  });
}

std::string CaseLine(const BoardInput& input) {
  std::string line = std::to_string(input.n) + ' ' + std::to_string(input.m) + ' ' +
                     std::to_string(input.k) + "  #";
  const char* between = " ";
  for (const std::string& name : ClassesOf(input)) {
    line += between + name;
    between = "; ";
  }
  return line + '\n';
}

std::string WithLine(std::string_view list, const std::string& line) {
  std::string text(list);
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + line;
}

std::size_t CasesInListFile(FileSystem& fs, const std::string& path) {
  return CasesInList(ReadPlainFileIfAny(fs, path, kMaxListFile).value_or(""));
}

ListAdd AddToListFile(FileSystem& fs, const std::string& path, const BoardInput& input) {
  // Read and replaced under the folder's lock, so that two windows adding at once each find the
  // other's case in the list, and neither is lost.
  const FolderLocks locks(fs, FoldersToLock(fs, {path}));
  const std::string list = ReadPlainFileIfAny(fs, path, kMaxListFile).value_or("");
  if (ListHolds(list, input)) return ListAdd::Held;
  const std::string longer = WithLine(list, CaseLine(input));
  if (longer.size() > kMaxListFile) return ListAdd::Full;
  ReplaceFile(fs, path, longer);
  return ListAdd::Added;
}

}  // namespace quembly
