/*
 * Decides which files of a package a rerun may delete. CaseFoldersOf turns a format into folders
 * with name patterns, and ReadMadeRecord admits a recorded line only if it fits one of them.
 * RemoveStaleCases checks no names itself, so its `earlier` should be a set that ReadMadeRecord
 * gave. The old record must be read before WriteMadeRecord, which replaces the whole text.
 * UnrecordedCases applies the same patterns to what is on disk, but only reports.
 */
#include "package/MadeRecord.h"

#include <string_view>

#include "platform/FileRead.h"
#include "platform/InOutError.h"
#include "platform/Quote.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

namespace stdfs = std::filesystem;

// The most bytes of a record that a run reads.
constexpr std::size_t kMaxRecord = std::size_t{16} << 20;

// Whether the entry at `path` is a plain file, or a link to one.
bool IsPlainFile(FileSystem& fs, const std::string& path, FileKind kind) {
  // A link is judged by the file it leads to; if that cannot be found or its status read, the
  // entry does not count as plain.
  if (kind != FileKind::Symlink) return kind == FileKind::Regular;
  std::string file;
  FileStatus status;
  return FindReplacedFile(fs, path, file) == 0 && fs.Stat(file, status) == 0 &&
         status.kind == FileKind::Regular;
}

// Why the record's line `line` names no case file of Quembly's, or "" where it does. Only the
// one plain spelling of a path counts, so that no other spelling of a case this run makes
// ("data/secret/./01.in", a NUL after the name) can have it removed.
std::string WhyNotACase(const std::string& line, const std::vector<CaseFolder>& folders) {
  const stdfs::path path(line);
  // Normalising takes out inner dots, so "data/x/../secret/01.in" no longer equals its line and is
  // refused. A leading ".." survives normalising, as in "../01.in", and so has a test of its own.
  if (line.find('\0') != std::string::npos || path.is_absolute() ||
      path.lexically_normal().generic_string() != line || line.rfind("..", 0) == 0) {
    return "is not a plain path inside the package";
  }
  for (const CaseFolder& cases : folders) {
    // The parent must be the case folder itself; a file in a folder below it does not count.
    if (path.parent_path() == cases.folder && cases.Holds(path.filename().string())) return "";
  }
  return "is no case file of Quembly's";
}

}  // namespace

// Reads the name from left to right, with `end` marking how far it has matched. For
// "07-5x9-exchanged-merged.ans" with no prefix and two digits, `end` goes past "07", then past the
// class to the dot, and ".ans" must be all that is left.
bool CaseFolder::Holds(const std::string& name) const {
  const std::size_t start = prefix.size();
  if (name.compare(0, start, prefix) != 0) return false;
  std::size_t end = start;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9')
    ++end;
  // `digits` is a minimum: with 2, "120" passes and "7" does not.
  if (end - start < digits) return false;
  // The class's name that a secret case of icpc and kattis carries: "-5x9-exchanged-merged".
  if (end < name.size() && name[end] == '-') {
    // Stops at the dot that begins a suffix. The wrong submissions, such as
    // "01-three-rows-one-block-too-few.cpp", get through by this step too.
    while (end < name.size() && ((name[end] >= 'a' && name[end] <= 'z') ||
                                 (name[end] >= '0' && name[end] <= '9') || name[end] == '-'))
      ++end;
  }
  for (const std::string& suffix : suffixes) {
    // Compares the whole rest of the name, so "07.in.bak" does not pass for ".in". An empty suffix
    // fits only where nothing is left.
    if (name.compare(end, std::string::npos, suffix) == 0) return true;
  }
  return false;
}

