// The texts of a problem package that are not test data: each judge system's metadata, the
// statement draft, and where the validator, checker and solution sources go. Pure: it makes
// the texts, the package writer puts them in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quembly {

enum class PackageFormat { Icpc, Kattis, Cms, Tps, Polygon };

// The format called `name` ("icpc", "kattis", "cms", "tps", "polygon").
[[nodiscard]] std::optional<PackageFormat> PackageFormatNamed(std::string_view name);

// What the setter says of the problem; a licence or author not given is the format's default.
struct PackageMeta {
  std::string title = "Quembly";
  std::optional<std::string> license;
  std::optional<std::string> author;
};

// The licences that need no rights owner.
[[nodiscard]] bool LicenceNeedsOwner(std::string_view license);

// One file of the package beside the test data, its path inside the package.
struct PackageFile {
  std::string path;
  std::string bytes;
  bool setters = false;  // the setter edits it: written only where it is missing
};

// The package's files but the test data and the pictures: metadata, statement, sources. The
// sample pictures are named by SamplePicture; `secretCount` and `sampleCount` are the numbers
// of cases, which some metadata lists.
[[nodiscard]] std::vector<PackageFile> PackageTextFiles(PackageFormat format,
                                                        const PackageMeta& meta,
                                                        std::size_t sampleCount,
                                                        std::size_t secretCount);

// Where sample `index` (from 0) has its picture for the statement, inside the package; "" for a
// format whose statement is not a source of its own.
[[nodiscard]] std::string SamplePicture(PackageFormat format, std::size_t index);

// The statement's text of the task, in plain words, for a format that wants a finished file
// (CMS's PDF): the title, the marked place for the story, the input and the output.
[[nodiscard]] std::string PlainStatement(const PackageMeta& meta);

}  // namespace quembly
