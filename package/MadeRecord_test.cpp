#include "package/MadeRecord.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace quembly {
namespace {

// Whether `path`, relative to a package of `format`, is of the form of Quembly's case files.
bool IsQuemblysCase(PackageFormat format, const std::string& path) {
  const std::filesystem::path file(path);
  for (const CaseFolder& cases : CaseFoldersOf(format)) {
    if (file.parent_path() == cases.folder && cases.Holds(file.filename().string())) return true;
  }
  return false;
}

// The names of Quembly's case files in each format's case folders, and names much like them
// that are the setter's: another prefix, too few digits, another suffix or more after it.
TEST(MadeRecordTest, QuemblysCaseNamesAreKnownInEachFormatsFolders) {
  const struct {
    PackageFormat format;
    const char* path;
    bool quemblys;
  } cases[] = {
      {PackageFormat::Kattis, "data/secret/07-5x9-exchanged-merged.ans", true},
      {PackageFormat::Kattis, "data/secret/07.svg", true},
      {PackageFormat::Kattis, "data/sample/01.in", true},
      {PackageFormat::Kattis, "data/secret/7.in", false},
      {PackageFormat::Kattis, "data/secret/07.in.bak", false},
      {PackageFormat::Kattis, "data/secret/07.txt", false},
      {PackageFormat::Kattis, "data/secret/x07.in", false},
      {PackageFormat::Kattis, "data/07.in", false},
      {PackageFormat::Icpc, "data/secret/120-2-rows-above-max.in", true},
      {PackageFormat::Tps, "tests/1-05.out", true},
      {PackageFormat::Tps, "tests/0-01.in", true},
      {PackageFormat::Tps, "gen/manual/1-05.in", true},
      {PackageFormat::Tps, "tests/2-05.in", false},
      {PackageFormat::Tps, "tests/1-05.png", false},
      {PackageFormat::Cms, "input/input0.txt", true},
      {PackageFormat::Cms, "output/output12.txt", true},
      {PackageFormat::Cms, "input/extra3.txt", false},
      {PackageFormat::Cms, "input/output3.txt", false},
      {PackageFormat::Cms, "gen/manual/input0.txt", false},
      {PackageFormat::Polygon, "tests/07", true},
      {PackageFormat::Polygon, "tests/07.a", true},
      {PackageFormat::Polygon, "tests/07.b", false},
      {PackageFormat::Polygon, "tests/7", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsQuemblysCase(c.format, c.path), c.quemblys);
  }
}

}  // namespace
}  // namespace quembly
