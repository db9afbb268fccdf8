#include "cli/Arguments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "partition/PieceBoard.h"
#include "platform/Quote.h"
#include "run/OptionHelp.h"
#include "run/OptionTable.h"

namespace quembly {
namespace {

// ParseDecimal reads at most five digits, which is just enough for this limit; a limit above 99999
// would need a longer numeral there. kMaxCell follows from this one by division.
constexpr int kMaxPictureSide = 10000;
// The largest cell of --cell: a board of 100 cells a side is then as large as any picture.
constexpr int kMaxCell = kMaxPictureSide / GridSize;

// The modes as bits, for the modes that take an option.
enum : unsigned {
  kOneCase = 1,
  kBatch = 2,
  kSolve = 4,
  kValidate = 8,
  kEmit = 16,
  kEmitValidator = 32,
  kEmitChecker = 64,
  kPackage = 128,
  kSuggest = 256,
  kCoverage = 512,
  kCheck = 1024,
  kJudge = 2048,
  kStress = 4096,
  kEmitVisualizer = 8192,
  kCompletion = 16384,
  kCases = kOneCase | kBatch,
  kPictures = kCases | kPackage,
  kRuns = kJudge | kStress,
  kAny = 32767,
};

// Reads the value of `option` into the options, or says why it cannot.
using TakeValue = std::optional<Refusal> (*)(const char* option, const std::string& value,
                                             Options& options);

struct OptionRow {
  const char* name;
  const char* value;  // the value's name in the usage, or nullptr for a switch
  unsigned modes;     // the modes that take it
  // What is said when it is given in a mode of cases that does not take it.
  const char* elsewhere;
  // The options, one of which it must go with; nullptr for none.
  const char* needs;
  const char* help;  // its lines in the usage, "\n" between them; nullptr: not listed
  TakeValue take;
  // The names its value may take, for a shell's completion; nullptr for a value of one's own.
  std::vector<std::string> (*words)() = nullptr;
};

// The names of a table of named values, for OptionRow::words.
template <auto& kTable>
std::vector<std::string> NamesOf() {
  std::vector<std::string> names;
  for (const auto& entry : kTable)
    names.emplace_back(entry.name);
  return names;
}

// The names of a list of texts, for OptionRow::words.
template <auto& kList>
std::vector<std::string> TextsOf() {
  return {std::begin(kList), std::end(kList)};
}

// A refusal of the value of `option`: "OPTION: REASON".
Refusal Bad(const char* option, const std::string& reason) {
  return {option, reason, ""};
}

// A refusal of how `option` was given: "OPTION REASON".
Refusal Misused(const char* option, const std::string& reason) {
  return {"", std::string(option) + " " + reason, ""};
}

// Plain decimal digits, at most five of them; nothing otherwise.
std::optional<int> ParseDecimal(const std::string& digits) {
  // The length is tested before the conversion, so the largest numeral let through is 99999 and
  // std::stoi can neither overflow nor meet an empty text. Signs and blanks are refused, while
  // leading zeros pass: "007" is 7.
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(digits);
}

// "WxH" with both sides whole numbers from 1 to kMaxPictureSide.
std::optional<Refusal> TakePictureSize(const char* option, const std::string& text,
                                       Options& options) {
  // The first x splits the text: "800x600" gives "800" and "600". A second x stays in the height's
  // part and is refused there as no digit.
  const std::size_t x = text.find('x');
  auto side = [&](const std::string& digits, int& value) {
    const std::optional<int> read = ParseDecimal(digits);
    // The side is stored before its range is checked, so a refused size such as "0x5" leaves a 0
    // in the options. That does no harm, as ParseArguments drops the options when it returns a
    // refusal.
    if (read) value = *read;
    return read && value >= 1 && value <= kMaxPictureSide;
  };
  // The missing x must be tested first, because the sides are cut at its position. With an x at
  // either end one part is empty, which ParseDecimal refuses.
  if (x == std::string::npos || !side(text.substr(0, x), options.pictureSize.width) ||
      !side(text.substr(x + 1), options.pictureSize.height)) {
    return Bad(option, Quoted(text) + " is not WIDTHxHEIGHT, each from 1 to " +
                           std::to_string(kMaxPictureSide));
  }
  return std::nullopt;
}

// Sets the cell alone and leaves width and height as they are; CheckCombinations has already
// refused --cell together with --picture-size.
std::optional<Refusal> TakeCell(const char* option, const std::string& text, Options& options) {
  const std::optional<int> pixels = ParseDecimal(text);
  if (!pixels || *pixels < 1 || *pixels > kMaxCell) {
    return Bad(option,
               Quoted(text) + " is not a whole number from 1 to " + std::to_string(kMaxCell));
  }
  options.pictureSize.cell = *pixels;
  return std::nullopt;
}

// The line ends of --eol, by name.
constexpr NamedValue<LineEnd> kLineEndNames[] = {{"lf", LineEnd::Lf}, {"crlf", LineEnd::CrLf}};

// The shells of --completion, by name.
constexpr NamedValue<Shell> kShellNames[] = {
    {"bash", Shell::Bash}, {"zsh", Shell::Zsh}, {"fish", Shell::Fish}};

// The judge systems of --format: every checker's, and the validators', which have none for CMS.
constexpr NamedValue<JudgeFormat> kCheckerFormats[] = {{"kattis", JudgeFormat::Kattis},
                                                       {"testlib", JudgeFormat::Testlib},
                                                       {"cms", JudgeFormat::Cms},
                                                       {"tps", JudgeFormat::Tps}};
constexpr NamedValue<JudgeFormat> kValidatorFormats[] = {
    {"kattis", JudgeFormat::Kattis}, {"testlib", JudgeFormat::Testlib}, {"tps", JudgeFormat::Tps}};

// The value of a named choice into `field`, or its table's refusal; the name in any case
// ("--layout Kattis" is kattis).
template <auto& kTable, auto kField>
std::optional<Refusal> TakeNamed(const char* option, const std::string& text, Options& options) {
  const auto value = ValueNamed(kTable, LowerCase(text));
  if (!value) return Bad(option, Quoted(text) + " " + NoneOfNames(kTable));
  options.*kField = *value;
  return std::nullopt;
}

// A text taken as it is.
template <auto kField>
std::optional<Refusal> TakeText(const char*, const std::string& text, Options& options) {
  // The field is a template argument of deduced type, so one function body serves each member that
  // a string can be assigned to. An empty text is taken as well.
  options.*kField = text;
  return std::nullopt;
}

// A file name of one's own; refused empty.
template <std::optional<std::string> Options::*kField>
std::optional<Refusal> TakeFileName(const char* option, const std::string& text, Options& options) {
  // The refusal puts the option into the reason itself, so the message reads as one sentence
  // without the colon form that Bad gives.
  if (text.empty()) return Refusal{"", std::string(option) + " needs a file name", ""};
  options.*kField = text;
  return std::nullopt;
}

// The base of --name: a plain name, since its folder is --dir's; a path would leave --dir unsaid.
std::optional<Refusal> TakeBaseName(const char* option, const std::string& text, Options& options) {
  if (text.empty()) return Refusal{"", std::string(option) + " needs a file name", ""};
  // "out/07" is refused, while "07" with --dir out names the same place through the two options.
  if (text.find('/') != std::string::npos) {
    return Bad(option, Quoted(text) + " is not a plain name; give its folder with --dir");
  }
  options.name = text;
  return std::nullopt;
}

// Being called at all means the switch was given, so the value is not looked at. A switch given
// twice has the same effect as once.
template <bool Options::*kField>
std::optional<Refusal> TakeSwitch(const char*, const std::string&, Options& options) {
  options.*kField = true;
  return std::nullopt;
}

// The judge system of an emitted validator or checker, one that CheckCombinations let through.
std::optional<Refusal> TakeFormat(const char*, const std::string& text, Options& options) {
  options.format = ValueNamed(kCheckerFormats, text).value_or(JudgeFormat::Kattis);
  return std::nullopt;
}

// A whole number in plain decimal digits up to `most`, for --seed and --per-class.
std::optional<Refusal> TakeCount(const char* option, const std::string& text, Options& options) {
  // One function serves two rows, so the option's name decides both the limit and the field that
  // is set. Any name other than --seed is treated as --per-class.
  const bool seed = std::string(option) == "--seed";
  const std::uint64_t most = seed ? UINT64_MAX : 1000;
  std::uint64_t value = 0;
  // Twenty digits are as many as UINT64_MAX has. Longer texts are refused unread, even if they are
  // only leading zeros.
  bool plain = !text.empty() && text.size() <= 20;
  for (const char c : text) {
    if (!plain) break;
    // Tests the next step before it is made: value * 10 + digit stays within `most` exactly when
    // value <= (most - digit) / 10. With a limit of 1000, "1000" passes, since 100 <= 1000 / 10;
    // "1001" fails, since (1000 - 1) / 10 is 99 and 100 is more.
    plain = c >= '0' && c <= '9' && value <= (most - static_cast<std::uint64_t>(c - '0')) / 10;
    // Also runs once after a failed test. The arithmetic is unsigned, so it wraps without
    // undefined behaviour, and the result is dropped because `plain` is false by then.
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!plain) {
    return Bad(option, Quoted(text) + " is not a whole number from 0 to " + std::to_string(most));
  }
  if (seed) {
    options.seed = value;
  } else {
    // The value is at most 1000 here, so the cast loses nothing.
    options.perClass = static_cast<std::size_t>(value);
  }
  return std::nullopt;
}

// A whole number of plain decimal digits from `least` to `most` into `field`.
template <auto kField, unsigned kLeast, unsigned kMost>
std::optional<Refusal> TakeWhole(const char* option, const std::string& text, Options& options) {
  const std::optional<int> value = ParseDecimal(text);
  if (!value || *value < static_cast<int>(kLeast) || *value > static_cast<int>(kMost)) {
    return Bad(option, Quoted(text) + " is not a whole number from " + std::to_string(kLeast) +
                           " to " + std::to_string(kMost));
  }
  options.*kField = static_cast<std::remove_reference_t<decltype(options.*kField)>>(*value);
  return std::nullopt;
}

// Megabytes of --memory-limit, from 16 to 16384.
std::optional<Refusal> TakeMemory(const char* option, const std::string& text, Options& options) {
  if (auto refusal = TakeWhole<&Options::memoryLimit, 16, 16384>(option, text, options))
    return refusal;
  options.limitsGiven = true;
  return std::nullopt;
}

// Seconds of --time-limit: plain decimal digits, maybe with a fraction of up to three digits,
// from 0.1 to 60.
std::optional<Refusal> TakeSeconds(const char* option, const std::string& text, Options& options) {
  const std::size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  const std::optional<int> units = ParseDecimal(whole);
  const std::optional<int> parts = fraction.empty() ? 0 : ParseDecimal(fraction);
  const bool written =
      units && parts && fraction.size() <= 3 && (dot == std::string::npos || !fraction.empty());
  const double seconds =
      written ? *units + *parts / std::pow(10.0, static_cast<double>(fraction.size())) : 0;
  if (!written || seconds < 0.1 || seconds > 60) {
    return Bad(option, Quoted(text) + " is not a number of seconds from 0.1 to 60");
  }
  options.timeLimit = seconds;
  options.limitsGiven = true;
  return std::nullopt;
}

// A package's title or author: a text that every format's metadata can carry.
std::optional<Refusal> RefuseMetaText(const char* option, const std::string& text) {
  if (text.empty()) return Refusal{"", std::string(option) + " needs a text", ""};
  // An empty fault means the text is fine; otherwise it is worded to follow the quoted text in the
  // message.
  const std::string fault = MetaTextFault(text);
  if (!fault.empty()) return Bad(option, Quoted(text) + " " + fault);
  return std::nullopt;
}

// A package's author: a text that every format's metadata can carry.
template <auto kField>
std::optional<Refusal> TakeMeta(const char* option, const std::string& text, Options& options) {
  // The field is set only after the check, so a refused text never reaches the metadata.
  if (auto refusal = RefuseMetaText(option, text)) return refusal;
  options.meta.*kField = text;
  return std::nullopt;
}

// A package's title, as TakeMeta takes it, marked as given.
std::optional<Refusal> TakeTitle(const char* option, const std::string& text, Options& options) {
  if (auto refusal = RefuseMetaText(option, text)) return refusal;
  options.meta.title = text;
  // Lets later code tell a title typed by the user from the default, even when both have the same
  // text.
  options.meta.titleGiven = true;
  return std::nullopt;
}

// A package's licence: one of the names the problem formats know, in any case ("CC0" is cc0,
// as the metadata then writes it); one spelt with other marks between its words ("cc-by-sa")
// is answered with the name it meant.
std::optional<Refusal> TakeLicence(const char* option, const std::string& text, Options& options) {
  if (text.empty()) return Refusal{"", std::string(option) + " needs a text", ""};
  const std::string lower = LowerCase(text);
  if (IsKnownLicence(lower)) {
    options.meta.license = lower;
    return std::nullopt;
  }
  const auto words = [](std::string name) {
    for (char& c : name) {
      if (c == '-' || c == '_') c = ' ';
    }
    return name;
  };
  std::string known;
  for (const char* licence : kLicences) {
    known += (known.empty() ? "" : ", ") + std::string(licence);
    if (words(licence) == words(lower)) {
      return Bad(option, Quoted(text) + " is no licence the problem formats know: did you mean " +
                             Quoted(licence) + "?");
    }
  }
  return Bad(option, Quoted(text) + " is none of the licences the problem formats know: " + known);
}

// --no-wrong-submissions: the package holds none of Quembly's.
std::optional<Refusal> TakeNoWrong(const char*, const std::string&, Options& options) {
  options.meta.wrongSubmissions = false;
  return std::nullopt;
}

// The same as TakeSwitch, but for the switches that live one level deeper, in pictureOptions.
template <bool PictureOptions::*kField>
std::optional<Refusal> TakePictureSwitch(const char*, const std::string&, Options& options) {
  options.pictureOptions.*kField = true;
  return std::nullopt;
}

// For options whose whole effect is the choice of a mode. The table still needs a function for
// them, as ParseArguments calls the one of each given row without testing for nullptr.
std::optional<Refusal> TakeNothing(const char*, const std::string&, Options&) {
  return std::nullopt;
}

// Every option of quembly-gen, in the order of the usage. The mode options (--batch and those
// that take no case) choose the mode; the rest are taken in the modes they list.
const OptionRow kOptions[] = {
    {"--dir", "DIR", kCases | kPackage, nullptr, nullptr,
     "write the files into DIR, which must exist (a package's is made)", TakeText<&Options::dir>},
    {"--name", "BASE", kOneCase, "makes one case, not a batch", nullptr,
     "write DIR/BASE.in and DIR/BASE.ans instead, with LF line ends,\n"
     "and print nothing (a judge system's generator step)",
     TakeBaseName},
    {"--eol", "lf|crlf", kCases | kSolve, nullptr, nullptr,
     "the line ends of the files (default crlf for qb.in and qb.out\n"
     "and the plain batch, lf for --name, --solve and package layouts)",
     TakeNamed<kLineEndNames, &Options::eol>, NamesOf<kLineEndNames>},
    {"--picture", "FILE", kOneCase | kCheck, "makes one case, not a batch", nullptr,
     "also save the board's picture, drawn as the window draws it: SVG\n"
     "or PDF when FILE ends in .svg or .pdf, PNG for .png or no suffix;\n"
     "with --check, the program's board with its fault marked in red",
     TakeFileName<&Options::picture>},
    {"--picture-size", "WxH", kPictures | kCheck, nullptr, "--picture or --pictures",
     "the picture area to draw for (default 833x409, 1 to 10000 each)", TakePictureSize},
    {"--cell", "PX", kPictures | kCheck, nullptr, "--picture or --pictures",
     "draw each cell PX pixels wide instead (1 to 100)", TakeCell},
    {"--numbers", nullptr, kPictures, nullptr, "--picture or --pictures",
     "write each piece's number in the picture", TakePictureSwitch<&PictureOptions::numbers>},
    {"--colours", nullptr, kPictures | kCheck, nullptr, "--picture or --pictures",
     "fill the pieces so that no two side by side share a colour",
     TakePictureSwitch<&PictureOptions::colours>},
    {"--batch", "LIST", kBatch | kPackage | kJudge, nullptr, nullptr,
     "one case per line \"N M K\" of LIST (- for standard input), maybe\n"
     "followed by a comment from a #; blank lines and lines starting\n"
     "with # are skipped; every line is checked before anything is\n"
     "written; prints \"NN n m k count\" for each case",
     TakeText<&Options::batch>},
    {"--pictures", "FORMAT", kBatch, "goes with --batch", nullptr,
     "also save each case's picture beside its input file, named like\n"
     "it (data/secret/07.svg beside 07.in); the picture options apply",
     TakeNamed<kPictureFormatNames, &Options::batchPictures>, NamesOf<kPictureFormatNames>},
    {"--layout", "NAME", kBatch, "goes with --batch", nullptr,
     "where the batch's files go; NN counts from 1, padded with zeros to\n"
     "the width of the number of cases (at least 2 digits):\n"
     "  plain    DIR/qb.NN.in, DIR/qb.NN.out (the default)\n"
     "  kattis   DIR/data/secret/NN.in, NN.ans (Kattis, DOMjudge,\n"
     "           BAPCtools)\n"
     "  polygon  DIR/tests/NN, DIR/tests/NN.a (NN as Polygon: 01, ..., 100)\n"
     "  cms      DIR/input/inputI.txt, DIR/output/outputI.txt, I from 0",
     TakeNamed<kLayoutNames, &Options::layout>, NamesOf<kLayoutNames>},
    {"--solve", nullptr, kSolve, nullptr, nullptr,
     "the reference solution: read one case, N M then K (any blanks,\n"
     "tabs and line ends between), from standard input and write its\n"
     "board to standard output; no file is written",
     TakeNothing},
    {"--validate", nullptr, kValidate, nullptr, nullptr,
     "the input validator: accept on standard input exactly \"N M\" LF\n"
     "\"K\" LF in plain decimal, N and M in range and unsigned, one\n"
     "blank between them; exit 0 if valid, else say where and what on\n"
     "standard error and exit 3",
     TakeNothing},
    {"--kattis", nullptr, kValidate, "goes with --validate", nullptr,
     "with --validate: exit 42 if valid and 43 if not, as Kattis,\n"
     "DOMjudge and BAPCtools expect of an input validator",
     TakeSwitch<&Options::kattis>},
    {"--allow-crlf", nullptr, kValidate, "goes with --validate", nullptr,
     "with --validate: take CR LF line ends too (the same on both\n"
     "lines), as the window's qb.in has them",
     TakeSwitch<&Options::allowCrLf>},
    {"--emit-solution", nullptr, kEmit, nullptr, nullptr,
     "print the reference solution as one C++14 source file that\n"
     "compiles alone and writes the bytes of --solve",
     TakeNothing},
    {"--emit-validator", nullptr, kEmitValidator, nullptr, nullptr,
     "print the input validator as one C++14 source file, for the\n"
     "judge system that --format names: kattis (exit 42 or 43; also\n"
     "DOMjudge and BAPCtools, the default), testlib (Polygon) or tps\n"
     "(exit 0 or 1)",
     TakeNothing},
    {"--emit-checker", nullptr, kEmitChecker, nullptr, nullptr,
     "print the checker of answers as one C++14 source file, for the\n"
     "judge system that --format names: kattis (the default), testlib,\n"
     "cms or tps; it accepts any board that keeps the task's rules (see\n"
     "quembly-gen(1))",
     TakeNothing},
    {"--emit-visualizer", nullptr, kEmitVisualizer, nullptr, nullptr,
     "print an output visualizer in BAPCtools' protocol as one C++14\n"
     "source file: it draws a team's board into FEEDBACK_DIR/\n"
     "teamimage.svg, the fault in red",
     TakeNothing},
    {"--format", "NAME", kEmitValidator | kEmitChecker,
     "goes with --emit-validator or --emit-checker", nullptr,
     "with --emit-validator or --emit-checker: the judge system", TakeFormat,
     NamesOf<kCheckerFormats>},
    {"--package", "FORMAT", kPackage, nullptr, nullptr,
     "write a whole problem package into DIR for a judge system:\n"
     "icpc (the ICPC format 2025-09, BAPCtools), kattis (problemtools,\n"
     "DOMjudge), cms, tps or polygon: the cases of --batch LIST as\n"
     "secret data, the samples, the validator, the checker, the\n"
     "solution, the metadata and a statement draft",
     TakeNamed<kPackageFormatNames, &Options::package>, NamesOf<kPackageFormatNames>},
    {"--samples", "LIST", kPackage, "goes with --package", nullptr,
     "the package's samples, one case per line as in --batch (default\n"
     "2 3 5000 and 7 9 16), each with its picture for the statement",
     TakeText<&Options::samples>},
    {"--title", "TEXT", kPackage, "goes with --package", nullptr,
     "the problem's title (default Quembly)", TakeTitle},
    {"--license", "NAME", kPackage, "goes with --package", nullptr,
     "the problem's licence: unknown, public domain, cc0, cc by,\n"
     "cc by-sa, educational or permission (default the format's own)",
     TakeLicence, TextsOf<kLicences>},
    {"--author", "NAME", kPackage, "goes with --package", nullptr,
     "the problem's author and rights owner, which every licence but\n"
     "unknown and public domain needs",
     TakeMeta<&PackageMeta::author>},
    {"--no-wrong-submissions", nullptr, kPackage, "goes with --package", nullptr,
     "leave out the package's wrong submissions (the reference solution\n"
     "with one slip each, which the judges' tools must see refused)",
     TakeNoWrong},
    {"--suggest", nullptr, kSuggest, nullptr, nullptr,
     "print a short list of cases, in the --batch form with a comment\n"
     "on each, that meets every class of the generator's ways: every\n"
     "plan with every way its limit finishes the board, each branch\n"
     "the limit or the board decides, every pair of residues of N and\n"
     "M modulo 6, the corners of the ranges",
     TakeNothing},
    {"--seed", "S", kSuggest | kStress, "goes with --suggest or --stress", nullptr,
     "with --suggest or --stress: the seed of the drawn cases (default 0)", TakeCount},
    {"--per-class", "N", kSuggest, "goes with --suggest", nullptr,
     "with --suggest: N more cases of each class of a plan and a limit,\n"
     "on boards that meet it, k drawn within the class's range (0 to\n"
     "1000, default 0)",
     TakeCount},
    {"--coverage", "LIST", kCoverage, nullptr, nullptr,
     "print how many classes LIST meets, each class it meets with its\n"
     "lines, and a case for each it misses as a line to add to LIST;\n"
     "exit 0 when every class is met, else 4",
     TakeText<&Options::coverage>},
    {"--check", nullptr, kCheck, nullptr, nullptr,
     "check the files INPUT and OUTPUT given after it: OUTPUT, a\n"
     "program's answer to the case in INPUT, by the task's rules, the\n"
     "same as the package checkers'; say why it is wrong; exit 0 if\n"
     "right, 1 if wrong, 3 if INPUT is not a valid input",
     TakeNothing},
    {"--judge", nullptr, kJudge, nullptr, nullptr,
     "run each PROGRAM given after it (an executable, or a .cpp,\n"
     ".cc, .c or .py made ready as the Kattis judges do) on every case\n"
     "of --batch LIST (default the suggested list), each in a fresh\n"
     "empty folder, and print each case's verdict (AC, WA, TLE, RTE,\n"
     "MLE, OLE) and a summary; a PROGRAM under a folder named accepted,\n"
     "wrong_answer, time_limit_exceeded or run_time_error must get that\n"
     "verdict (the wrong ones on some case); exit 0 if each got it,\n"
     "else 1. No sandbox: run only programs you trust",
     TakeNothing},
    {"--stress", nullptr, kStress, nullptr, nullptr,
     "find the smallest case on which the PROGRAM after it is wrong, in\n"
     "the order of n*m, then n, then m, on each board the limits where\n"
     "its classes change, then drawn cases; print it as a list line\n"
     "with its classes, why, and the command that shows it; exit 1\n"
     "when found, 0 when none is by --stop-after",
     TakeNothing},
    {"--time-limit", "S", kRuns | kPackage, "goes with --judge, --stress or --package", nullptr,
     "with --judge or --stress: each run's CPU time in seconds, 0.1 to\n"
     "60 (default 1, the packages' limit); the wall clock stops it at\n"
     "twice that and a second more; with --package, the limit in every\n"
     "format's metadata",
     TakeSeconds},
    {"--memory-limit", "MB", kRuns | kPackage, "goes with --judge, --stress or --package", nullptr,
     "with --judge, --stress or --package: each run's memory, 16 to\n"
     "16384 MB (default 256, the packages' limit)",
     TakeMemory},
    {"--jobs", "N", kRuns, "goes with --judge or --stress", nullptr,
     "with --judge or --stress: runs at once, 1 to 1024 (default the\n"
     "cores this process may use)",
     TakeWhole<&Options::jobs, 1, 1024>},
    {"--stop-after", "S", kStress, "goes with --stress", nullptr,
     "with --stress: give up after S seconds, 1 to 86400 (default 60)",
     TakeWhole<&Options::stopAfter, 1, 86400>},
    {"--quiet", nullptr, kBatch | kPackage | kRuns,
     "goes with --batch, --package, --judge or --stress", nullptr,
     "show no progress; without it, a batch, a package, --judge and\n"
     "--stress show the cases done, the rate and the time left on\n"
     "standard error while it is a terminal (for --batch and --judge,\n"
     "only while standard output is not one, whose lines show the run)",
     TakeSwitch<&Options::quiet>},
    {"--completion", "SHELL", kCompletion, nullptr, nullptr,
     "print the completion of quembly-gen's options, their values and\n"
     "files for SHELL: bash, zsh or fish (the package installs each)",
     TakeNamed<kShellNames, &Options::shell>, NamesOf<kShellNames>},
    {"--help", nullptr, kAny, nullptr, nullptr, nullptr, TakeNothing},
    {"--version", nullptr, kAny, nullptr, nullptr, nullptr, TakeNothing},
};
// Counted from the table, so the loops by index follow when a row is added. The same index is used
// for Given's values.
constexpr std::size_t kOptionCount = sizeof kOptions / sizeof kOptions[0];

// The options that take no case, each choosing its mode.
struct StreamMode {
  // Ties an option to its mode. The name must also be a row of the table, since ChooseMode looks
  // it up through Given::Has, and the bit must be the one that row lists. --package is not among
  // these, as it takes --batch and has a check of its own.
  const char* name;
  Mode mode;
  unsigned bit;
};
const StreamMode kStreamModes[] = {
    {"--solve", Mode::Solve, kSolve},
    {"--validate", Mode::Validate, kValidate},
    {"--emit-solution", Mode::EmitSolution, kEmit},
    {"--emit-visualizer", Mode::EmitVisualizer, kEmitVisualizer},
    {"--emit-validator", Mode::EmitValidator, kEmitValidator},
    {"--emit-checker", Mode::EmitChecker, kEmitChecker},
    {"--suggest", Mode::Suggest, kSuggest},
    {"--coverage", Mode::Coverage, kCoverage},
    {"--completion", Mode::Completion, kCompletion},
};

// Compares whole names, so an abbreviation such as "--pic" finds nothing. The result points into
// the table, which lets callers subtract its start to get the row's index.
const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : kOptions) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// An option is "--" followed by a letter, or "-" followed by a letter that does not start a
// hexadecimal numeral; anything else that starts with "-" is a number, maybe a refused one
// ("-2147483649", "- 5", "-+5"), so that a negative K is never taken for an option.
bool IsOption(const std::string& arg) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  // A lone "-" and an empty argument are not options.
  if (arg.size() < 2 || arg[0] != '-') return false;
  // "--" alone and "--dir" count as options; "--5" does not and goes to the numbers.
  if (arg[1] == '-') return arg.size() == 2 || letter(arg[2]);
  // "-h" is an option, but "-x10" is the negative of hexadecimal 10, as the usage allows a sign
  // before x.
  return letter(arg[1]) && arg[1] != 'x' && arg[1] != 'X';
}

