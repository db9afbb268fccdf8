#include "cli/QuemblyGen.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "batch/BatchList.h"
#include "batch/BatchWriter.h"
#include "batch/BuildCase.h"
#include "batch/CaseNames.h"
#include "batch/PictureChecks.h"
#include "batch/StopSignals.h"
#include "cli/Arguments.h"
#include "cli/Completion.h"
#include "cli/ProgressLine.h"
#include "judge/EmittedSources.h"
#include "judge/Solve.h"
#include "judge/ValidateInput.h"
#include "judging/CheckCase.h"
#include "judging/LocalJudge.h"
#include "judging/StressReport.h"
#include "package/PackagePlan.h"
#include "package/PackageWriter.h"
#include "picture/MarkedPicture.h"
#include "picture/PieceNumbers.h"
#include "picture/TextPdf.h"
#include "platform/FileRead.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/ProcessLimits.h"
#include "platform/Quote.h"
#include "platform/SafeReplace.h"
#include "run/BoardInput.h"
#include "run/DirFolder.h"
#include "run/VersionText.h"
#include "testfiles/CaseWriter.h"
#include "testset/TestSet.h"

namespace quembly {
namespace {

constexpr const char* kProgram = "quembly-gen";

// Whether a run shows its progress on `err`: only to a person at a terminal, and not where
// the run's lines on standard output, `linesOnOut`, reach one and show it already.
bool ShowsProgress(const Options& options, const std::ostream& err, bool linesOnOut) {
  if (options.quiet || &err != &std::cerr || !isatty(STDERR_FILENO)) return false;
  return !(linesOnOut && isatty(STDOUT_FILENO));
}

// A refusal as quembly-gen reports it: one line, status 2.
int Refuse(std::ostream& err, const Refusal& refusal) {
  err << kProgram << ": " << RefusalText(refusal) << '\n';
  return kExitBadInput;
}

// A picture's suffix names its format; one that names none written here is refused, not taken
// for PNG.
std::optional<Refusal> RefusePictureSuffix(const std::string& path) {
  const std::string suffix = SuffixOf(path);
  if (suffix.empty() || ValueNamed(kPictureFormatNames, suffix)) return std::nullopt;
  return Refusal{
      "--picture",
      Quoted(path) + " ends in ." + suffix + "; quembly-gen saves a picture as .png, .svg or .pdf",
      ""};
}

// The picture of one case is checked, and the font of its numbers opened, before anything is
// written; a folder that cannot take it fails with the case's files.
[[nodiscard]] std::optional<Refusal> CheckPicturePath(FileSystem& fs, const CasePaths& paths,
                                                      bool numbers) {
  if (auto refusal = PictureIsOwnFile(fs, paths, "--picture")) return refusal;
  if (auto refusal = RefusePictureSuffix(paths.picture)) return refusal;
  if (numbers) LoadNumberFont();
  return std::nullopt;
}

int SingleCase(const Options& options, FileSystem& fs, std::ostream& out, std::ostream& err) {
  const BoardReading read =
      CheckBoardInput(options.numbers[0], options.numbers[1], options.numbers[2]);
  if (read.refusal) return Refuse(err, read.refusal);
  if (const auto refusal = CheckDirFolder(fs, options.dir, false)) return Refuse(err, *refusal);
  CasePaths paths = CasePathsIn(options.dir);
  LineEnd eol = options.eol.value_or(LineEnd::CrLf);
  if (options.name) {
    const std::filesystem::path base = std::filesystem::path(options.dir) / *options.name;
    paths = {base.string() + ".ans", base.string() + ".in", ""};
    eol = options.eol.value_or(LineEnd::Lf);
  }
  if (options.picture) {
    paths.picture = *options.picture;
    if (PictureFormatOf(paths.picture) == PictureFormat::Pdf) {
      if (const auto refusal = CheckSourceDateEpoch()) return Refuse(err, *refusal);
    }
    if (const auto refusal = CheckPicturePath(fs, paths, options.pictureOptions.numbers)) {
      return Refuse(err, *refusal);
    }
  }
  RemoveLeftTemporaries(fs, {paths});
  std::optional<PreparedCase> prepared;
  std::int32_t count = 0;
  {
    const CaseInProgress writing;
    const BuiltCase built =
        BuildCase(read.input, paths, eol, options.pictureSize, options.pictureOptions);
    count = built.count;
    prepared.emplace(fs, paths, built.files);
    CommitCases(fs, *prepared, [] { return nullptr; });
  }
  // A FIFO waits for its reader with nothing of the case half-done: a stop signal ends the
  // program meanwhile, as it ends any program writing to a FIFO.
  prepared->WriteStreams();
  if (!options.name) out << count << '\n';
  return kExitOk;
}

// Standard input whole, for --validate: none when it is longer than any valid input. A read
// error is a file error with the system's reason.
std::optional<std::string> ReadCaseInput(std::istream& in) {
  errno = 0;
  std::string text;
  if (ReadAtMost(in, kMaxCaseInput, text)) return text;
  // The system's own reason: a closed descriptor or a folder, as the batch list says it.
  if (in.bad()) throw EInOutError("standard input", LastErrorCode());
  return std::nullopt;
}

// One case from standard input, read as a stream, its answer to standard output.
int Solve(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  errno = 0;
  bool readable = true;
  BoardReading read = ReadCaseStream(in, readable);
  if (!readable) throw EInOutError("standard input", LastErrorCode());
  if (read.refusal) {
    read.refusal.place = "standard input";
    return Refuse(err, read.refusal);
  }
  out << SolveCase(read.input, options.eol.value_or(LineEnd::Lf));
  return kExitOk;
}

// Standard input checked as an input file of the task.
int Validate(const Options& options, std::istream& in, std::ostream& err) {
  const int valid = options.kattis ? kExitKattisValid : kExitOk;
  const int invalid = options.kattis ? kExitKattisInvalid : kExitInvalidInput;
  const std::optional<std::string> text = ReadCaseInput(in);
  if (!text) {
    err << kProgram << ": standard input: longer than any valid input\n";
    return invalid;
  }
  const InputLineEnds ends = options.allowCrLf ? InputLineEnds::LfOrCrLf : InputLineEnds::Lf;
  if (const Refusal mistake = ValidateInput(*text, ends)) {
    err << kProgram << ": standard input:" << RefusalText(mistake) << '\n';
    // The window's qb.in ends its lines with CR LF: say what takes it as it is.
    if (ends == InputLineEnds::Lf && !ValidateInput(*text, InputLineEnds::LfOrCrLf)) {
      err << kProgram << ": its lines end with CR LF, as the window writes them; "
          << "--allow-crlf takes them\n";
    }
    return invalid;
  }
  return valid;
}

// The name of a list in messages: "standard input" for "-".
std::string ListName(const std::string& list) {
  return list == "-" ? "standard input" : list;
}

// The refusals of a bad list, all in one report: the first bad lines, then a count of the rest.
std::vector<Refusal> ListRefusals(const BatchListReader& reader, const std::string& list) {
  std::vector<Refusal> refusals = reader.Refusals();
  const std::size_t unshown = reader.RefusedLines() - refusals.size();
  if (unshown > 0) {
    std::string more =
        "and " + std::to_string(unshown) + " more bad line" + (unshown == 1 ? "" : "s");
    if (reader.EndedAtMostRefused()) more += "; the list was read no further";
    const auto at = refusals.begin() + std::min(refusals.size(), kShownRefusals);
    refusals.insert(at, Refusal{"", more, ListName(list)});
  }
  return refusals;
}

// Every case of the list, read as a stream from the file or, for "-", from `in`, or the
// refusals of its bad lines; a read error is a file error. With `lines`, the line of each case
// there.
std::variant<std::vector<BoardInput>, std::vector<Refusal>> ReadBatch(
    FileSystem& fs, const std::string& list, std::istream& in,
    std::vector<std::size_t>* lines = nullptr) {
  BatchListReader reader(ListName(list), lines != nullptr);
  if (list == "-") {
    char buffer[65536];
    while (true) {
      errno = 0;
      in.read(buffer, sizeof buffer);
      if (in.bad()) throw EInOutError("standard input", LastErrorCode());
      if (in.gcount() == 0) break;
      if (!reader.Feed({buffer, static_cast<std::size_t>(in.gcount())})) break;
    }
  } else {
    ReadInPieces(fs, list, [&](std::string_view piece) { return reader.Feed(piece); });
  }
  reader.Finish();
  if (reader.RefusedLines() > 0) return ListRefusals(reader, list);
  if (lines != nullptr) *lines = reader.CaseLines();
  return reader.Cases();
}

// Each refusal as quembly-gen reports it, one line each, status 2.
int RefuseAll(std::ostream& err, const std::vector<Refusal>& refusals) {
  for (const Refusal& refusal : refusals)
    Refuse(err, refusal);
  return kExitBadInput;
}

int Batch(const Options& options, FileSystem& fs, std::istream& in, std::ostream& out,
          std::ostream& err) {
  const auto read = ReadBatch(fs, *options.batch, in);
  if (const auto* refusals = std::get_if<1>(&read)) return RefuseAll(err, *refusals);
  const std::vector<BoardInput>& cases = std::get<std::vector<BoardInput>>(read);
  if (cases.empty()) return kExitOk;
  // A layout of folders makes them; the plain one writes into --dir as it is.
  const std::vector<std::filesystem::path> folders =
      CaseFolders(NamingOf(options.layout), options.dir);
  if (const auto refusal = CheckDirFolder(fs, options.dir, !folders.empty())) {
    return Refuse(err, *refusal);
  }
  // The numbers' font first: a run refused for want of it makes no folder.
  std::optional<BatchPictures> pictures;
  if (options.batchPictures == PictureFormat::Pdf) {
    if (const auto refusal = CheckSourceDateEpoch()) return Refuse(err, *refusal);
  }
  if (options.batchPictures) {
    pictures = BatchPictures{*options.batchPictures, options.pictureSize, options.pictureOptions};
    // Every case's picture before the first case is written. All cases share their folders.
    const auto pathsOf = [&](std::size_t i) {
      return BatchCasePaths(options.layout, options.dir, i, cases.size(), options.batchPictures);
    };
    const bool links = FoldersHoldLinks(fs, pathsOf(0));
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (const auto refusal = PictureIsOwnFile(fs, pathsOf(i), "--pictures", links)) {
        return Refuse(err, *refusal);
      }
    }
    if (options.pictureOptions.numbers) LoadNumberFont();
  }
  for (const std::filesystem::path& folder : folders)
    MakeFolders(fs, folder.string());
  ProgressLine progress(err, ShowsProgress(options, err, true), cases.size(), "written");
  WriteBatch(cases, options.layout, options.dir,
             options.eol.value_or(DefaultLineEnd(options.layout)), out, fs, {}, pictures,
             progress.Hook());
  return kExitOk;
}

// A whole problem package: the samples and the secret cases from their lists (the suggested
// test set when there is no list of secret cases), and the rest from the options.
int Package(const Options& options, FileSystem& fs, std::istream& in, std::ostream& out,
            std::ostream& err) {
  if (const auto refusal = CheckDirFolder(fs, options.dir, true)) return Refuse(err, *refusal);
  PackageRequest request;
  request.format = options.package;
  request.dir = options.dir;
  request.meta = options.meta;
  request.meta.timeLimit = options.timeLimit;
  request.meta.memoryLimit = options.memoryLimit;
  request.meta.limitsGiven = options.limitsGiven;
  request.pictureSize = options.pictureSize;
  request.pictureOptions = options.pictureOptions;
  PackageLists lists;
  for (const auto& [list, cases] :
       {std::pair{&options.samples, &lists.samples}, std::pair{&options.batch, &lists.secret}}) {
    if (!*list) continue;
    auto read = ReadBatch(fs, **list, in);
    if (const auto* refusals = std::get_if<1>(&read)) return RefuseAll(err, *refusals);
    *cases = std::move(std::get<std::vector<BoardInput>>(read));
  }
  lists.secretList = options.batch.value_or("");
  const PackagePlan plan = PlanPackage(std::move(request), std::move(lists));
  for (const std::string& note : plan.notes)
    err << kProgram << ": " << note << '\n';
  if (plan.refusal) return Refuse(err, *plan.refusal);
  LoadStatementFonts();
  PackageReport report;
  {
    ProgressLine progress(err, ShowsProgress(options, err, false),
                          plan.request.samples.size() + plan.request.secret.size(), "written");
    report = WritePackage(plan.request, fs, progress.Hook());
  }
  for (const std::string& note : report.passedOver)
    err << kProgram << ": " << note << '\n';
  for (const std::string& file : report.removed)
    err << kProgram << ": removed " << Quoted(file) << ", which an earlier run made\n";
  for (const std::string& note : report.notes)
    err << kProgram << ": " << note << '\n';
  for (const std::string& file : report.leftUnrecorded) {
    err << kProgram << ": left " << Quoted(file)
        << ": no record says that Quembly made it (remove it by hand if an older run did)\n";
  }
  const std::optional<std::string> yaml =
      ReadFileIfAny(fs, (std::filesystem::path(plan.request.dir) / "problem.yaml").string());
  const bool licensed = yaml && ("\n" + *yaml).find("\nlicense:") != std::string::npos;
  if (const std::string note = LicenceNote(plan.request, licensed); !note.empty())
    err << kProgram << ": " << note << '\n';
  out << PackageSummary(plan.request) << '\n';
  return kExitOk;
}

// The suggested list, in the --batch form, each case with what it covers, and the cases drawn
// for each class after it.
int Suggest(const Options& options, std::ostream& out) {
  out << "# n m k: a test set that meets every class of quembly-gen --coverage\n";
  std::vector<SuggestedCase> cases = SuggestCases();
  for (SuggestedCase& drawn : RandomCases(options.seed, options.perClass))
    cases.push_back(std::move(drawn));
  for (const SuggestedCase& suggested : cases) {
    out << suggested.input.n << ' ' << suggested.input.m << ' ' << suggested.input.k << "  # "
        << suggested.covers << '\n';
  }
  return kExitOk;
}

// How much of the classes the list meets, then each class it meets with the lines of the list
// that meet it, then for the classes it misses lines of the list's own form: the suggested cases
// that meet them, each once with the missing classes it meets, so that those lines can be
// added to the list as they are.
int Coverage(const Options& options, FileSystem& fs, std::istream& in, std::ostream& out,
             std::ostream& err) {
  std::vector<std::size_t> lines;
  const auto read = ReadBatch(fs, *options.coverage, in, &lines);
  if (const auto* refusals = std::get_if<1>(&read)) return RefuseAll(err, *refusals);
  const std::vector<BoardInput>& cases = std::get<std::vector<BoardInput>>(read);
  std::map<std::string, std::string> meeting;  // "line 2", "lines 2, 5"
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const std::string& name : ClassesOf(cases[i])) {
      std::string& list = meeting[name];
      if (list.rfind("line ", 0) == 0) list.insert(4, "s");
      list += (list.empty() ? "line " : ", ") + std::to_string(lines[i]);
    }
  }
  std::size_t met = 0;
  for (const std::string& name : AllClasses())
    met += meeting.count(name);
  out << met << " of " << AllClasses().size() << " classes met\n";
  std::vector<std::pair<const BoardInput*, std::string>> toAdd;
  for (const std::string& name : AllClasses()) {
    const auto found = meeting.find(name);
    if (found != meeting.end()) {
      out << name << ": " << found->second << '\n';
      continue;
    }
    const BoardInput* meets = SuggestedCaseOf(name);  // the suggested list meets every class
    if (meets == nullptr) continue;
    const auto same = std::find_if(toAdd.begin(), toAdd.end(),
                                   [&](const auto& line) { return line.first == meets; });
    if (same != toAdd.end()) {
      same->second += "; " + name;
    } else {
      toAdd.push_back({meets, name});
    }
  }
  for (const auto& [meets, names] : toAdd)
    out << meets->n << ' ' << meets->m << ' ' << meets->k << "  # missing: " << names << '\n';
  return met < AllClasses().size() ? kExitClassMissing : kExitOk;
}

