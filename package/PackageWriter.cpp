#include "package/PackageWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#include "batch/BuildCase.h"
#include "partition/BoardClass.h"
#include "picturemodule/PictureModule.h"
#include "platform/FileRead.h"
#include "platform/InOutError.h"
#include "platform/RunProgram.h"
#include "platform/SafeReplace.h"
#include "testfiles/CaseWriter.h"
#include "testset/CaseClasses.h"

namespace quembly {
namespace {

namespace stdfs = std::filesystem;

// Where a format puts sample or secret case `index`; a secret case of icpc and kattis also says
// its class in its name.
CasePaths PackageCase(PackageFormat format, const stdfs::path& dir, bool sample, std::size_t index,
                      const PackageCounts& counts, const BoardInput& input) {
  if (sample) return CaseFilePaths(SampleNaming(format), dir, SampleNumber(format, index, counts));
  std::string stem = SecretNumber(format, index, counts);
  if (format == PackageFormat::Icpc || format == PackageFormat::Kattis) {
    stem.append("-").append(ClassSlug(ClassOfBoard(input.m, input.n, input.k)));
  }
  return CaseFilePaths(SecretNaming(format), dir, stem);
}

// A folder of a format's cases, with the names of Quembly's own case files in it: a prefix, a
// number of at least `digits` digits, and one of the suffixes.
struct CaseFolder {
  stdfs::path folder;
  std::string prefix;
  std::size_t digits;
  std::vector<std::string> suffixes;

