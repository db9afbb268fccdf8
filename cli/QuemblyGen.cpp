#include "cli/QuemblyGen.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include "app/BoardInput.h"
#include "app/PartitionDrawing.h"
#include "app/Regenerate.h"
#include "cli/BatchLayout.h"
#include "cli/BatchList.h"
#include "cli/EmittedSolution.h"
#include "cli/PictureModule.h"
#include "cli/Solve.h"
#include "cli/StopSignals.h"
#include "cli/ValidateInput.h"
#include "partition/PieceGrid.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/Quote.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

constexpr const char* kProgram = "quembly-gen";

constexpr const char* kUsage =
    "Usage: quembly-gen N M K [--dir DIR] [--name BASE] [--eol lf|crlf]\n"
    "                   [--picture FILE.png [--picture-size WxH]]\n"
    "       quembly-gen --batch LIST [--dir DIR] [--layout NAME] [--eol lf|crlf]\n"
    "       quembly-gen --solve [--eol lf|crlf]\n"
    "       quembly-gen --validate [--kattis]\n"
    "       quembly-gen --emit-solution\n"
    "       quembly-gen --help | --version\n"
    "\n"
    "Makes the test case of an N-row by M-column board cut into at most K L-shaped pieces,\n"
    "writes DIR/qb.out (the board) and DIR/qb.in (N M, then K) and prints the number of\n"
    "pieces. DIR is the current directory unless given. Each file is replaced whole. The\n"
    "bytes depend on N, M, K and the line ends only.\n"
    "\n"
    "Numbers: N from 2 to 100, M from 3 to 100, K any 32-bit number (below 1: an empty\n"
    "board). Leading blanks, then one sign + or -, then decimal digits, or hexadecimal after\n"
    "$, x or 0x ($64 is 100; at most 8 digits, $FFFFFFFF is -1). Nothing may follow.\n"
    "A negative K is a number, not an option.\n"
    "\n"
    "  --dir DIR             write the files into DIR, which must exist\n"
    "  --name BASE           write DIR/BASE.in and DIR/BASE.ans instead, with LF line ends,\n"
    "                        and print nothing (a judge system's generator step)\n"
    "  --eol lf|crlf         the line ends of the files (default crlf for qb.in and qb.out\n"
    "                        and the plain batch, lf for --name, --solve and package layouts)\n"
    "  --picture FILE.png    also save the board as PNG, drawn as the window draws it\n"
    "  --picture-size WxH    the picture area to draw for (default 833x409, 1 to 10000 each)\n"
    "  --batch LIST          one case per line \"N M K\" of LIST (- for standard input);\n"
    "                        blank lines and lines starting with # are skipped; every line is\n"
    "                        checked before anything is written; prints \"NN n m k count\"\n"
    "                        for each case\n"
    "  --layout NAME         where the batch's files go; NN counts from 1, padded with zeros to\n"
    "                        the width of the number of cases (at least 2 digits):\n"
    "                          plain    DIR/qb.NN.in, DIR/qb.NN.out (the default)\n"
    "                          kattis   DIR/data/secret/NN.in, NN.ans (Kattis, DOMjudge,\n"
    "                                   BAPCtools)\n"
    "                          polygon  DIR/tests/NN, DIR/tests/NN.a\n"
    "                          cms      DIR/input/inputI.txt, DIR/output/outputI.txt, I from 0\n"
    "  --solve               the reference solution: read one case, N M then K (any blanks,\n"
    "                        tabs and line ends between), from standard input and write its\n"
    "                        board to standard output; no file is written\n"
    "  --validate            the input validator: accept on standard input exactly \"N M\" LF\n"
    "                        \"K\" LF (or CR LF on both lines) in plain decimal, N and M in range\n"
    "                        and unsigned, one blank between them; exit 0 if valid, else say\n"
    "                        where and what on standard error and exit 3\n"
    "  --kattis              with --validate: exit 42 if valid and 43 if not, as Kattis,\n"
    "                        DOMjudge and BAPCtools expect of an input validator\n"
    "  --emit-solution       print the reference solution as one C++17 source file that\n"
    "                        compiles alone and writes the bytes of --solve\n"
    "\n"
    "Exit status: 0 done; 1 a file could not be read or written (the cases before it stay);\n"
    "2 a bad argument, list line or --solve input (nothing written); 3 an input that\n"
    "--validate refuses.\n"
    "\n"
    "Examples:\n"
    "  quembly-gen 4 7 5000 --dir cases\n"
    "  printf '2 3 1\\n9 9 $10\\n' | quembly-gen --batch - --dir tests\n"
    "  quembly-gen --batch cases.txt --layout kattis --dir myproblem\n"
    "  printf '4 7\\n5000\\n' | quembly-gen --solve\n"
    "\n"
    "See also quembly-gen(1) and quembly(1).\n";

