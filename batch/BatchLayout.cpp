/*
 * Builds the file and folder names of each batch layout out of strings and paths. CaseNumber
 * decides the padding, and BatchCasePaths puts that text into the names unchanged. LayoutFolders
 * must list the same folders that BatchCasePaths uses, so the two change together.
 */
#include "batch/BatchLayout.h"

#include <algorithm>

namespace quembly {

std::optional<Layout> LayoutNamed(std::string_view name) {
  if (name == "plain") return Layout::Plain;
  if (name == "kattis") return Layout::Kattis;
  if (name == "polygon") return Layout::Polygon;
  if (name == "cms") return Layout::Cms;
  return std::nullopt;
}

LineEnd DefaultLineEnd(Layout layout) {
  return layout == Layout::Plain ? LineEnd::CrLf : LineEnd::Lf;
}

std::string CaseNumber(Layout layout, std::size_t index, std::size_t count) {
  if (layout == Layout::Cms) return std::to_string(index);
  const std::string number = std::to_string(index + 1);
  const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
  // Index 8 of 10 has width 2, so "9" gains one zero; index 0 of 9702 has width 4 and gives
  // "0001". The comparison keeps the unsigned subtraction from wrapping when the number is already
  // wider.
  return std::string(width > number.size() ? width - number.size() : 0, '0') + number;
}

CasePaths BatchCasePaths(Layout layout, const std::filesystem::path& dir,
                         const std::string& number) {
  switch (layout) {
    case Layout::Plain:
      return CasePathsIn(dir, "qb." + number);
    case Layout::Kattis:
      // The answer comes before the input here, following the member order of CasePaths.
      return {(dir / "data" / "secret" / (number + ".ans")).string(),
              (dir / "data" / "secret" / (number + ".in")).string(), ""};
    case Layout::Polygon:
      return {(dir / "tests" / (number + ".a")).string(), (dir / "tests" / number).string(), ""};
    case Layout::Cms:
      return {(dir / "output" / ("output" + number + ".txt")).string(),
              (dir / "input" / ("input" + number + ".txt")).string(), ""};
  }
  return {};
}

std::vector<std::filesystem::path> LayoutFolders(Layout layout, const std::filesystem::path& dir) {
  switch (layout) {
    case Layout::Plain:
      return {};
    case Layout::Kattis:
      return {dir / "data" / "secret"};
    case Layout::Polygon:
      return {dir / "tests"};
    case Layout::Cms:
      return {dir / "input", dir / "output"};
  }
  return {};
}

}  // namespace quembly