  [[nodiscard]] bool Holds(const std::string& name) const {
    const std::size_t start = prefix.size();
    if (name.compare(0, start, prefix) != 0) return false;
    std::size_t end = start;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9')
      ++end;
    if (end - start < digits) return false;
    // The class's name that a secret case of icpc and kattis carries: "-5x9-exchanged-merge".
    if (end < name.size() && name[end] == '-') {
      while (end < name.size() && ((name[end] >= 'a' && name[end] <= 'z') ||
                                   (name[end] >= '0' && name[end] <= '9') || name[end] == '-'))
        ++end;
    }
    for (const std::string& suffix : suffixes) {
      if (name.compare(end, std::string::npos, suffix) == 0) return true;
    }
    return false;
  }
};

// The folders of a format's cases, from the rows of the case table that name them; in icpc and
// kattis the cases' pictures are Quembly's own too, in tps the inputs' copies in gen/manual.
std::vector<CaseFolder> CaseFoldersOf(PackageFormat format, const stdfs::path& dir) {
  const bool pictures = format == PackageFormat::Icpc || format == PackageFormat::Kattis;
  std::vector<const CaseNaming*> namings = {&SampleNaming(format)};
  if (&SecretNaming(format) != namings.front()) namings.push_back(&SecretNaming(format));
  std::vector<CaseFolder> folders;
  for (const CaseNaming* naming : namings) {
    const std::size_t digits = naming->numbering == Numbering::FromZero ? 1 : 2;
    const auto add = [&](const stdfs::path& folder, const char* prefix, const char* suffix) {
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
    add(dir / naming->inputFolder, naming->inputPrefix, naming->inputSuffix);
    add(dir / naming->answerFolder, naming->answerPrefix, naming->answerSuffix);
    if (format == PackageFormat::Tps)
      add(dir / kTpsManualFolder, naming->inputPrefix, naming->inputSuffix);
  }
  return folders;
}

// Whether the entry at `path` is a plain file, or a link to one.
bool IsPlainFile(FileSystem& fs, const std::string& path, FileKind kind) {
  if (kind != FileKind::Symlink) return kind == FileKind::Regular;
  std::string file;
  FileStatus status;
  return FindReplacedFile(fs, path, file) == 0 && fs.Stat(file, status) == 0 &&
         status.kind == FileKind::Regular;
}

// The most bytes of a setter's metadata file, or of the record, that a run reads.
constexpr std::size_t kMaxSettersFile = std::size_t{16} << 20;

bool Exists(FileSystem& fs, const std::string& path) {
  FileStatus status;
  return fs.Stat(path, status) == 0 && status.Exists();
}

// The files, relative to the package's folder, that the record says earlier runs made; nothing
// where there is no record. A line that would leave the folder is not Quembly's and is passed
// over.
std::optional<std::set<std::string>> ReadMadeRecord(FileSystem& fs, const stdfs::path& dir) {
  const std::string path = (dir / kMadeRecord).string();
  std::set<std::string> made;
  if (!Exists(fs, path)) return std::nullopt;
  const std::string text = ReadPlainFileIfAny(fs, path, kMaxSettersFile).value_or("");
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const stdfs::path relative(line);
    if (relative.is_absolute() || relative.lexically_normal().string().rfind("..", 0) == 0)
      continue;
    made.insert(line);
  }
  return made;
}

void WriteMadeRecord(FileSystem& fs, const stdfs::path& dir, const std::set<std::string>& made) {
  std::string text =
      "# The case files that Quembly made in this package: its next run removes those it no\n"
      "# longer makes, and no other file.\n";
  for (const std::string& file : made)
    text += file + "\n";
  ReplaceFile(fs, (dir / kMadeRecord).string(), text);
}

// Removes the files that an earlier run made and this one did not: the cases of a longer earlier
// list. A name that is no longer a plain file (a folder, a FIFO) is the setter's now, and stays.
std::vector<std::string> RemoveStaleCases(const stdfs::path& dir,
                                          const std::set<std::string>& earlier,
                                          const std::set<std::string>& made, FileSystem& fs) {
  std::vector<std::string> removed;
  for (const std::string& file : earlier) {
    if (made.count(file) != 0) continue;
    const std::string path = (dir / file).string();
    FileStatus status;
    if (fs.Stat(path, status) != 0 || !IsPlainFile(fs, path, status.kind)) continue;
    const int code = fs.Remove(path);
    if (code != 0) throw EInOutError(path, code);
    removed.push_back(path);
  }
  return removed;
}

// Where there is no record yet (a package made before Quembly kept one): the files of Quembly's
// names in the case folders that this run did not make. They are left, and named, since no
// record says that Quembly made them.
std::vector<std::string> UnrecordedCases(PackageFormat format, const stdfs::path& dir,
                                         const std::set<std::string>& made, FileSystem& fs) {
  std::vector<std::string> left;
  for (const CaseFolder& cases : CaseFoldersOf(format, dir)) {
    std::vector<FolderEntry> entries;
    const int listed = fs.ListFolder(cases.folder.string(), entries);
    if (listed != 0) throw EInOutError(cases.folder.string(), listed);
    for (const FolderEntry& entry : entries) {
      const stdfs::path path = cases.folder / entry.name;
      if (!cases.Holds(entry.name) || made.count(path.lexically_relative(dir).string()) != 0) {
        continue;
      }
      if (IsPlainFile(fs, path.string(), entry.kind)) left.push_back(path.string());
    }
  }
  return left;
}

// The exclusive lock of the package's folder, held for a whole run.
class PackageLock {
 public:
  PackageLock(FileSystem& fs, const std::string& dir) : fs_(fs) {
    if (const int code = fs_.LockFolder(dir, true, fd_); code != 0) throw EInOutError(dir, code);
  }
  ~PackageLock() { fs_.Close(fd_); }
  PackageLock(const PackageLock&) = delete;
  PackageLock& operator=(const PackageLock&) = delete;