// A mistake in how quembly-gen was called: reported in one line, exit status 2.
struct UsageError {
  std::string message;
};

enum class Mode { Help, Version, OneCase, Batch, Solve, Validate, EmitSolution };

struct Options {
  Mode mode = Mode::OneCase;
  std::optional<std::string> batch;
  std::string dir;
  std::vector<TypedNumber> numbers;  // N, M and K, each read once; they view the arguments
  std::optional<std::string> name;
  std::optional<LineEnd> eol;
  Layout layout = Layout::Plain;
  std::optional<std::string> picture;
  int pictureWidth = 833;  // the window's picture area at its first size
  int pictureHeight = 409;
  bool kattis = false;
};

constexpr int kMaxPictureSide = 10000;

// "WxH" with both sides whole numbers from 1 to kMaxPictureSide.
void ParsePictureSize(const std::string& text, Options& options) {
  const std::size_t x = text.find('x');
  auto side = [&](const std::string& digits, int& value) {
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    value = std::stoi(digits);
    return value >= 1 && value <= kMaxPictureSide;
  };
  if (x == std::string::npos || !side(text.substr(0, x), options.pictureWidth) ||
      !side(text.substr(x + 1), options.pictureHeight)) {
    throw UsageError{"--picture-size: " + Quoted(text) + " is not WIDTHxHEIGHT, each from 1 to " +
                     std::to_string(kMaxPictureSide)};
  }
}

LineEnd ParseLineEnd(const std::string& text) {
  if (text == "lf") return LineEnd::Lf;
  if (text == "crlf") return LineEnd::CrLf;
  throw UsageError{"--eol: " + Quoted(text) + " is neither lf nor crlf"};
}

// An option is "--" followed by a letter, or "-" followed by a letter that does not start a
// hexadecimal numeral; anything else that starts with "-" is a number, maybe a refused one
// ("-2147483649", "- 5", "-+5"), so that a negative K is never taken for an option.
bool IsOption(const std::string& arg) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (arg.size() < 2 || arg[0] != '-') return false;
  if (arg[1] == '-') return arg.size() == 2 || letter(arg[2]);
  return letter(arg[1]) && arg[1] != 'x' && arg[1] != 'X';
}

// Written by hand because a general option parser takes "-1" or "-$10" for an option, while
// here they are a K of -1 and -16.
Options ParseArguments(const std::vector<std::string>& args) {
  Options options;
  auto optionValue = [&](std::size_t& i, const std::string& name) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
      return arg.substr(name.size() + 1);
    }
    if (i + 1 >= args.size()) throw UsageError{name + " needs a value"};
    return args[++i];
  };
  auto named = [](const std::string& arg, const std::string& name) {
    return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
  };

  bool help = false, version = false, solve = false, validate = false, emit = false;
  bool onlyNumbers = false;
  std::optional<std::string> pictureSize, layout;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyNumbers || !IsOption(arg)) {
      options.numbers.push_back(ReadNumber(arg));
    } else if (arg == "--") {
      onlyNumbers = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--solve") {
      solve = true;
    } else if (arg == "--validate") {
      validate = true;
    } else if (arg == "--kattis") {
      options.kattis = true;
    } else if (arg == "--emit-solution") {
      emit = true;
    } else if (named(arg, "--dir")) {
      options.dir = optionValue(i, "--dir");
    } else if (named(arg, "--batch")) {
      options.batch = optionValue(i, "--batch");
    } else if (named(arg, "--name")) {
      options.name = optionValue(i, "--name");
    } else if (named(arg, "--eol")) {
      options.eol = ParseLineEnd(optionValue(i, "--eol"));
    } else if (named(arg, "--layout")) {
      layout = optionValue(i, "--layout");
    } else if (named(arg, "--picture")) {
      options.picture = optionValue(i, "--picture");
    } else if (named(arg, "--picture-size")) {
      pictureSize = optionValue(i, "--picture-size");
    } else {
      throw UsageError{"unknown option " + Quoted(arg)};
    }
  }
  if (help || version) {
    options.mode = help ? Mode::Help : Mode::Version;
    return options;
  }

  // The other modes read their case elsewhere and write no case files.
  const char* alone = solve ? "--solve" : validate ? "--validate" : emit ? "--emit-solution" : "";
  if (solve + validate + emit > 1) {
    throw UsageError{"choose one of --solve, --validate and --emit-solution"};
  }
  if (*alone != '\0') {
    if (!options.numbers.empty() || options.batch) {
      throw UsageError{std::string(alone) + " takes no N M K and no --batch"};
    }
    const bool eolAllowed = solve;
    if (!options.dir.empty() || options.name || options.picture || pictureSize || layout ||
        (options.eol && !eolAllowed) || (options.kattis && !validate)) {
      throw UsageError{std::string(alone) + " takes no other option" + (solve ? " but --eol" : "") +
                       (validate ? " but --kattis" : "")};
    }
    options.mode = solve ? Mode::Solve : validate ? Mode::Validate : Mode::EmitSolution;
    return options;
  }
  if (options.kattis) throw UsageError{"--kattis goes with --validate"};

  if (options.batch && !options.numbers.empty()) {
    throw UsageError{"give either N M K or --batch LIST, not both"};
  }
  if (!options.batch && options.numbers.size() != 3) {
    throw UsageError{"expected N M K or --batch LIST (see --help)"};
  }
  if (options.batch && options.picture) throw UsageError{"--picture makes one case, not a batch"};
  if (options.batch && options.name) throw UsageError{"--name makes one case, not a batch"};
  if (layout && !options.batch) throw UsageError{"--layout goes with --batch"};
  if (pictureSize && !options.picture) throw UsageError{"--picture-size goes with --picture"};
  if (options.name && options.name->empty()) throw UsageError{"--name needs a file name"};
  if (options.picture && options.picture->empty()) throw UsageError{"--picture needs a file name"};
  if (pictureSize) ParsePictureSize(*pictureSize, options);
  if (layout) {
    const std::optional<Layout> named = LayoutNamed(*layout);
    if (!named) {
      throw UsageError{"--layout: " + Quoted(*layout) + " is not plain, kattis, polygon or cms"};
    }
    options.layout = *named;
  }
  options.mode = options.batch ? Mode::Batch : Mode::OneCase;
  return options;
}

