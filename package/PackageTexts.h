// The texts of a problem package that are not test data: each judge system's metadata, the
// statement draft, and where the validator, checker and solution sources go; and a setter's
// kept file brought up to date. Pure: it makes and edits the texts (a new problem's uuid is
// handed in), the package writer puts them in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/PackageLayout.h"
#include "run/BoardInput.h"

namespace quembly {

// What the setter says of the problem; a licence or author not given is the format's default.
struct PackageMeta {
  std::string title = "Quembly";
  bool titleGiven = false;  // --title was given, so a kept metadata file takes it too
  std::optional<std::string> license;
  std::optional<std::string> author;
  std::string uuid;  // problem.yaml's uuid (icpc) where it is first made; the writer draws one
  double timeLimit = 1.0;         // seconds of CPU time a run may take
  std::size_t memoryLimit = 256;  // megabytes a run may take
  bool limitsGiven = false;       // --time-limit or --memory-limit given: kept files take them too
  bool wrongSubmissions = true;   // the package holds Quembly's wrong submissions
};

// A time limit as the metadata write it: "1.0", "2.5", "0.25".
[[nodiscard]] std::string SecondsText(double seconds);

// One line of a kept metadata file that an option given on this run sets: the line starting
// with `prefix` becomes `line`; where there is none, `line` goes after the line `parent` (a
// YAML key it belongs to), or with `parent` at the end where that is missing too.
struct MetaLine {
  std::string file;
  std::string prefix;
  std::string line;
  std::string parent;
};

// The metadata lines that the options given in `meta` set in each format's kept files: the
// title, the author and the licence with its rights owner.
[[nodiscard]] std::vector<MetaLine> GivenMetaLines(PackageFormat format, const PackageMeta& meta);

// `text`, a kept metadata file, with `lines` (those of its own file) set.
[[nodiscard]] std::string WithMetaLines(std::string text, const std::vector<MetaLine>& lines);

// The licences that the problem formats know (Kattis problemtools and the ICPC format alike).
inline constexpr const char* kLicences[] = {"unknown",  "public domain", "cc0",       "cc by",
                                            "cc by-sa", "educational",   "permission"};

// Whether `license` is one of kLicences.
[[nodiscard]] bool IsKnownLicence(std::string_view license);

// Whether the licence `license` needs a rights owner: every licence but unknown and public domain.
[[nodiscard]] bool LicenceNeedsOwner(std::string_view license);

// Why `text` cannot be a title or an author in every format's metadata (YAML, JSON, XML), or ""
// when it can, such as "holds U+0085, which the metadata cannot carry": it must be valid UTF-8 with
// no control character (C0, DEL, C1: YAML turns a NEL into a space and refuses the others), no line
// or paragraph separator, no noncharacter U+FFFE or U+FFFF.
[[nodiscard]] std::string MetaTextFault(std::string_view text);

// One file of the package beside the test data, its path inside the package.
struct PackageFile {
  std::string path;
  std::string bytes;
  bool setters = false;  // the setter edits it: written only where it is missing
};

// A setter's file that already exists (`old`) as the package's `file` brings it up to date: the
// setter's words kept, only what follows the package's cases changed (CMS's count of cases and its
// public ones; Polygon's tests, with the title unless `titleGiven` and the short name kept; a
// statement's parts of Quembly's, the title only with `titleGiven` and the limits only with
// `limitsGiven`; TPS's list of Quembly's wrong submissions).
[[nodiscard]] std::string UpdatedSettersFile(const PackageFile& file, const std::string& old,
                                             bool titleGiven, bool limitsGiven = false);

// A statement the setter edits (`old`) with Quembly's parts of `fresh` written anew: each part
// between the lines of its markers "quembly begin: NAME" and "quembly end: NAME" (in a LaTeX
// or HTML comment), where both have the markers, but for the parts named in `kept`; every
// byte outside them is the setter's and stays.
[[nodiscard]] std::string WithQuemblyParts(std::string old, const std::string& fresh,
                                           const std::vector<std::string>& kept);

// The package's files but the test data and the pictures: metadata, statement, sources. The
// sample pictures are named by SamplePicture; `counts` are the numbers of cases, which some
// metadata and the statements list; `cases`, the samples then the secret cases, are what the
// lists that run the generator for each case name (CMS's gen/GEN, TPS's gen/data, Polygon's
// tests), each a copy of its file where they are not given.
[[nodiscard]] std::vector<PackageFile> PackageTextFiles(PackageFormat format,
                                                        const PackageMeta& meta,
                                                        const PackageCounts& counts,
                                                        const std::vector<BoardInput>& cases = {});

// What a secret case is, as a judge's description of it: its class of plan and limit, "5x9
// corner exchanged, merge step".
[[nodiscard]] std::string ClassDescription(const BoardInput& input);

// The file of a secret case's own settings in an icpc package (NAME.yaml): its description.
[[nodiscard]] std::string CaseYaml(const BoardInput& input);

// A case of a package by its name, for a list of cases that names them all.
struct NamedCase {
  bool sample = false;
  std::string name;  // the file's name without its suffix: "01", "07-5x9-merged"
  BoardInput input;
};

// BAPCtools' generators/generators.yaml for an icpc package: the generator run for each of
// `cases` (a secret case with its class as its description), a case drawn by BAPCtools' seed
// for `bt fuzz`, and the validator's and checker's tests with their files, so that `bt generate`
// makes the same data and moves none of it away.
[[nodiscard]] std::string BapcGenerators(const std::vector<NamedCase>& cases);

// The statement's text of the task, in plain words, for a format that wants a finished file
// (CMS's PDF): the title, the marked place for the story, the input and the output.
[[nodiscard]] std::string PlainStatement(const PackageMeta& meta);

}  // namespace quembly