// The arguments sorted: the numbers, and the value of each option given (the last, if twice).
struct Given {
  std::vector<TypedNumber> numbers;
  std::vector<std::string> operands;  // the same arguments as they are, for the modes of files
  std::vector<std::optional<std::string>> values;  // by the rows of kOptions

  // The name must be in the table: the result of FindOption is used without a test for nullptr.
  bool Has(const char* name) const { return values[FindOption(name) - kOptions].has_value(); }
  // Call this only after Has has returned true for the same name, as an empty optional is
  // dereferenced otherwise. The reference lives as long as this Given.
  const std::string& Value(const char* name) const { return *values[FindOption(name) - kOptions]; }
};

std::variant<Given, Refusal> SortGivenArguments(const std::vector<std::string>& args) {
  auto sorted = SortArguments(OptionNames(kOptions), args, IsOption);
  if (auto* refusal = std::get_if<Refusal>(&sorted)) return std::move(*refusal);
  Given given;
  given.values = std::move(std::get<SortedArguments>(sorted).values);
  for (const std::string_view number : std::get<SortedArguments>(sorted).others) {
    given.numbers.push_back(ReadNumber(std::string(number)));
    given.operands.emplace_back(number);
  }
  return given;
}

// A mode that takes no case takes its own options and no other.
std::optional<Refusal> CheckStreamMode(const Given& given, const char* stream, unsigned bit) {
  // --batch would also be caught as a stray option further down; testing it here gives a message
  // that names it together with N M K.
  if (!given.numbers.empty() || given.Has("--batch")) {
    return Refusal{"", std::string(stream) + " takes no N M K and no --batch", ""};
  }
  // Collects the options this mode does take, for the message: --solve gives " but --eol",
  // --validate gives " but --kattis, --allow-crlf", and --emit-solution gives nothing.
  std::string own;
  bool stray = false;
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptions[i];
    // The mode's own option and those taken everywhere are neither stray nor worth listing.
    if (row.modes == kAny || row.name == std::string(stream)) continue;
    if (row.modes & bit) own += std::string(own.empty() ? " but " : ", ") + row.name;
    // Remembered rather than returned at once, because the list of the mode's own options is
    // complete only when the loop ends.
    stray = stray || (given.values[i] && !(row.modes & bit));
  }
  if (stray) return Refusal{"", std::string(stream) + " takes no other option" + own, ""};
  return std::nullopt;
}

