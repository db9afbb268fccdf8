/*
 * Turns a case's position into the number in its file names, and a naming row into paths and
 * folders. CaseNumber makes the stem, and CaseFilePaths wraps it in the row's folder, prefix and
 * suffix. The functions share no state and only compute names; they create no folder or file.
 */
#include "batch/CaseNames.h"

#include <algorithm>

namespace quembly {

std::size_t CaseNumberWidth(std::size_t count) {
  return std::max<std::size_t>(2, std::to_string(count).size());
}

std::string CaseNumber(const CaseNaming& naming, std::size_t index, std::size_t count) {
  if (naming.numbering == Numbering::FromZero) return std::to_string(index);
  const std::string number = std::to_string(index + 1);
  const std::size_t width = naming.numbering == Numbering::Padded ? CaseNumberWidth(count) : 2;
  // The sizes are unsigned, so the test comes before the subtraction: under TwoDigits, index 99
  // gives "100", and 2 - 3 would wrap to a huge length.
  return std::string(width > number.size() ? width - number.size() : 0, '0') + number;
}

CasePaths CaseFilePaths(const CaseNaming& naming, const std::filesystem::path& dir,
                        const std::string& stem) {
  const auto file = [&](const char* folder, const char* prefix, const char* suffix) {
    const std::string name = prefix + stem + suffix;
    return (*folder == '\0' ? dir / name : dir / folder / name).string();
  };
  // The picture's path stays empty, which BuildCase takes as no picture.
  return {file(naming.answerFolder, naming.answerPrefix, naming.answerSuffix),
          file(naming.inputFolder, naming.inputPrefix, naming.inputSuffix), ""};
}

std::vector<std::filesystem::path> CaseFolders(const CaseNaming& naming,
                                               const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> folders;
  // The inputs' folder first, as the judges list them.
  for (const char* folder : {naming.inputFolder, naming.answerFolder}) {
    if (*folder == '\0') continue;
    // With at most two folders, comparing with the first is enough to drop a duplicate, as when
    // Kattis keeps both files in data/secret.
    if (folders.empty() || folders.front() != dir / folder) folders.push_back(dir / folder);
  }
  return folders;
}

const CaseNaming& NamingOf(Layout layout) {
  switch (layout) {
    case Layout::Kattis:
      return kKattisSecret;
    case Layout::Polygon:
      return kPolygonTests;
    case Layout::Cms:
      return kCmsCases;
    case Layout::Plain:
      break;
  }
  return kPlainCases;
}

LineEnd DefaultLineEnd(Layout layout) {
  return layout == Layout::Plain ? LineEnd::CrLf : LineEnd::Lf;
}

}  // namespace quembly