// The program's board drawn into --picture's file, its fault marked; refused where the output
// is no board to draw.
std::optional<Refusal> DrawChecked(const Options& options, FileSystem& fs, const BoardInput& board,
                                   const CheckedBoard& checked) {
  const std::string& path = *options.picture;
  if (auto refusal = RefusePictureSuffix(path)) return refusal;
  const PictureFormat format = PictureFormatOf(path);
  if (format == PictureFormat::Pdf) {
    if (auto refusal = CheckSourceDateEpoch()) return refusal;
  }
  if (!checked.board) {
    return Refusal{"--picture",
                   "the output is no board of " + std::to_string(board.n) + " by " +
                       std::to_string(board.m) + " piece numbers to draw",
                   ""};
  }
  const auto [width, height] = options.pictureSize.AreaFor(board.m, board.n);
  const std::optional<std::string> bytes =
      MarkedPicture(*checked.board, board.m, board.n, width, height, options.pictureOptions,
                    checked.marked, format);
  if (!bytes) return Refusal{"--picture", "this picture needs more colours than a PNG holds", ""};
  ReplaceFile(fs, path, *bytes);
  return std::nullopt;
}

// A program's output for the case in a file, checked by the task's rules.
int Check(const Options& options, FileSystem& fs, std::ostream& out, std::ostream& err) {
  const std::string& inputPath = options.operands[0];
  const std::string& outputPath = options.operands[1];
  const auto read = [&](const std::string& path, std::size_t limit) {
    std::optional<std::string> text = ReadPlainFileIfAny(fs, path, limit);
    if (!text) throw EInOutError(path, ENOENT);
    return std::move(*text);
  };
  const std::string input = read(inputPath, kMaxCaseInput);
  if (const Refusal mistake = ValidateInput(input, InputLineEnds::LfOrCrLf)) {
    err << kProgram << ": " << Quoted(inputPath) << ":" << RefusalText(mistake) << '\n';
    return kExitInvalidInput;
  }
  const BoardInput board = ReadCaseText(input).input;
  const CheckedBoard checked = BoardOfOutput(board, read(outputPath, kMaxOutputBytes));
  if (options.picture) {
    if (const auto refusal = DrawChecked(options, fs, board, checked)) return Refuse(err, *refusal);
  }
  out << VerdictText(checked) << '\n';
  return checked.why.empty() ? kExitOk : kExitWrongAnswer;
}

