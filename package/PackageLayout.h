// Where a judge system's package keeps its cases: the rows of the case table its samples and
// secret cases are named by, their numbers, and the samples' pictures for the statement.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "batch/CaseNames.h"
#include "platform/NamedChoice.h"

namespace quembly {

enum class PackageFormat { Icpc, Kattis, Cms, Tps, Polygon };

// Each format by its name, as --package gives it.
inline constexpr NamedValue<PackageFormat> kPackageFormatNames[] = {
    {"icpc", PackageFormat::Icpc},
    {"kattis", PackageFormat::Kattis},
    {"cms", PackageFormat::Cms},
    {"tps", PackageFormat::Tps},
    {"polygon", PackageFormat::Polygon}};

// The rows of the case table that only packages use. The samples of Kattis problem packages,
// DOMjudge and BAPCtools: data/sample/NN.in, data/sample/NN.ans.
inline constexpr CaseNaming kKattisSamples = {
    "data/sample", "", ".ans", "data/sample", "", ".in", Numbering::Padded};
// TPS: the samples are the tests of subtask 0, tests/0-01.in and 0-01.out, the secret cases
// those of subtask 1, as `tps gen` names them.
inline constexpr CaseNaming kTpsSamples = {
    "tests", "0-", ".out", "tests", "0-", ".in", Numbering::TwoDigits};
inline constexpr CaseNaming kTpsSecret = {
    "tests", "1-", ".out", "tests", "1-", ".in", Numbering::TwoDigits};

// How many cases of each kind a package holds.
struct PackageCounts {
  std::size_t samples = 0;
  std::size_t secret = 0;
};

// The row of the case table that names a format's samples, and its secret cases. Where both are
// the same row, the samples are the first cases of the one folder; where they are two rows of
// one folder (TPS's subtasks 0 and 1), each is numbered from the first.
[[nodiscard]] const CaseNaming& SampleNaming(PackageFormat format);
[[nodiscard]] const CaseNaming& SecretNaming(PackageFormat format);

// The number in the names of sample `index` (from 0), and of secret case `index`.
[[nodiscard]] std::string SampleNumber(PackageFormat format, std::size_t index,
                                       const PackageCounts& counts);
[[nodiscard]] std::string SecretNumber(PackageFormat format, std::size_t index,
                                       const PackageCounts& counts);

// Where sample `index` (from 0) of `samples` has its picture for the statement, inside the
// package, numbered as the samples' own folder numbers them; "" for a format whose statement is
// not a source of its own.
[[nodiscard]] std::string SamplePicture(PackageFormat format, std::size_t index,
                                        std::size_t samples);

// Where a format's package holds its statement as a PDF that Quembly makes, "" for none: CMS's
// statement; DOMjudge's for a kattis package (it reads no LaTeX); Polygon's own place for it,
// which CMS's polygon loader reads; where CMS's tps loader reads a TPS task's statement.
[[nodiscard]] const char* StatementPdf(PackageFormat format);

// The statement a setter edits in a format's package, inside it: CMS's is Markdown of Quembly's
// own, from which its PDF is made.
[[nodiscard]] const char* StatementSource(PackageFormat format);

// Where a format's package keeps its wrong submissions, inside it; "" for CMS, which has no place
// for them.
[[nodiscard]] const char* WrongSubmissionFolder(PackageFormat format);

// Where a TPS package made by an earlier Quembly kept a copy of each input for `tps gen`, which
// now runs the generator instead: the folder inside the package, whose recorded copies a rerun
// removes.
inline constexpr const char* kTpsManualFolder = "gen/manual";

}  // namespace quembly
