#include "package/PackageWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string_view>

#include "batch/BuildCase.h"
#include "package/StatementPdf.h"
#include "package/ToolTests.h"
#include "package/WrongSubmissions.h"
#include "partition/BoardClass.h"
#include "picture/TextPdf.h"
#include "platform/FileRead.h"
#include "platform/InOutError.h"
#include "platform/RunProgram.h"
#include "platform/SafeReplace.h"
#include "testfiles/CaseWriter.h"
#include "testfiles/FolderLocks.h"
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

// The most bytes of a setter's metadata file that a run reads.
constexpr std::size_t kMaxSettersFile = std::size_t{16} << 20;

// The exclusive lock of the package's folder, held for a whole run, and the file system the run
// writes through: where the run asks again for the lock of the package's own folder (a case's
// file that a link puts there), it has it already, and is not made to wait for itself.
class LockedPackage final : public FileSystemWrapper {
 public:
  LockedPackage(FileSystem& fs, const std::string& dir) : FileSystemWrapper(fs), fs_(fs) {
    if (const int code = fs_.LockFolder(dir, true, fd_); code != 0) throw EInOutError(dir, code);
    if (fs_.RealPath(dir, folder_) != 0) folder_.clear();
  }
  ~LockedPackage() override { fs_.Close(fd_); }
  LockedPackage(const LockedPackage&) = delete;
  LockedPackage& operator=(const LockedPackage&) = delete;

  int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
    if (folder_.empty() || !IsPackageFolder(folder))
      return FileSystemWrapper::LockFolder(folder, exclusive, fd);
    // A descriptor of the folder that holds no lock of its own: closing it leaves the run's.
    return fs_.OpenForReading(folder, fd);
  }

 private:
  // Whether `folder` is the package's own folder, each name resolved once: every case of the
  // run asks for its folders' locks.
  bool IsPackageFolder(const std::string& folder) {
    const std::lock_guard lock(mutex_);  // the case writers' threads ask at once
    const auto known = packageFolder_.find(folder);
    if (known != packageFolder_.end()) return known->second;
    std::string real;
    const bool package = fs_.RealPath(folder, real) == 0 && real == folder_;
    packageFolder_.emplace(folder, package);
    return package;
  }

  FileSystem& fs_;
  int fd_ = -1;
  std::string folder_;  // the package's folder, its real path
  std::mutex mutex_;
  std::map<std::string, bool> packageFolder_;
};

// How a sample's picture is drawn for the statement: outlined and in the pieces' colours, so
// that a board of few pieces reads as a board; the numbers as the setter asks.
PictureOptions SampleLook(const PackageRequest& request) {
  PictureOptions look = request.pictureOptions;
  look.colours = true;
  look.outline = true;
  return look;
}

// What writing the cases made: the files, each case's name and input (for BAPCtools'
// generators.yaml), and the samples as a finished statement shows them.
struct WrittenCases {
  std::set<std::string> files;
  std::vector<NamedCase> named;
  std::vector<StatementSample> samples;
};

// The files with which the package proves itself, each its path and bytes: the wrong
// submissions (none where the setter leaves them out or the format has no place for them), and
// the validator's and the checker's tests.
std::vector<std::pair<std::string, std::string>> ProvingFiles(const PackageRequest& request) {
  const stdfs::path dir(request.dir);
  std::vector<std::pair<std::string, std::string>> files;
  const std::string folder = WrongSubmissionFolder(request.format);
  if (!folder.empty() && request.meta.wrongSubmissions) {
    for (WrongSubmission& wrong : WrongSubmissions())
      files.emplace_back((dir / folder / wrong.name).string(), std::move(wrong.source));
  }
  for (ToolTestFile& test : ToolTestFiles(request.format))
    files.emplace_back((dir / test.path).string(), std::move(test.bytes));
  return files;
}

// Where each case goes, the samples' pictures with them: named once a run, since a secret
// case's name holds the class its board is of.
struct CasePlaces {
  std::vector<CasePaths> samples, secret;
};

CasePlaces CasePlacesOf(const PackageRequest& request) {
  const stdfs::path dir(request.dir);
  const PackageCounts counts{request.samples.size(), request.secret.size()};
  CasePlaces places;
  for (std::size_t i = 0; i < request.samples.size(); ++i) {
    CasePaths paths = PackageCase(request.format, dir, true, i, counts, request.samples[i]);
    const std::string picture = SamplePicture(request.format, i, counts.samples);
    if (!picture.empty()) paths.picture = (dir / picture).string();
    places.samples.push_back(std::move(paths));
  }
  for (std::size_t i = 0; i < request.secret.size(); ++i)
    places.secret.push_back(PackageCase(request.format, dir, false, i, counts, request.secret[i]));
  return places;
}