std::string RefusalText(const InputRefusal& refusal) {
  return std::string(FieldName(refusal.field)) + ": " + refusal.reason;
}

// A picture is checked before the case is written: it must not overwrite one of the case's own
// files, its folder must exist, and the encoder must load.
void CheckPicturePath(const std::string& picture, const CasePaths& paths) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::path shown = fs::weakly_canonical(fs::absolute(picture), ignored);
  for (const std::string& own : {paths.answer, paths.input}) {
    if (shown == fs::weakly_canonical(fs::absolute(own), ignored)) {
      throw UsageError{"--picture: " + Quoted(picture) + " is one of the case's own files"};
    }
  }
  fs::path folder = fs::path(picture).parent_path();
  if (folder.empty()) folder = ".";
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) throw EInOutError(picture, errno);
  if (!S_ISDIR(st.st_mode)) throw EInOutError(picture, ENOTDIR);
  LoadPictureModule();
}

int SingleCase(const Options& options, std::ostream& out, std::ostream& err) {
  const auto read = CheckBoardInput(options.numbers[0], options.numbers[1], options.numbers[2]);
  if (const auto* refusal = std::get_if<InputRefusal>(&read)) {
    err << kProgram << ": " << RefusalText(*refusal) << '\n';
    return kExitBadInput;
  }
  Bitmap picture;
  PaintStep paint;
  if (options.picture) {
    paint = [&](std::int32_t m, std::int32_t n) {
      DrawBoard(PieceGrid, m, n, options.pictureWidth, options.pictureHeight, picture);
    };
  }
  CasePaths paths = CasePathsIn(options.dir);
  LineEnd eol = options.eol.value_or(LineEnd::CrLf);
  if (options.name) {
    paths = CasePathsIn(options.dir, *options.name);
    paths.answer = paths.answer.substr(0, paths.answer.size() - 4) + ".ans";
    eol = options.eol.value_or(LineEnd::Lf);
  }
  if (options.picture) CheckPicturePath(*options.picture, paths);
  const CaseInProgress writing;
  const std::int32_t count =
      MakeCase(std::get<BoardInput>(read), paint, paths, RealFileSystem(), eol);
  if (options.picture) {
    ReplaceFile(RealFileSystem(), *options.picture, EncodePngByModule(picture, *options.picture));
  }
  if (!options.name) out << count << '\n';
  return kExitOk;
}

