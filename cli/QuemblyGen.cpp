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
#include "app/Regenerate.h"
#include "app/VersionText.h"
#include "cli/Arguments.h"
#include "cli/BatchLayout.h"
#include "cli/BatchList.h"
#include "cli/BatchWriter.h"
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
    "                   [--picture FILE [PICTURE OPTIONS]]\n"
    "       quembly-gen --batch LIST [--dir DIR] [--layout NAME] [--eol lf|crlf]\n"
    "                   [--pictures svg|png|pdf [PICTURE OPTIONS]]\n"
    "       quembly-gen --solve [--eol lf|crlf]\n"
    "       quembly-gen --validate [--kattis]\n"
    "       quembly-gen --emit-solution\n"
    "       quembly-gen --help | --version\n"
    "PICTURE OPTIONS: [--picture-size WxH | --cell PX] [--numbers] [--colours]\n"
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
    "  --picture FILE        also save the board's picture, drawn as the window draws it: SVG\n"
    "                        or PDF when FILE ends in .svg or .pdf, else PNG\n"
    "  --picture-size WxH    the picture area to draw for (default 833x409, 1 to 10000 each)\n"
    "  --cell PX             draw each cell PX pixels wide instead (1 to 100)\n"
    "  --numbers             write each piece's number in the picture\n"
    "  --colours             fill the pieces so that no two side by side share a colour\n"
    "  --batch LIST          one case per line \"N M K\" of LIST (- for standard input);\n"
    "                        blank lines and lines starting with # are skipped; every line is\n"
    "                        checked before anything is written; prints \"NN n m k count\"\n"
    "                        for each case\n"
    "  --pictures FORMAT     also save each case's picture beside its input file, named like\n"
    "                        it (data/secret/07.svg beside 07.in); the picture options apply\n"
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

// A picture is checked before the case is written: it must not overwrite one of the case's own
// files, its folder must exist, and the encoder must load.
void CheckPicturePath(const std::string& picture, const CasePaths& paths, bool numbers) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::path shown = fs::weakly_canonical(fs::absolute(picture), ignored);
  for (const std::string& own : {paths.answer, paths.input}) {
    if (shown == fs::weakly_canonical(fs::absolute(own), ignored)) {
      throw UsageError{"--picture: " + Quoted(picture) + " is one of the case's own files"};
    }
  }
  struct stat st;
  if (stat(FolderOf(picture).c_str(), &st) != 0) throw EInOutError(picture, errno);
  if (!S_ISDIR(st.st_mode)) throw EInOutError(picture, ENOTDIR);
  LoadPictureModule(numbers);
}

int SingleCase(const Options& options, std::ostream& out, std::ostream& err) {
  const auto read = CheckBoardInput(options.numbers[0], options.numbers[1], options.numbers[2]);
  if (const auto* refusal = std::get_if<InputRefusal>(&read)) {
    err << kProgram << ": " << RefusalText(*refusal) << '\n';
    return kExitBadInput;
  }
  CasePaths paths = CasePathsIn(options.dir);
  LineEnd eol = options.eol.value_or(LineEnd::CrLf);
  if (options.name) {
    const std::filesystem::path base = std::filesystem::path(options.dir) / *options.name;
    paths = {base.string() + ".ans", base.string() + ".in"};
    eol = options.eol.value_or(LineEnd::Lf);
  }
  if (options.picture) CheckPicturePath(*options.picture, paths, options.pictureOptions.numbers);
  const CaseInProgress writing;
  const BoardInput& input = std::get<BoardInput>(read);
  const std::int32_t count = MakeCase(input, {}, paths, RealFileSystem(), eol);
  if (options.picture) {
    // Drawn from the board that the case's files were just written from.
    const auto [width, height] = options.pictureSize.AreaFor(input.m, input.n);
    ReplaceFile(
        RealFileSystem(), *options.picture,
        BoardPictureByModule(PieceGrid, input.m, input.n, width, height, options.pictureOptions,
                             PictureFormatOf(*options.picture), *options.picture));
  }
  if (!options.name) out << count << '\n';
  return kExitOk;
}

// Standard input whole, for --solve and --validate: false when it is longer than any case. A
// read error is a file error.
bool ReadCaseInput(std::istream& in, std::string& text) {
  if (ReadAtMost(in, kMaxCaseInput, text)) return true;
  if (in.bad()) throw EInOutError("standard input", EIO);
  return false;
}

// One case from standard input, its answer to standard output.
int Solve(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadCaseInput(in, text)) {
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
  if (!ReadCaseInput(in, text)) {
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

int Batch(const Options& options, std::istream& in, std::ostream& out) {
  const std::vector<BoardInput> cases = ReadBatch(*options.batch, in);
  if (cases.empty()) return kExitOk;
  FileSystem& fs = RealFileSystem();
  for (const std::filesystem::path& folder : LayoutFolders(options.layout, options.dir)) {
    MakeFolders(fs, folder.string());
  }
  std::optional<BatchPictures> pictures;
  if (options.batchPictures) {
    pictures = BatchPictures{*options.batchPictures, options.pictureSize, options.pictureOptions};
    LoadPictureModule(options.pictureOptions.numbers);
  }
  WriteBatch(cases, options.layout, options.dir,
             options.eol.value_or(DefaultLineEnd(options.layout)), out, fs, {}, pictures);
  return kExitOk;
}

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  switch (options.mode) {
    case Mode::Help:
      out << kUsage;
      return kExitOk;
    case Mode::Version:
      out << VersionText(kProgram);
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
    // A plain name as it is, as the GNU tools show one; any other in quotes, escaped.
    const std::string quoted = Quoted(error.File());
    const bool plain = quoted == "'" + error.File() + "'";
    err << kProgram << ": " << (plain ? error.File() : quoted) << ": " << error.what() << '\n';
    return kExitFileError;
  }
}

}  // namespace quembly