// Every case file the package writes: each case's answer, input and sample picture, the samples
// first, and an icpc secret case's settings as a file alone; then each file with which the
// package proves itself, as a file alone too.
std::vector<CasePaths> PackageCaseFiles(
    const PackageRequest& request, const CasePlaces& places,
    const std::vector<std::pair<std::string, std::string>>& proving) {
  std::vector<CasePaths> files = places.samples;
  for (const CasePaths& paths : places.secret) {
    files.push_back(paths);
    if (request.format == PackageFormat::Icpc)
      files.push_back({stdfs::path(paths.input).replace_extension(".yaml").string(), "", ""});
  }
  for (const auto& [path, bytes] : proving)
    files.push_back({path, "", ""});
  return files;
}

// Everything a run writes in the package: its folders, and every file, Quembly's record, texts
// and case files alike.
struct PackagePlaces {
  std::set<std::string> folders;
  std::set<std::string> files;
};

PackagePlaces PlacesOf(const PackageRequest& request, const std::vector<PackageFile>& texts,
                       const std::vector<CasePaths>& caseFiles) {
  const stdfs::path dir(request.dir);
  PackagePlaces places;
  const auto add = [&](const stdfs::path& file) {
    places.files.insert(file.string());
    places.folders.insert(file.parent_path().string());
  };
  add(dir / kMadeRecord);
  for (const PackageFile& text : texts)
    add(dir / text.path);
  if (const std::string pdf = StatementPdf(request.format); !pdf.empty()) add(dir / pdf);
  if (request.format == PackageFormat::Icpc) add(dir / "generators" / "generators.yaml");
  if (request.format == PackageFormat::Cms) add(dir / "check" / "checker");
  for (const CaseFolder& cases : CaseFoldersOf(request.format))
    places.folders.insert((dir / cases.folder).string());
  for (const CasePaths& paths : caseFiles) {
    for (const std::string* file : {&paths.answer, &paths.input, &paths.picture}) {
      if (!file->empty()) add(*file);
    }
  }
  // Each folder's own folders too, up to the package's, so that the link that leads out is named.
  for (const std::string& folder : std::set<std::string>(places.folders)) {
    for (stdfs::path above = stdfs::path(folder).parent_path(); above != dir && above > dir;
         above = above.parent_path())
      places.folders.insert(above.string());
  }
  places.folders.erase(dir.string());
  return places;
}

// Refuses, before anything is made or written, a folder or file of the package that leads
// outside it through a link: a package writes only inside its folder, whatever links the setter
// keeps there (one that stays inside is followed). The folders first, the outermost first, so
// that the link named is the one that leads out. Says which of the folders do not exist yet.
std::set<std::string> RefuseWritesOutside(const std::string& dir, const PackagePlaces& places,
                                          FileSystem& fs) {
  std::error_code error;
  const stdfs::path inside = stdfs::weakly_canonical(stdfs::path(dir), error);
  const auto refuse = [&](const std::string& path, bool link, const stdfs::path& target) {
    const auto [end, at] =
        std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
    if (end == inside.end()) return;
    throw EInOutError(
        path, EXDEV,
        (link ? "A link to " + target.string() : "Through a link, " + target.string()) +
            ", outside the package, which a package never writes");
  };
  // Each folder resolved once, links and all, the outer ones first; a folder or file that is no
  // link lies where its folder does, and one in a folder that does not exist yet holds no link.
  struct Resolved {
    stdfs::path target;
    bool exists = false;
  };
  std::map<std::string, Resolved> resolved;
  {
    FileStatus status;
    const bool exists = fs.Stat(dir, status) != 0 || status.Exists();
    // The package's folder under the name its folders' parent has.
    resolved[(stdfs::path(dir) / "x").parent_path().string()] = {inside, exists};
  }
  std::set<std::string> missing;
  for (const std::string& folder : places.folders) {
    const stdfs::path path(folder);
    const auto above = resolved.find(path.parent_path().string());
    if (above != resolved.end() && !above->second.exists) {
      resolved[folder] = {above->second.target / path.filename(), false};
      missing.insert(folder);
      continue;
    }
    FileStatus status;
    const int code = fs.Stat(folder, status);
    const bool link = code == 0 && status.kind == FileKind::Symlink;
    const stdfs::path target =
        link || above == resolved.end()
            ? stdfs::weakly_canonical(link ? ReplacedFile(fs, folder) : folder, error)
            : above->second.target / path.filename();
    refuse(folder, link, target);
    // A folder that cannot be looked at may exist.
    const bool exists = code != 0 || status.Exists();
    resolved[folder] = {target, exists};
    if (!exists) missing.insert(folder);
  }
  for (const std::string& file : places.files) {
    const stdfs::path path(file);
    const auto folder = resolved.find(path.parent_path().string());
    FileStatus status;
    const bool link = (folder == resolved.end() || folder->second.exists) &&
                      fs.Stat(file, status) == 0 && status.kind == FileKind::Symlink;
    if (link || folder == resolved.end()) {
      refuse(file, link, stdfs::weakly_canonical(link ? ReplacedFile(fs, file) : file, error));
    } else {
      refuse(file, false, folder->second.target / path.filename());
    }
  }
  return missing;
}

