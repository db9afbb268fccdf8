// The record of the case files and wrong submissions Quembly made in a package (.quembly-made
// beside them), and what a rerun does with it: it removes those an earlier run made and this one
// does not, and nothing else. A line counts only where it names, plainly spelt, a file of Quembly's
// own form in one of the format's case folders; every other line is left alone and named.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "package/PackageLayout.h"
#include "platform/FileSystem.h"

namespace quembly {

// The record's name inside the package's folder.
constexpr char kMadeRecord[] = ".quembly-made";

// One of a format's case folders, relative to the package, and the names of Quembly's own case
// files in it: a prefix, a number of at least `digits` digits, and one of the suffixes.
struct CaseFolder {
  std::filesystem::path folder;
  std::string prefix;
  std::size_t digits;
  std::vector<std::string> suffixes;

  // Whether `name`, a bare file name, is of the form of Quembly's case files here.
  [[nodiscard]] bool Holds(const std::string& name) const;
};

// The folders of a format's cases; in icpc and kattis the cases' pictures are Quembly's own too,
// in tps the inputs' copies in gen/manual; and the folders of its wrong submissions and of its
// validator's and checker's tests.
[[nodiscard]] std::vector<CaseFolder> CaseFoldersOf(PackageFormat format);

// What a record says: the case files, relative to the package, and a note for each line it
// passed over ("p/.quembly-made:3: 'problem.yaml' is no case file of Quembly's: left alone").
struct MadeRecord {
  std::set<std::string> files;
  std::vector<std::string> passedOver;
};

// The record of the package at `dir` for `format`; nothing where there is none. Throws
// EInOutError where it cannot be read.
[[nodiscard]] std::optional<MadeRecord> ReadMadeRecord(FileSystem& fs,
                                                       const std::filesystem::path& dir,
                                                       PackageFormat format);

// Makes the record of the package at `dir` say that Quembly made `files`. Throws EInOutError.
void WriteMadeRecord(FileSystem& fs, const std::filesystem::path& dir,
                     const std::set<std::string>& files);

// Removes the files of `earlier` that `made` lacks, each still a plain file (a folder or a FIFO
// there is the setter's now); gives their paths. Throws EInOutError at one that cannot go.
std::vector<std::string> RemoveStaleCases(FileSystem& fs, const std::filesystem::path& dir,
                                          const std::set<std::string>& earlier,
                                          const std::set<std::string>& made);

// The plain files of Quembly's names in the case folders that `made` lacks, for a package with
// no record: they are left, and named. Throws EInOutError where a folder cannot be listed.
[[nodiscard]] std::vector<std::string> UnrecordedCases(FileSystem& fs,
                                                       const std::filesystem::path& dir,
                                                       PackageFormat format,
                                                       const std::set<std::string>& made);

}  // namespace quembly