// One case takes N M K, a batch none; each takes the options of its mode.
std::optional<Refusal> CheckCaseMode(const Given& given, Mode mode) {
  const unsigned bit = mode == Mode::Batch ? kBatch : kOneCase;
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (given.values[i] && !(kOptions[i].modes & kCases)) {
      return Misused(kOptions[i].name, kOptions[i].elsewhere);
    }
  }
  if (mode == Mode::Batch && !given.numbers.empty()) {
    return Refusal{"", "give either N M K or --batch LIST, not both", ""};
  }
  if (mode == Mode::OneCase && given.numbers.size() != 3) {
    // The numbers given, quoted as typed, and what is missing or too many.
    const std::size_t count = given.numbers.size();
    std::string typed;
    for (std::size_t i = 0; i < count; ++i)
      typed += (i == 0 ? "" : " ") + Quoted(given.numbers[i].text);
    if (count == 0) return Refusal{"", "expected N M K or --batch LIST (see --help)", ""};
    if (count < 3) {
      return Refusal{"",
                     std::string(count == 1 ? "M and K are" : "K is") +
                         " missing: expected N M K, given " + typed + " (see --help)",
                     ""};
    }
    std::string extra;
    for (std::size_t i = 3; i < count; ++i)
      extra += (i == 3 ? "" : " ") + Quoted(given.numbers[i].text);
    return Refusal{
        "",
        (count == 4 ? std::string("one number") : std::to_string(count - 3) + " numbers") +
            " too many: " + extra + " after N M K (see --help)",
        ""};
  }
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (given.values[i] && !(kOptions[i].modes & bit)) {
      return Misused(kOptions[i].name, kOptions[i].elsewhere);
    }
  }
  return std::nullopt;
}