// The cases: the samples with their pictures for the statement, then the secret ones; where
// both share one folder, the samples come first. With `forStatement`, the samples as the
// finished statement shows them too. `progress` is told the cases written so far after each.
// The names of a case whose folders are all among `fresh`, made by this run, are not looked up.
WrittenCases WritePackageCases(const PackageRequest& request, const CasePlaces& places,
                               bool forStatement, const std::set<std::string>& fresh,
                               FileSystem& fs, const std::function<void(std::size_t)>& progress) {
  WrittenCases written;
  const auto wrote = [&](bool sample, const CasePaths& paths, const BoardInput& input) {
    written.files.insert({paths.answer, paths.input});
    if (!paths.picture.empty()) written.files.insert(paths.picture);
    written.named.push_back({sample, stdfs::path(paths.input).stem().string(), input});
    if (progress) progress(written.named.size());
    // An icpc secret case's description, beside it, as BAPCtools writes it from generators.yaml.
    if (request.format == PackageFormat::Icpc && !sample) {
      const std::string settings = stdfs::path(paths.input).replace_extension(".yaml").string();
      ReplaceFile(fs, settings, CaseYaml(input));
      written.files.insert(settings);
    }
  };
  const auto expected = [&](const CasePaths& paths) {
    for (const std::string* file : {&paths.answer, &paths.input, &paths.picture}) {
      if (!file->empty() && fresh.count(FolderOf(*file)) == 0) return FileExpected::Unknown;
    }
    return FileExpected::Absent;
  };
  for (std::size_t i = 0; i < request.samples.size(); ++i) {
    const CasePaths& paths = places.samples[i];
    // A format with no picture files still shows the picture in its finished statement: drawn
    // as a PNG, by that name's suffix, and not written.
    CasePaths drawn = paths;
    if (forStatement && paths.picture.empty()) drawn.picture = "statement.png";
    const BuiltCase built =
        BuildCase(request.samples[i], drawn, LineEnd::Lf, request.pictureSize, SampleLook(request));
    WriteCase(fs, paths, built.files, expected(paths));
    wrote(true, paths, request.samples[i]);
    if (forStatement)
      written.samples.push_back({built.files.input, built.files.answer, built.files.picture});
  }
  // The secret cases in runs, a few at once on threads of their own, each run made ready and put
  // in place under its thread's share of the folders' locks; their FIFOs and devices, and what
  // the run says of them, in case order. A failing run is reported when its turn comes, every
  // run before it in place (a later one may be too: the package is not whole either way).
  constexpr std::size_t kRun = 8, kRunsAtOnce = 4;
  SharedFolderLocks locks(fs);
  const auto place = [&](std::size_t first) {
    const std::size_t end = std::min(request.secret.size(), first + kRun);
    std::vector<PreparedCase> run;
    run.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
      const CasePaths& paths = places.secret[i];
      run.emplace_back(fs, paths, BuildCase(request.secret[i], paths, LineEnd::Lf).files,
                       expected(paths));
    }
    std::size_t placed = 0;
    CommitCases(
        fs, run.front(),
        [&]() -> PreparedCase* { return ++placed < run.size() ? &run[placed] : nullptr; }, &locks);
    return run;
  };
  std::deque<std::future<std::vector<PreparedCase>>> ready;
  std::size_t next = 0;
  const auto start = [&] {
    for (; ready.size() < kRunsAtOnce && next < request.secret.size(); next += kRun)
      ready.push_back(std::async(std::launch::async, place, next));
  };
  start();
  for (std::size_t first = 0; first < request.secret.size(); first += kRun) {
    std::vector<PreparedCase> run = ready.front().get();
    ready.pop_front();
    start();
    for (PreparedCase& prepared : run) {
      prepared.WriteStreams();
      wrote(false, prepared.Paths(), request.secret[first + (&prepared - run.data())]);
    }
  }
  return written;
}