 private:
  FileSystem& fs_;
  int fd_ = -1;
};

// A setter's file that already exists keeps their words; only what follows the package's cases
// is brought up to date: CMS's count of cases and its public ones, Polygon's tests with the
// title (unless --title is given) and the short name kept.
std::string UpdatedSettersFile(const PackageFile& file, const std::string& old, bool titleGiven) {
  // From `start` to the end of its line (the line end that `start` may open not counted), or,
  // with `close`, to the first `close` after it, which it takes.
  const auto line = [](const std::string& text, const std::string& start,
                       char close = '\n') -> std::string {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return "";
    const std::size_t end = text.find(close, at + 1);
    if (end == std::string::npos) return text.substr(at);
    return text.substr(at, end - at + (close == '\n' ? 0 : 1));
  };
  if (file.path == "task.yaml") {
    std::string updated = old;
    for (const char* key : {"\nn_input:", "\npublic_testcases:"}) {
      const std::string before = line(updated, key), after = line(file.bytes, key);
      if (!before.empty() && !after.empty())
        updated.replace(updated.find(before), before.size(), after);
    }
    return updated;
  }
  if (file.path == "problem.xml") {
    std::string updated = file.bytes;
    std::vector<const char*> kept = {"<problem short-name="};
    if (!titleGiven) kept.push_back("<name language=\"english\"");
    // Each kept element by its tag alone, so that a problem.xml on one line stays one.
    for (const char* start : kept) {
      const std::string before = line(old, start, '>'), fresh = line(updated, start, '>');
      if (!before.empty() && !fresh.empty())
        updated.replace(updated.find(fresh), fresh.size(), before);
    }
    return updated;
  }
  return old;
}

// Every folder of the package first, so that a package is whole or says which folder it could
// not make.
void MakePackageFolders(const PackageRequest& request, const std::vector<PackageFile>& files,
                        FileSystem& fs) {
  const stdfs::path dir(request.dir);
  std::set<std::string> folders;
  for (const PackageFile& file : files)
    folders.insert((dir / file.path).parent_path().string());
  for (const CaseFolder& cases : CaseFoldersOf(request.format, dir))
    folders.insert(cases.folder.string());
  for (std::size_t i = 0; i < request.samples.size(); ++i) {
    const std::string picture = SamplePicture(request.format, i, request.samples.size());
    if (!picture.empty()) folders.insert((dir / picture).parent_path().string());
  }
  for (const std::string& folder : folders)
    MakeFolders(fs, folder);
}

// TPS's `tps gen` makes the tests anew from the inputs in gen/manual that gen/data names: a
// copy of each input there under the test's own name, where the format is tps. Gives the file
// written, if any.
std::optional<std::string> WriteTpsManualInput(PackageFormat format, const stdfs::path& dir,
                                               const CasePaths& paths, const CaseFiles& files,
                                               FileSystem& fs) {
  if (format != PackageFormat::Tps) return std::nullopt;
  const std::string copy = (dir / kTpsManualFolder / stdfs::path(paths.input).filename()).string();
  ReplaceFile(fs, copy, files.input);
  return copy;
}

// How a sample's picture is drawn for the statement: outlined and in the pieces' colours, so
// that a board of few pieces reads as a board; the numbers as the setter asks.
PictureOptions SampleLook(const PackageRequest& request) {
  PictureOptions look = request.pictureOptions;
  look.colours = true;
  look.outline = true;
  return look;
}

// Where this run makes the format's finished statement: its PDF's path, "" where the format has
// none or the package keeps one already.
std::string StatementPdfToMake(const PackageRequest& request, FileSystem& fs) {
  const std::string pdf = StatementPdf(request.format);
  if (pdf.empty()) return "";
  const std::string path = (stdfs::path(request.dir) / pdf).string();
  return Exists(fs, path) ? "" : path;
}

// What writing the cases made: the files, each case's name and input (for BAPCtools'
// generators.yaml), and the samples as a finished statement shows them.
struct WrittenCases {
  std::set<std::string> files;
  std::vector<NamedCase> named;
  std::vector<StatementSample> samples;
};

// Every case file the package writes: each case's answer, input and sample picture, the samples
// first, and for tps each input's copy in gen/manual, as a case of that file alone.
std::vector<CasePaths> PackageCaseFiles(const PackageRequest& request) {
  const stdfs::path dir(request.dir);
  const PackageCounts counts{request.samples.size(), request.secret.size()};
  std::vector<CasePaths> files;
  for (const bool sample : {true, false}) {
    const std::vector<BoardInput>& cases = sample ? request.samples : request.secret;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      CasePaths paths = PackageCase(request.format, dir, sample, i, counts, cases[i]);
      if (sample) {
        const std::string picture = SamplePicture(request.format, i, counts.samples);
        if (!picture.empty()) paths.picture = (dir / picture).string();
      }
      files.push_back(paths);
      if (request.format == PackageFormat::Tps) {
        files.push_back(
            {(dir / kTpsManualFolder / stdfs::path(paths.input).filename()).string(), "", ""});
      }
    }
  }
  return files;
}

// Refuses, before any case is written, a case's name that is a link to a file outside the
// package: a package writes only inside its folder, where a single case replaces the file that
// its link names.
void RefuseLinksOutside(const std::string& dir, const std::vector<CasePaths>& caseFiles,
                        FileSystem& fs) {
  std::error_code error;
  const stdfs::path inside = stdfs::weakly_canonical(stdfs::path(dir), error);
  const auto check = [&](const std::string& path) {
    FileStatus status;
    if (path.empty() || fs.Stat(path, status) != 0 || status.kind != FileKind::Symlink) return;
    const stdfs::path target = stdfs::weakly_canonical(ReplacedFile(fs, path), error);
    const auto [end, at] =
        std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
    if (end != inside.end()) {
      throw EInOutError(path, EXDEV,
                        "A link to " + target.string() +
                            ", outside the package, which a package "
                            "never writes");
    }
  };
  for (const CasePaths& paths : caseFiles) {
    check(paths.answer);
    check(paths.input);
  }
}

// The cases: the samples with their pictures for the statement, then the secret ones; where
// both share one folder, the samples come first. With `forStatement`, the samples as the
// finished statement shows them too.
WrittenCases WritePackageCases(const PackageRequest& request, bool forStatement, FileSystem& fs) {
  const stdfs::path dir(request.dir);
  const PackageCounts counts{request.samples.size(), request.secret.size()};
  WrittenCases written;
  const auto wrote = [&](bool sample, const CasePaths& paths, const CaseFiles& files) {
    written.files.insert({paths.answer, paths.input});
    written.named.push_back({sample, stdfs::path(paths.input).stem().string(), files.input});
    if (const auto copy = WriteTpsManualInput(request.format, dir, paths, files, fs))
      written.files.insert(*copy);
  };
  for (std::size_t i = 0; i < request.samples.size(); ++i) {
    CasePaths paths = PackageCase(request.format, dir, true, i, counts, request.samples[i]);
    const std::string picture = SamplePicture(request.format, i, counts.samples);
    if (!picture.empty()) paths.picture = (dir / picture).string();
    // A format with no picture files still shows the picture in its finished statement: drawn
    // as a PNG, by that name's suffix, and not written.
    CasePaths drawn = paths;
    if (forStatement && picture.empty()) drawn.picture = "statement.png";
    const BuiltCase built =
        BuildCase(request.samples[i], drawn, LineEnd::Lf, request.pictureSize, SampleLook(request));
    WriteCase(fs, paths, built.files);
    wrote(true, paths, built.files);
    if (forStatement)
      written.samples.push_back({built.files.input, built.files.answer, built.files.picture});
  }
  for (std::size_t i = 0; i < request.secret.size(); ++i) {
    const CasePaths paths = PackageCase(request.format, dir, false, i, counts, request.secret[i]);
    const CaseFiles files = BuildCase(request.secret[i], paths, LineEnd::Lf).files;
    WriteCase(fs, paths, files);
    wrote(false, paths, files);
  }
  return written;
}

// The metadata, statement and sources: Quembly's own replaced, the setter's kept where they
// exist but for what follows the cases; the finished statement at `statement`, where it is to
// be made.
void WritePackageTexts(const PackageRequest& request, const std::vector<PackageFile>& files,
                       const std::string& statement, const std::vector<StatementSample>& samples,
                       FileSystem& fs) {
  const stdfs::path dir(request.dir);
  for (const PackageFile& file : files) {
    const std::string path = (dir / file.path).string();
    if (Exists(fs, path) && (file.setters || file.path == "problem.xml")) {
      // The options given on this run set their lines; the setter's other words stay.
      std::vector<MetaLine> given;
      for (MetaLine& line : GivenMetaLines(request.format, request.meta)) {
        if (line.file == file.path) given.push_back(std::move(line));
      }
      // A setter's file is read as a plain file alone: a FIFO there is never waited on, nor a
      // device read without end.
      const std::string old = ReadPlainFileIfAny(fs, path, kMaxSettersFile).value_or("");
      const std::string updated =
          UpdatedSettersFile(file, WithMetaLines(old, given), request.meta.titleGiven);
      if (updated != old) ReplaceFile(fs, path, updated);
      continue;
    }
    ReplaceFile(fs, path, file.bytes);
  }
  // The statement as a finished PDF where the format's judge reads one, kept once there.
  if (!statement.empty()) {
    MakeFolders(fs, FolderOf(statement));
    ReplaceFile(fs, statement,
                StatementPdfByModule(PlainStatement(request.meta), samples, statement));
  }
}

// CMS's italy_yaml loader takes check/checker, the program, and judges by diff where there is
// none: the checker built from its source with CMS's own compile line, beside it under a name
// of its own and then moved in place, so that a failed build leaves no half-written program.
void BuildCmsChecker(const PackageRequest& request, FileSystem& fs) {
  const stdfs::path dir(request.dir);
  const std::string checker = (dir / "check" / "checker").string();
  std::string name;
  if (const int code = fs.RandomName(name); code != 0) throw EInOutError(checker, code);
  const std::string built = (dir / "check" / (".checker-" + name)).string();
  const int status = RunAndWait({request.checkerCompiler, "-x", "c++", "-std=gnu++17", "-O2",
                                 "-static", "-o", built, (dir / "check" / "checker.cpp").string()});
  if (status != 0) {
    fs.Remove(built);
    throw EInOutError(checker, EIO,
                      request.checkerCompiler + " could not build the checker (exit status " +
                          std::to_string(status) + ")");
  }
  if (const int code = fs.Rename(built, checker); code != 0) {
    fs.Remove(built);
    throw EInOutError(checker, code);
  }
}

}  // namespace