// A package is written into a folder of its own, from lists; it takes no N M K.
std::optional<Refusal> CheckPackageMode(const Given& given) {
  // The numbers are refused first, before any option is looked at.
  if (!given.numbers.empty()) return Refusal{"", "--package takes no N M K", ""};
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (given.values[i] && !(kOptions[i].modes & kPackage)) {
      // Uses its own words instead of the row's `elsewhere`, which is written for the modes of
      // cases and may be nullptr.
      return Misused(kOptions[i].name, "does not go with --package");
    }
  }
  if (!given.Has("--dir")) return Refusal{"", "--package needs --dir DIR", ""};
  // Standard input can be read through just once, so two lists cannot both come from it. Both
  // options must be present before their values are compared, as Value requires.
  if (given.Has("--batch") && given.Has("--samples") && given.Value("--batch") == "-" &&
      given.Value("--samples") == "-") {
    return Refusal{"", "only one of --batch and --samples may read standard input", ""};
  }
  return std::nullopt;
}

// The modes that take files and programs in place of N M K: how many they take.
struct OperandMode {
  const char* name;
  Mode mode;
  unsigned bit;
  std::size_t least, most;
  const char* operands;  // as the refusal names them
};
const OperandMode kOperandModes[] = {
    {"--check", Mode::Check, kCheck, 2, 2, "INPUT OUTPUT"},
    {"--judge", Mode::Judge, kJudge, 1, 64, "PROGRAM..."},
    {"--stress", Mode::Stress, kStress, 1, 1, "PROGRAM"},
};