// The metadata, statement and sources: Quembly's own replaced, the setter's kept where they
// exist but for what follows the cases.
void WritePackageTexts(const PackageRequest& request, const std::vector<PackageFile>& files,
                       FileSystem& fs) {
  const stdfs::path dir(request.dir);
  for (const PackageFile& file : files) {
    const std::string path = (dir / file.path).string();
    if (PathExists(fs, path) && (file.setters || file.path == "problem.xml")) {
      // The options given on this run set their lines; the setter's other words stay.
      std::vector<MetaLine> given;
      for (MetaLine& line : GivenMetaLines(request.format, request.meta)) {
        if (line.file == file.path) given.push_back(std::move(line));
      }
      // A setter's file is read as a plain file alone: a FIFO there is never waited on, nor a
      // device read without end.
      const std::string old = ReadPlainFileIfAny(fs, path, kMaxSettersFile).value_or("");
      const std::string updated = UpdatedSettersFile(
          file, WithMetaLines(old, given), request.meta.titleGiven, request.meta.limitsGiven);
      if (updated != old) ReplaceFile(fs, path, updated);
      continue;
    }
    ReplaceFile(fs, path, file.bytes);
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

std::string FreshUuid() {
  std::random_device random;  // the kernel's random bytes
  std::uint8_t bytes[16];
  for (std::uint8_t& byte : bytes)
    byte = static_cast<std::uint8_t>(random());
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC's variant
  std::string text;
  for (int i = 0; i < 16; ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
    if (i == 3 || i == 5 || i == 7 || i == 9) text += '-';
  }
  return text;
}

PackageReport WritePackage(const PackageRequest& request, FileSystem& fs,
                           const std::function<void(std::size_t)>& progress) {
  const stdfs::path dir(request.dir);
  const PackageCounts counts{request.samples.size(), request.secret.size()};
  PackageMeta meta = request.meta;
  if (meta.uuid.empty()) meta.uuid = FreshUuid();  // for a problem.yaml made now
  std::vector<BoardInput> cases = request.samples;
  cases.insert(cases.end(), request.secret.begin(), request.secret.end());
  const std::vector<PackageFile> files = PackageTextFiles(request.format, meta, counts, cases);
  const std::vector<std::pair<std::string, std::string>> proving = ProvingFiles(request);
  const CasePlaces casePlaces = CasePlacesOf(request);
  const std::vector<CasePaths> caseFiles = PackageCaseFiles(request, casePlaces, proving);
  const PackagePlaces places = PlacesOf(request, files, caseFiles);
  const std::set<std::string> fresh = RefuseWritesOutside(request.dir, places, fs);
  // Every folder first, so that a package is whole or says which folder it could not make.
  MakeFolders(fs, request.dir);
  for (const std::string& folder : places.folders)
    MakeFolders(fs, folder);
  LockedPackage locked(fs, request.dir);
  const std::optional<MadeRecord> record = ReadMadeRecord(locked, dir, request.format);
  const std::set<std::string> earlier = record ? record->files : std::set<std::string>{};
  RemoveLeftTemporaries(locked, caseFiles);
  const bool finished = *StatementPdf(request.format) != '\0';
  const WrittenCases written =
      WritePackageCases(request, casePlaces, finished, fresh, locked, progress);
  std::set<std::string> made;
  for (const std::string& file : written.files)
    made.insert(stdfs::path(file).lexically_relative(dir).string());
  for (const auto& [path, bytes] : proving) {
    ReplaceFile(locked, path, bytes);
    made.insert(stdfs::path(path).lexically_relative(dir).string());
  }
  // Both runs' files first, so that a run stopped before it removed the earlier cases leaves
  // them recorded for the next.
  std::set<std::string> both = earlier;
  both.insert(made.begin(), made.end());
  WriteMadeRecord(locked, dir, both);
  PackageReport report;
  if (record) report.passedOver = record->passedOver;
  report.removed = RemoveStaleCases(locked, dir, earlier, made);
  if (!record) report.leftUnrecorded = UnrecordedCases(locked, dir, request.format, made);
  WriteMadeRecord(locked, dir, made);
  WritePackageTexts(request, files, locked);
  // The statement as a finished PDF where the format's judge reads one, from the setter's.
  if (std::string note = MakeStatementPdf(request, written.samples, locked); !note.empty())
    report.notes.push_back(std::move(note));
  if (request.format == PackageFormat::Icpc) {
    ReplaceFile(locked, (dir / "generators" / "generators.yaml").string(),
                BapcGenerators(written.named));
  }
  if (request.format == PackageFormat::Cms) BuildCmsChecker(request, locked);
  return report;
}

}  // namespace quembly
