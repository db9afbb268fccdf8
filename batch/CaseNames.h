// How the case files of a batch or a problem package are named: one rule for a case's number,
// and one table of the folders and names that each kind of case folder uses, from the plain
// qb.NN.in/qb.NN.out of earlier versions to the layouts of the judge systems.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NamedChoice.h"
#include "testfiles/CaseWriter.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// How a row numbers its cases.
enum class Numbering {
  Padded,     // from 1, padded with zeros to CaseNumberWidth of the count
  TwoDigits,  // from 1, at least two digits, as TPS and Polygon name tests ("07", "123")
  FromZero,   // from 0 and unpadded, as CMS reads them
};

// Where one kind of case folder puts a case's answer and input, and how it names them: the
// folder inside the batch's or package's folder ("" for that folder itself), then a prefix,
// the case's number and a suffix.
struct CaseNaming {
  const char* answerFolder;
  const char* answerPrefix;
  const char* answerSuffix;
  const char* inputFolder;
  const char* inputPrefix;
  const char* inputSuffix;
  Numbering numbering;
};

// The table: every case file of a batch is named by one of these rows, and a package's by these
// and the rows of its own (package/PackageLayout.h).
inline constexpr CaseNaming kPlainCases = {"", "qb.", ".out", "", "qb.", ".in", Numbering::Padded};
// Kattis problem packages, DOMjudge, BAPCtools: data/secret/NN.in, data/secret/NN.ans, ...
inline constexpr CaseNaming kKattisSecret = {"data/secret",    "", ".ans", "data/secret", "", ".in",
                                             Numbering::Padded};
// Polygon's tests, numbered as Polygon numbers them (tests/%02d, so tests/100 after tests/99),
// which CMS's polygon loader reads.
inline constexpr CaseNaming kPolygonTests = {
    "tests", "", ".a", "tests", "", "", Numbering::TwoDigits};
// CMS's Italian format: input/inputI.txt, output/outputI.txt, I from 0.
inline constexpr CaseNaming kCmsCases = {"output", "output",           ".txt", "input", "input",
                                         ".txt",   Numbering::FromZero};

// The width of a case's number in a folder of `count` cases: that of `count`, at least two
// digits, so that names sort in case order.
[[nodiscard]] std::size_t CaseNumberWidth(std::size_t count);

// The number in the names of case `index` (from 0) of `count` cases, as the naming numbers them.
[[nodiscard]] std::string CaseNumber(const CaseNaming& naming, std::size_t index,
                                     std::size_t count);

// The files inside `dir` of the case whose names carry `stem`: its number, and after it any tag
// that the caller adds ("07-5x9-merged").
[[nodiscard]] CasePaths CaseFilePaths(const CaseNaming& naming, const std::filesystem::path& dir,
                                      const std::string& stem);

// The folders inside `dir` that the naming's files go into, each once; none for `dir` itself.
[[nodiscard]] std::vector<std::filesystem::path> CaseFolders(const CaseNaming& naming,
                                                             const std::filesystem::path& dir);

// The layouts of quembly-gen --batch, each one row of the table.
enum class Layout {
  Plain,    // DIR/qb.NN.in, DIR/qb.NN.out
  Kattis,   // DIR/data/secret/NN.in, NN.ans: Kattis problem packages, DOMjudge, BAPCtools
  Polygon,  // DIR/tests/NN, NN.a
  Cms,      // DIR/input/inputI.txt, DIR/output/outputI.txt, I from 0: CMS's Italian format
};

// Each layout by its name, as --layout gives it.
inline constexpr NamedValue<Layout> kLayoutNames[] = {{"plain", Layout::Plain},
                                                      {"kattis", Layout::Kattis},
                                                      {"polygon", Layout::Polygon},
                                                      {"cms", Layout::Cms}};

// The row of the table that a layout names its cases by.
[[nodiscard]] const CaseNaming& NamingOf(Layout layout);

// The line ends of a layout's files unless chosen: CR LF for plain, as always; LF for the rest.
[[nodiscard]] LineEnd DefaultLineEnd(Layout layout);

}  // namespace quembly