// A mode of files takes its own options and its operands, and nothing else.
std::optional<Refusal> CheckOperandMode(const Given& given, const OperandMode& mode) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (given.values[i] && !(kOptions[i].modes & mode.bit) && kOptions[i].name != mode.name) {
      return Misused(kOptions[i].name, std::string("does not go with ") + mode.name);
    }
  }
  if (given.operands.size() < mode.least || given.operands.size() > mode.most) {
    return Refusal{"", std::string(mode.name) + " takes " + mode.operands, ""};
  }
  return std::nullopt;
}

// The mode the given options choose, or why they choose none.
std::variant<Mode, Refusal> ChooseMode(const Given& given) {
  if (given.Has("--help")) return Mode::Help;
  if (given.Has("--version")) return Mode::Version;
  for (const OperandMode& candidate : kOperandModes) {
    if (!given.Has(candidate.name)) continue;
    for (const OperandMode& other : kOperandModes) {
      if (&other != &candidate && given.Has(other.name)) {
        return Refusal{"", "choose one of --check, --judge and --stress", ""};
      }
    }
    if (std::optional<Refusal> refusal = CheckOperandMode(given, candidate)) {
      return std::move(*refusal);
    }
    return candidate.mode;
  }
  const Mode cases = given.Has("--batch") ? Mode::Batch : Mode::OneCase;
  const StreamMode* stream = nullptr;
  for (const StreamMode& candidate : kStreamModes) {
    if (!given.Has(candidate.name)) continue;
    if (stream != nullptr) {
      return Refusal{"",
                     "choose one of --solve, --validate, --emit-solution, --emit-validator, "
                     "--emit-checker, --emit-visualizer, --suggest and --coverage",
                     ""};
    }
    stream = &candidate;
  }
  if (stream == nullptr && given.Has("--package")) {
    if (std::optional<Refusal> refusal = CheckPackageMode(given)) return std::move(*refusal);
    return Mode::Package;
  }
  std::optional<Refusal> refusal = stream != nullptr
                                       ? CheckStreamMode(given, stream->name, stream->bit)
                                       : CheckCaseMode(given, cases);
  if (refusal) return std::move(*refusal);
  return stream != nullptr ? stream->mode : cases;
}