// One case from standard input, its answer to standard output.
int Solve(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadAtMost(in, kMaxCaseInput, text)) {
    if (in.bad()) throw EInOutError("standard input", EIO);
    err << kProgram << ": standard input: longer than any case\n";
    return kExitBadInput;
  }
  const auto read = ReadCaseText(text);
  if (const auto* why = std::get_if<std::string>(&read)) {
    err << kProgram << ": standard input: " << *why << '\n';
    return kExitBadInput;
  }
  out << SolveCase(std::get<BoardInput>(read), options.eol.value_or(LineEnd::Lf));
  return kExitOk;
}

// Standard input checked as an input file of the task.
int Validate(const Options& options, std::istream& in, std::ostream& err) {
  const int valid = options.kattis ? kExitKattisValid : kExitOk;
  const int invalid = options.kattis ? kExitKattisInvalid : kExitInvalidInput;
  std::string text;
  if (!ReadAtMost(in, kMaxCaseInput, text)) {
    if (in.bad()) throw EInOutError("standard input", EIO);
    err << kProgram << ": standard input: longer than any valid input\n";
    return invalid;
  }
  if (const std::optional<std::string> mistake = ValidateInput(text)) {
    err << kProgram << ": standard input:" << *mistake << '\n';
    return invalid;
  }
  return valid;
}

// Every case of the list, read as a stream from the file or, for "-", from `in`; the first bad
// line is a usage error, a read error a file error.
std::vector<BoardInput> ReadBatch(const std::string& list, std::istream& in) {
  BatchListReader reader(list);
  char buffer[65536];
  auto refuse = [](const std::optional<std::string>& refusal) {
    if (refusal) throw UsageError{*refusal};
  };
  if (list == "-") {
    while (true) {
      errno = 0;
      in.read(buffer, sizeof buffer);
      if (in.bad()) throw EInOutError("-", errno != 0 ? errno : EIO);
      if (in.gcount() == 0) break;
      refuse(reader.Feed({buffer, static_cast<std::size_t>(in.gcount())}));
    }
  } else {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(list.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) throw EInOutError(list, errno);
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
      refuse(reader.Feed({buffer, got}));
    if (std::ferror(file.get())) throw EInOutError(list, errno != 0 ? errno : EIO);
  }
  refuse(reader.Finish());
  return reader.Cases();
}

// Standard output must take every line: a full disk or a closed descriptor is a file error.
// Called right after writing, so that errno still tells why a write failed.
void CheckOutput(std::ostream& out) {
  if (out) {
    errno = 0;
    out.flush();
  }
  if (!out) throw EInOutError("standard output", errno != 0 ? errno : EIO);
}

int Batch(const Options& options, std::istream& in, std::ostream& out) {
  const std::vector<BoardInput> cases = ReadBatch(*options.batch, in);
  if (cases.empty()) return kExitOk;
  FileSystem& fs = RealFileSystem();
  for (const std::filesystem::path& folder : LayoutFolders(options.layout, options.dir)) {
    MakeFolders(fs, folder.string());
  }
  const LineEnd eol = options.eol.value_or(DefaultLineEnd(options.layout));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string number = CaseNumber(options.layout, i, cases.size());
    const BoardInput& input = cases[i];
    std::int32_t count = 0;
    {
      const CaseInProgress writing;
      count = MakeCase(input, {}, BatchCasePaths(options.layout, options.dir, number), fs, eol);
    }
    out << number << ' ' << input.n << ' ' << input.m << ' ' << input.k << ' ' << count << '\n';
    CheckOutput(out);
  }
  return kExitOk;
}

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  switch (options.mode) {
    case Mode::Help:
      out << kUsage;
      return kExitOk;
    case Mode::Version:
      out << kProgram << ' ' << QUEMBLY_VERSION << '\n';
      return kExitOk;
    case Mode::EmitSolution:
      out << SolutionSource();
      return kExitOk;
    case Mode::Solve:
      return Solve(options, in, out, err);
    case Mode::Validate:
      return Validate(options, in, err);
    case Mode::Batch:
      return Batch(options, in, out);
    case Mode::OneCase:
      return SingleCase(options, out, err);
  }
  return kExitOk;
}

}  // namespace

int QuemblyGenMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  try {
    const Options options = ParseArguments(args);
    const int status = Run(options, in, out, err);
    CheckOutput(out);
    return status;
  } catch (const UsageError& error) {
    err << kProgram << ": " << error.message << '\n';
    return kExitBadInput;
  } catch (const EInOutError& error) {
    out.flush();
    err << kProgram << ": " << error.File() << ": " << error.what() << '\n';
    return kExitFileError;
  }
}

}  // namespace quembly