std::string FindCheckerCompiler() {
  const char* cxx = std::getenv("CXX");
  if (cxx != nullptr && *cxx != '\0') return FindOnPath(cxx);
  const std::string gxx = FindOnPath("g++");
  return gxx.empty() ? FindOnPath("c++") : gxx;
}

std::vector<std::string> LeaveOutSamples(PackageRequest& request) {
  std::vector<std::string> notes;
  std::vector<BoardInput> kept;
  for (std::size_t i = 0; i < request.secret.size(); ++i) {
    const BoardInput& input = request.secret[i];
    std::size_t sample = 0;
    while (sample < request.samples.size() &&
           (request.samples[sample].m != input.m || request.samples[sample].n != input.n ||
            request.samples[sample].k != input.k)) {
      ++sample;
    }
    if (sample == request.samples.size()) {
      kept.push_back(input);
      continue;
    }
    notes.push_back("--batch: case " + std::to_string(i + 1) + " (" + std::to_string(input.n) +
                    " " + std::to_string(input.m) + " " + std::to_string(input.k) + ") is sample " +
                    std::to_string(sample + 1) + ", left out of the secret data");
  }
  request.secret = std::move(kept);
  return notes;
}

PackageReport WritePackage(const PackageRequest& request, FileSystem& fs) {
  const stdfs::path dir(request.dir);
  const PackageCounts counts{request.samples.size(), request.secret.size()};
  const std::vector<PackageFile> files = PackageTextFiles(request.format, request.meta, counts);
  MakePackageFolders(request, files, fs);
  const PackageLock lock(fs, request.dir);
  const std::optional<std::set<std::string>> record = ReadMadeRecord(fs, dir);
  const std::set<std::string> earlier = record.value_or(std::set<std::string>{});
  const std::vector<CasePaths> caseFiles = PackageCaseFiles(request);
  RefuseLinksOutside(request.dir, caseFiles, fs);
  RemoveLeftTemporaries(fs, caseFiles);
  const std::string statement = StatementPdfToMake(request, fs);
  const WrittenCases written = WritePackageCases(request, !statement.empty(), fs);
  std::set<std::string> made;
  for (const std::string& file : written.files)
    made.insert(stdfs::path(file).lexically_relative(dir).string());
  // Both runs' files first, so that a run stopped before it removed the earlier cases leaves
  // them recorded for the next.
  std::set<std::string> both = earlier;
  both.insert(made.begin(), made.end());
  WriteMadeRecord(fs, dir, both);
  PackageReport report;
  report.removed = RemoveStaleCases(dir, earlier, made, fs);
  if (!record) report.leftUnrecorded = UnrecordedCases(request.format, dir, made, fs);
  WriteMadeRecord(fs, dir, made);
  WritePackageTexts(request, files, statement, written.samples, fs);
  if (request.format == PackageFormat::Icpc) {
    MakeFolders(fs, (dir / "generators").string());
    ReplaceFile(fs, (dir / "generators" / "generators.yaml").string(),
                BapcGenerators(written.named));
  }
  if (request.format == PackageFormat::Cms) BuildCmsChecker(request, fs);
  return report;
}

}  // namespace quembly