// The options checked against each other once the mode is chosen (ChooseMode has checked what
// the mode itself takes): an option that needs a picture, two that exclude each other, a judge
// system that the emitted source has no version for, and a licence that needs an owner.
std::optional<Refusal> CheckCombinations(const Given& given, Mode mode) {
  const bool picture = given.Has("--picture") || given.Has("--pictures") || given.Has("--package");
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (given.values[i] && kOptions[i].needs != nullptr && !picture) {
      return Misused(kOptions[i].name, std::string("goes with ") + kOptions[i].needs);
    }
  }
  if (given.Has("--picture-size") && given.Has("--cell")) {
    return Refusal{"", "choose one of --picture-size and --cell", ""};
  }
  if (given.Has("--format")) {
    // Only the checker has a version for CMS.
    const std::string& format = given.Value("--format");
    if (mode == Mode::EmitChecker && !ValueNamed(kCheckerFormats, format)) {
      return Bad("--format", Quoted(format) + " " + NoneOfNames(kCheckerFormats));
    }
    if (mode != Mode::EmitChecker && !ValueNamed(kValidatorFormats, format)) {
      return Bad("--format", Quoted(format) + " " + NoneOfNames(kValidatorFormats));
    }
  }
  // A licence of no known name is refused by its own row.
  if (given.Has("--license") && IsKnownLicence(given.Value("--license")) &&
      LicenceNeedsOwner(given.Value("--license")) && !given.Has("--author")) {
    return Bad("--license",
               Quoted(given.Value("--license")) + " needs --author, the problem's rights owner");
  }
  return std::nullopt;
}

}  // namespace

