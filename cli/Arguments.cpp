#include "cli/Arguments.h"

#include <utility>

#include "partition/PieceGrid.h"
#include "platform/Quote.h"

namespace quembly {
namespace {

constexpr int kMaxPictureSide = 10000;
// The largest cell of --cell: a board of 100 cells a side is then as large as any picture.
constexpr int kMaxCell = kMaxPictureSide / GridSize;

// Plain decimal digits, at most five of them; nothing otherwise.
std::optional<int> ParseDecimal(const std::string& digits) {
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(digits);
}

// "WxH" with both sides whole numbers from 1 to kMaxPictureSide.
void ParsePictureSize(const std::string& text, Options& options) {
  const std::size_t x = text.find('x');
  auto side = [&](const std::string& digits, int& value) {
    const std::optional<int> read = ParseDecimal(digits);
    if (read) value = *read;
    return read && value >= 1 && value <= kMaxPictureSide;
  };
  if (x == std::string::npos || !side(text.substr(0, x), options.pictureSize.width) ||
      !side(text.substr(x + 1), options.pictureSize.height)) {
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

}  // namespace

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
  std::optional<std::string> pictureSize, layout, cell, pictures;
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
    } else if (named(arg, "--cell")) {
      cell = optionValue(i, "--cell");
    } else if (named(arg, "--pictures")) {
      pictures = optionValue(i, "--pictures");
    } else if (arg == "--numbers") {
      options.pictureOptions.numbers = true;
    } else if (arg == "--colours") {
      options.pictureOptions.colours = true;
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
    const bool pictureOption = options.picture || pictureSize || cell || pictures ||
                               options.pictureOptions.numbers || options.pictureOptions.colours;
    if (!options.dir.empty() || options.name || pictureOption || layout ||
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
  if (pictures && !options.batch) throw UsageError{"--pictures goes with --batch"};
  const bool anyPicture = options.picture || pictures;
  for (const auto& [given, name] :
       {std::pair{pictureSize.has_value(), "--picture-size"}, std::pair{cell.has_value(), "--cell"},
        std::pair{options.pictureOptions.numbers, "--numbers"},
        std::pair{options.pictureOptions.colours, "--colours"}}) {
    if (given && !anyPicture) {
      throw UsageError{std::string(name) + " goes with --picture or --pictures"};
    }
  }
  if (pictureSize && cell) throw UsageError{"choose one of --picture-size and --cell"};
  if (options.name && options.name->empty()) throw UsageError{"--name needs a file name"};
  if (options.picture && options.picture->empty()) throw UsageError{"--picture needs a file name"};
  if (pictureSize) ParsePictureSize(*pictureSize, options);
  if (cell) {
    const std::optional<int> pixels = ParseDecimal(*cell);
    if (!pixels || *pixels < 1 || *pixels > kMaxCell) {
      throw UsageError{"--cell: " + Quoted(*cell) + " is not a whole number from 1 to " +
                       std::to_string(kMaxCell)};
    }
    options.pictureSize.cell = *pixels;
  }
  if (pictures) {
    if (*pictures != "svg" && *pictures != "png" && *pictures != "pdf") {
      throw UsageError{"--pictures: " + Quoted(*pictures) + " is not svg, png or pdf"};
    }
    options.batchPictures = PictureFormatOf("." + *pictures);
  }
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

}  // namespace quembly