std::vector<CaseFolder> CaseFoldersOf(PackageFormat format) {
  const bool pictures = format == PackageFormat::Icpc || format == PackageFormat::Kattis;
  std::vector<const CaseNaming*> namings = {&SampleNaming(format)};
  // The same object means that samples and secret cases share one naming; going through it twice
  // would list its suffixes twice.
  if (&SecretNaming(format) != namings.front()) namings.push_back(&SecretNaming(format));
  std::vector<CaseFolder> folders;
  for (const CaseNaming* naming : namings) {
    // Numbers from zero may have one digit, as in "input0.txt"; the others have two or more.
    const std::size_t digits = naming->numbering == Numbering::FromZero ? 1 : 2;
    const auto add = [&](const stdfs::path& folder, const char* prefix, const char* suffix) {
      // A second suffix for the same folder and prefix joins the entry already there. Two entries
      // would both hold the picture suffixes, and UnrecordedCases would name one picture twice.
      for (CaseFolder& known : folders) {
        if (known.folder == folder && known.prefix == prefix) {
          known.suffixes.push_back(suffix);
          return;
        }
      }
      folders.push_back({folder, prefix, digits, {suffix}});
      if (pictures)
        folders.back().suffixes.insert(folders.back().suffixes.end(), {".png", ".svg", ".pdf"});
    };
    add(naming->inputFolder, naming->inputPrefix, naming->inputSuffix);
    add(naming->answerFolder, naming->answerPrefix, naming->answerSuffix);
    // An icpc secret case's settings, its description.
    if (format == PackageFormat::Icpc && naming == &SecretNaming(format))
      add(naming->inputFolder, naming->inputPrefix, ".yaml");
    if (format == PackageFormat::Tps)
      add(kTpsManualFolder, naming->inputPrefix, naming->inputSuffix);
  }
  // The samples' pictures for the statement: "statement/sample-01.png".
  if (const std::string picture = SamplePicture(format, 0, 1); !picture.empty())
    folders.push_back({stdfs::path(picture).parent_path(), "sample-", 2, {".png"}});
  // The wrong submissions: "01-three-rows-one-block-too-few.cpp".
  if (const std::string wrong = WrongSubmissionFolder(format); !wrong.empty())
    folders.push_back({wrong, "", 2, {".cpp"}});
  // The validator's and the checker's tests: "data/invalid_input/01-sign.in", Polygon's
  // "files/tests/checker-tests/01.o".
  if (format == PackageFormat::Icpc) {
    folders.push_back({"data/invalid_input", "", 2, {".in"}});
    for (const char* folder : {"data/invalid_output", "data/valid_output"})
      folders.push_back({folder, "", 2, {".in", ".ans", ".out"}});
  } else if (format == PackageFormat::Polygon) {
    // The empty suffix stands for files named by their number alone, such as "01".
    folders.push_back({"files/tests/validator-tests", "", 2, {""}});
    folders.push_back({"files/tests/checker-tests", "", 2, {"", ".o", ".a"}});
  }
  return folders;
}

std::optional<MadeRecord> ReadMadeRecord(FileSystem& fs, const stdfs::path& dir,
                                         PackageFormat format) {
  const std::string path = (dir / kMadeRecord).string();
  const std::optional<std::string> text = ReadPlainFileIfAny(fs, path, kMaxRecord);
  if (!text) return std::nullopt;
  const std::vector<CaseFolder> folders = CaseFoldersOf(format);
  MadeRecord record;
  std::size_t start = 0, number = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    // A last line without a newline still counts; `start` then lands past the end and the loop
    // stops.
    if (end == std::string::npos) end = text->size();
    const std::string line = text->substr(start, end - start);
    start = end + 1;
    // Counts comments and blank lines too, so that the number in a note is the line an editor
    // shows.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::string why = WhyNotACase(line, folders);
    if (why.empty()) {
      record.files.insert(line);
    } else {
      record.passedOver.push_back(path + ":" + std::to_string(number) + ": " + Quoted(line) + " " +
                                  why + ": left alone");
    }
  }
  return record;
}

// The set is sorted, so the same files give the same text. ReadMadeRecord skips the heading for
// its '#'; a file name that began with '#' or held a newline would not read back.
void WriteMadeRecord(FileSystem& fs, const stdfs::path& dir, const std::set<std::string>& files) {
  std::string text =
      "# The case files that Quembly made in this package: its next run removes those it no\n"
      "# longer makes, and no other file.\n";
  for (const std::string& file : files)
    text += file + "\n";
  ReplaceFile(fs, (dir / kMadeRecord).string(), text);
}

std::vector<std::string> RemoveStaleCases(FileSystem& fs, const stdfs::path& dir,
                                          const std::set<std::string>& earlier,
                                          const std::set<std::string>& made) {
  std::vector<std::string> removed;
  for (const std::string& file : earlier) {
    // Compares spellings, not files, so both sets must write a path in the same way, relative to
    // the package.
    if (made.count(file) != 0) continue;
    const std::string path = (dir / file).string();
    FileStatus status;
    // A file that is already gone, or has become something else, is passed over without an error.
    if (fs.Stat(path, status) != 0 || !IsPlainFile(fs, path, status.kind)) continue;
    const int code = fs.Remove(path);
    // The first failure ends the loop; files removed before it stay removed, and their paths are
    // not returned.
    if (code != 0) throw EInOutError(path, code);
    removed.push_back(path);
  }
  return removed;
}

std::vector<std::string> UnrecordedCases(FileSystem& fs, const stdfs::path& dir,
                                         PackageFormat format, const std::set<std::string>& made) {
  std::vector<std::string> left;
  for (const CaseFolder& cases : CaseFoldersOf(format)) {
    const stdfs::path folder = dir / cases.folder;
    std::vector<FolderEntry> entries;
    const int listed = fs.ListFolder(folder.string(), entries);
    if (listed != 0) throw EInOutError(folder.string(), listed);
    for (const FolderEntry& entry : entries) {
      // The names in `made` are relative to the package, so the key is built from `cases.folder`
      // and not from `folder`, which has `dir` in front.
      if (!cases.Holds(entry.name) || made.count((cases.folder / entry.name).string()) != 0) {
        continue;
      }
      const stdfs::path path = folder / entry.name;
      if (IsPlainFile(fs, path.string(), entry.kind)) left.push_back(path.string());
    }
  }
  return left;
}

}  // namespace quembly