// Each program made ready in `folder`, or why one cannot be.
std::optional<std::vector<JudgedProgram>> PreparePrograms(const Options& options,
                                                          const std::string& folder,
                                                          std::ostream& err) {
  std::vector<JudgedProgram> programs;
  for (std::size_t i = 0; i < options.operands.size(); ++i) {
    const std::string made = folder + "/" + std::to_string(i);
    std::filesystem::create_directory(made);
    std::string why;
    std::optional<JudgedProgram> program = PrepareProgram(options.operands[i], made, why);
    if (!program) {
      err << kProgram << ": " << why << '\n';
      return std::nullopt;
    }
    programs.push_back(std::move(*program));
  }
  return programs;
}

unsigned JobsOf(const Options& options) {
  return options.jobs != 0 ? options.jobs : UsableCores();
}

// Every program over the list, or the suggested list, as a judge runs them.
int Judge(const Options& options, FileSystem& fs, std::istream& in, std::ostream& out,
          std::ostream& err) {
  std::vector<BoardInput> cases;
  if (options.batch) {
    auto read = ReadBatch(fs, *options.batch, in);
    if (const auto* refusals = std::get_if<1>(&read)) return RefuseAll(err, *refusals);
    cases = std::move(std::get<std::vector<BoardInput>>(read));
  } else {
    for (const SuggestedCase& suggested : SuggestCases())
      cases.push_back(suggested.input);
  }
  if (cases.empty()) {
    const std::string list = *options.batch == "-" ? ListName("-") : Quoted(*options.batch);
    return Refuse(err, {"--batch", list + " holds no case", ""});
  }
  // A stop signal waits until the programs made here are removed too.
  const CaseInProgress judging;
  const ScratchFolder built;
  const auto programs = PreparePrograms(options, built.Path(), err);
  if (!programs) return kExitBadInput;
  ProgressLine progress(err, ShowsProgress(options, err, true), programs->size() * cases.size(),
                        "judged");
  const bool expected =
      JudgePrograms(*programs, cases, JudgeLimits(options.timeLimit, options.memoryLimit),
                    JobsOf(options), out, progress.Hook());
  return expected ? kExitOk : kExitWrongAnswer;
}