std::variant<Options, Refusal> ParseArguments(const std::vector<std::string>& args) {
  auto sorted = SortGivenArguments(args);
  if (auto* refusal = std::get_if<Refusal>(&sorted)) return std::move(*refusal);
  const Given& given = std::get<Given>(sorted);
  const auto mode = ChooseMode(given);
  if (const auto* refusal = std::get_if<Refusal>(&mode)) return *refusal;

  Options options;
  options.mode = std::get<Mode>(mode);
  if (options.mode == Mode::Help || options.mode == Mode::Version) return options;
  options.numbers = given.numbers;
  options.operands = given.operands;
  if (std::optional<Refusal> refusal = CheckCombinations(given, options.mode)) {
    return std::move(*refusal);
  }
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (!given.values[i]) continue;
    if (std::optional<Refusal> refusal =
            kOptions[i].take(kOptions[i].name, *given.values[i], options)) {
      return std::move(*refusal);
    }
  }
  return options;
}

std::string UsageText() {
  std::string text =
      "Usage: quembly-gen N M K [--dir DIR] [--name BASE] [--eol lf|crlf]\n"
      "                   [--picture FILE [PICTURE OPTIONS]]\n"
      "       quembly-gen --batch LIST [--dir DIR] [--layout NAME] [--eol lf|crlf]\n"
      "                   [--pictures svg|png|pdf [PICTURE OPTIONS]] [--quiet]\n"
      "       quembly-gen --solve [--eol lf|crlf]\n"
      "       quembly-gen --validate [--kattis] [--allow-crlf]\n"
      "       quembly-gen --package FORMAT --dir DIR [--batch LIST] [--samples LIST]\n"
      "                   [--title TEXT] [--license NAME] [--author NAME]\n"
      "                   [--time-limit S] [--memory-limit MB] [--no-wrong-submissions]\n"
      "                   [PICTURE OPTIONS] [--quiet]\n"
      "       quembly-gen --suggest [--seed S] [--per-class N]\n"
      "       quembly-gen --coverage LIST\n"
      "       quembly-gen --emit-solution\n"
      "       quembly-gen --emit-validator [--format kattis|testlib|tps]\n"
      "       quembly-gen --emit-checker [--format kattis|testlib|cms|tps]\n"
      "       quembly-gen --emit-visualizer\n"
      "       quembly-gen --completion bash|zsh|fish\n"
      "       quembly-gen --check INPUT OUTPUT\n"
      "                   [--picture FILE [--picture-size WxH | --cell PX] [--colours]]\n"
      "       quembly-gen --judge PROGRAM... [--batch LIST] [RUN OPTIONS]\n"
      "       quembly-gen --stress PROGRAM [--stop-after S] [--seed S] [RUN OPTIONS]\n"
      "       quembly-gen --help | --version\n"
      "PICTURE OPTIONS: [--picture-size WxH | --cell PX] [--numbers] [--colours]\n"
      "RUN OPTIONS: [--time-limit S] [--memory-limit MB] [--jobs N] [--quiet]\n"
      "\n"
      "Makes the test case of an N-row by M-column board cut into at most K L-shaped\n"
      "pieces, writes DIR/qb.out (the board) and DIR/qb.in (N M, then K) and prints the\n"
      "number of pieces. DIR is the current directory unless given. Each file is\n"
      "replaced whole. The bytes depend on N, M, K and the line ends only.\n"
      "\n"
      "Numbers: N from 2 to 100, M from 3 to 100, K any 32-bit number (below 1: an\n"
      "empty board). Leading blanks, then one sign + or -, then decimal digits, or\n"
      "hexadecimal after $, x or 0x ($64 is 100; at most 8 digits, $FFFFFFFF is -1).\n"
      "Nothing may follow. A negative K is a number, not an option.\n"
      "\n";
  for (const OptionRow& row : kOptions) {
    if (row.help != nullptr) text += OptionHelp(row.name, row.value, row.help);
  }
  text +=
      "\n"
      "Exit status: 0 done; 1 a file could not be read or written (the cases before\n"
      "it stay); 2 a bad argument, list line or --solve input (nothing written); 3 an\n"
      "input that --validate refuses (43 with --kattis, 42 for a valid one); 4 a class\n"
      "that --coverage finds no case for. --check: 1 a wrong answer; --judge: 1 a\n"
      "program that did not get its expected verdict; --stress: 1 a failing case found.\n"
      "\n"
      "Examples:\n"
      "  quembly-gen 4 7 5000 --dir cases          one case, qb.in and qb.out\n"
      "  quembly-gen --suggest > cases.txt         a test set that meets every class\n"
      "  quembly-gen --coverage cases.txt          what an edited list still meets\n"
      "  quembly-gen --package kattis --dir myproblem --batch cases.txt\n"
      "                                            a whole problem package\n"
      "  quembly-gen --judge sol.cpp --batch cases.txt\n"
      "                                            a program judged on every case\n"
      "  quembly-gen --stress sol.cpp              its smallest failing case\n"
      "  printf '2 3 1\\n9 9 $10\\n' | quembly-gen --batch - --dir tests\n"
      "\n"
      "See also quembly-gen(1) and quembly(1).\n";
  return text;
}

std::vector<CompletedOption> CompletedOptions() {
  std::vector<CompletedOption> completed;
  for (const OptionRow& row : kOptions) {
    CompletedOption option;
    option.name = row.name;
    const std::string value = row.value != nullptr ? row.value : "";
    if (row.words != nullptr) {
      option.value = CompletedOption::Value::Words;
      option.words = row.words();
    } else if (value == "DIR") {
      option.value = CompletedOption::Value::Folder;
    } else if (value == "FILE" || value == "LIST") {
      option.value = CompletedOption::Value::File;
    } else if (!value.empty()) {
      option.value = CompletedOption::Value::Text;
    }
    std::string help = row.help != nullptr       ? row.help
                       : option.name == "--help" ? "print the usage"
                                                 : "print the version";
    // Its first clause, on one line: what a shell shows beside the name.
    std::replace(help.begin(), help.end(), '\n', ' ');
    std::size_t end = help.size();
    for (const char* mark : {"; ", ": ", " ("})
      end = std::min(end, help.find(mark));
    option.help = help.substr(0, end);
    completed.push_back(std::move(option));
  }
  return completed;
}

}  // namespace quembly