// The first case in the stress order that the program gets wrong.
int Stress(const Options& options, std::ostream& out, std::ostream& err) {
  const CaseInProgress searching;  // a stop signal waits until the program made here is removed
  const ScratchFolder built;
  const auto programs = PreparePrograms(options, built.Path(), err);
  if (!programs) return kExitBadInput;
  StressFinding finding;
  {
    ProgressLine progress(err, ShowsProgress(options, err, false), 0, "tried", options.stopAfter);
    finding = StressSearch(programs->front(), JudgeLimits(options.timeLimit, options.memoryLimit),
                           JobsOf(options), options.stopAfter, options.seed, progress.Hook());
  }
  out << StressReport(finding, options.operands[0]);
  return finding.found ? kExitWrongAnswer : kExitOk;
}

int Run(const Options& options, FileSystem& fs, std::istream& in, std::ostream& out,
        std::ostream& err) {
  switch (options.mode) {
    case Mode::Help:
      out << UsageText();
      return kExitOk;
    case Mode::Version:
      out << VersionText(kProgram);
      return kExitOk;
    case Mode::EmitSolution:
      out << SolutionSource();
      return kExitOk;
    case Mode::EmitVisualizer:
      out << VisualizerSource();
      return kExitOk;
    case Mode::Completion:
      out << CompletionScript(options.shell, CompletedOptions());
      return kExitOk;
    case Mode::Package:
      return Package(options, fs, in, out, err);
    case Mode::Suggest:
      return Suggest(options, out);
    case Mode::Coverage:
      return Coverage(options, fs, in, out, err);
    case Mode::EmitValidator:
      out << (options.format == JudgeFormat::Testlib ? TestlibValidatorSource()
              : options.format == JudgeFormat::Tps   ? TpsValidatorSource()
                                                     : KattisValidatorSource());
      return kExitOk;
    case Mode::EmitChecker:
      out << (options.format == JudgeFormat::Testlib ? TestlibCheckerSource()
              : options.format == JudgeFormat::Cms   ? CmsCheckerSource()
              : options.format == JudgeFormat::Tps   ? TpsCheckerSource()
                                                     : KattisCheckerSource());
      return kExitOk;
    case Mode::Solve:
      return Solve(options, in, out, err);
    case Mode::Validate:
      return Validate(options, in, err);
    case Mode::Batch:
      return Batch(options, fs, in, out, err);
    case Mode::OneCase:
      return SingleCase(options, fs, out, err);
    case Mode::Check:
      return Check(options, fs, out, err);
    case Mode::Judge:
      return Judge(options, fs, in, out, err);
    case Mode::Stress:
      return Stress(options, out, err);
  }
  return kExitOk;
}

}  // namespace

int QuemblyGenMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, FileSystem& fs) {
  try {
    const auto parsed = ParseArguments(args);
    if (const auto* refusal = std::get_if<Refusal>(&parsed)) return Refuse(err, *refusal);
    const int status = Run(std::get<Options>(parsed), fs, in, out, err);
    CheckOutput(out);
    return status;
  } catch (const EInOutError& error) {
    out.flush();
    // A plain name as it is, as the GNU tools show one; any other in quotes, escaped.
    const std::string quoted = Quoted(error.File());
    const bool plain = quoted == "'" + error.File() + "'";
    err << kProgram << ": " << (plain ? error.File() : quoted) << ": " << error.what() << '\n';
    // The cases that other threads of a batch put in place after the failing one.
    if (const auto* failed = dynamic_cast<const EBatchFailed*>(&error)) {
      out << failed->LaterLines();
      out.flush();
    }
    return kExitFileError;
  } catch (const std::bad_alloc&) {
    // Under a memory limit (ulimit -v): every file is still whole, and the case being made was
    // never put in place.
    out.flush();
    err << kProgram << ": out of memory\n";
    return kExitFileError;
  } catch (const std::system_error& error) {
    // A worker thread that the system would not start, under a limit of processes or memory.
    out.flush();
    err << kProgram << ": " << error.what() << '\n';
    return kExitFileError;
  }
}

}  // namespace quembly
