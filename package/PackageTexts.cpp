#include "package/PackageTexts.h"

#include <cstdint>
#include <cstdio>

#include "judge/EmittedSources.h"

namespace quembly {
namespace {

// A text from the setter in double quotes, a quote and a backslash escaped with a backslash
// and every control byte written as `control` gives it (a printf form of one byte).
std::string DoubleQuoted(std::string_view text, const char* control, bool deleteToo) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || (deleteToo && byte == 0x7F)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, control, byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// A text from the setter in YAML's double quotes, with every character YAML treats specially
// escaped.
std::string Yaml(std::string_view text) {
  return DoubleQuoted(text, "\\x%02x", true);
}

// A text from the setter in a JSON string.
std::string Json(std::string_view text) {
  return DoubleQuoted(text, "\\u%04x", false);
}

// A text from the setter inside an XML attribute.
std::string Xml(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return escaped;
}

// A text from the setter in LaTeX, its special characters written as themselves.
std::string Latex(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '_':
      case '%':
        escaped += '\\';
        escaped += c;
        break;
      case '^':
        escaped += "\\^{}";
        break;
      case '~':
        escaped += "\\~{}";
        break;
      default:
        escaped += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return escaped;
}

// A UUID made from the title, the same for the same title (version 8, RFC 9562): a package made
// twice says the same, and two problems of other titles differ.
std::string TitleUuid(std::string_view title) {
  std::uint64_t halves[2] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL};
  for (std::uint64_t& half : halves) {
    for (const char c : std::string("quembly:") + std::string(title)) {
      half ^= static_cast<unsigned char>(c);
      half *= 0x100000001b3ULL;
    }
  }
  halves[0] = (halves[0] & ~0xF000ULL) | 0x8000ULL;                  // version 8
  halves[1] = (halves[1] & ~(0xC000ULL << 48)) | (0x8000ULL << 48);  // variant
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(halves[0] >> 32),
                static_cast<unsigned>(halves[0] >> 16 & 0xFFFF),
                static_cast<unsigned>(halves[0] & 0xFFFF), static_cast<unsigned>(halves[1] >> 48),
                static_cast<unsigned long long>(halves[1] & 0xFFFFFFFFFFFFULL));
  return text;
}

// The marked place of the task's story and rules, which the setter writes.
constexpr const char* kStoryPlace =
    "TO THE SETTER: the task's story and rules go here, in place of this paragraph.";

// The statement's input and output in LaTeX, in the words of the task, for every format whose
// statement is LaTeX.
constexpr const char* kInputLatex =
    "The input consists of two lines. The first holds two integers $n$ and $m$\n"
    "($2 \\le n \\le 100$, $3 \\le m \\le 100$), the numbers of rows and of columns of the\n"
    "board. The second holds an integer $k$ ($-2^{31} \\le k < 2^{31}$), the limit on the\n"
    "number of pieces.\n";
constexpr const char* kOutputLatex =
    "Output $n$ lines of $m$ integers each, separated by single spaces: the number of the\n"
    "piece that covers each cell, or 0 for an empty cell. Every number from 1 to the count of\n"
    "pieces is used; the cells of each number form one piece, connected through cell sides,\n"
    "which holds three cells of one $2 \\times 2$ square. Any such board with as many pieces\n"
    "as the judge's answer is accepted.\n";

// The statement of icpc and kattis, with the samples' figures.
std::string LatexStatement(const PackageMeta& meta, PackageFormat format, std::size_t samples) {
  const bool icpc = format == PackageFormat::Icpc;
  std::string text = "\\problemname{" + Latex(meta.title) + "}\n\n% " + kStoryPlace + "\n" +
                     "\\textbf{" + kStoryPlace + "}\n\n";
  text += icpc ? "\\begin{Input}\n" : "\\section*{Input}\n";
  text += kInputLatex;
  text += icpc ? "\\end{Input}\n\n\\begin{Output}\n" : "\n\\section*{Output}\n";
  text += kOutputLatex;
  text += icpc ? "\\end{Output}\n" : "";
  for (std::size_t i = 0; i < samples; ++i) {
    const std::string picture = SamplePicture(format, i, samples);
    text += "\n\\begin{figure}[h]\n\\centering\n\\includegraphics[width=0.5\\textwidth]{" +
            picture.substr(picture.find('/') + 1) + "}\n\\caption{Sample " + std::to_string(i + 1) +
            ".}\n\\end{figure}\n";
  }
  return text;
}

// Polygon's statement, in the olymp.sty form its statements take.
std::string PolygonStatement(const PackageMeta& meta, const PackageCounts& counts) {
  std::string text = "\\begin{problem}{" + Latex(meta.title) +
                     "}{standard input}{standard output}{1 second}{256 megabytes}\n\n% " +
                     kStoryPlace + "\n\\textbf{" + kStoryPlace + "}\n\n\\InputFile\n" +
                     kInputLatex + "\n\\OutputFile\n" + kOutputLatex + "\n\\Examples\n\n";
  for (std::size_t i = 0; i < counts.samples; ++i) {
    const CasePaths files = CaseFilePaths(SampleNaming(PackageFormat::Polygon), "",
                                          SampleNumber(PackageFormat::Polygon, i, counts));
    text += "\\exmpfile{" + files.input + "}{" + files.answer + "}%\n";
  }
  for (std::size_t i = 0; i < counts.samples; ++i) {
    const std::string picture = SamplePicture(PackageFormat::Polygon, i, counts.samples);
    text += "\n\\includegraphics[width=0.5\\textwidth]{" + picture.substr(picture.rfind('/') + 1) +
            "}\n";
  }
  return text + "\n\\end{problem}\n";
}

// The licence and its owner, in the keys both YAML formats use.
std::string YamlRights(const PackageMeta& meta) {
  std::string text;
  if (meta.license) text += "license: " + Yaml(*meta.license) + "\n";
  if (meta.author && (!meta.license || LicenceNeedsOwner(*meta.license))) {
    text += "rights_owner: " + Yaml(*meta.author) + "\n";
  }
  return text;
}

std::string NumberList(std::size_t from, std::size_t count) {
  std::string list;
  for (std::size_t i = from; i < from + count; ++i)
    list.append(list.empty() ? "" : ",").append(std::to_string(i));
  return list;
}

}  // namespace

bool LicenceNeedsOwner(std::string_view license) {
  return license != "unknown" && license != "public domain";
}

std::string PlainStatement(const PackageMeta& meta) {
  return meta.title + "\n\n" + kStoryPlace +
         "\n\nInput\n\nThe input consists of two lines. The first holds two integers n and m "
         "(2 <= n <= 100, 3 <= m <= 100), the numbers of rows and of columns of the board. The "
         "second holds an integer k (-2^31 <= k < 2^31), the limit on the number of pieces.\n\n"
         "Output\n\nOutput n lines of m integers each, separated by single spaces: the number of "
         "the piece that covers each cell, or 0 for an empty cell. Every number from 1 to the "
         "count of pieces is used; the cells of each number form one piece, connected through "
         "cell sides, which holds three cells of one 2 by 2 square. Any such board with as many "
         "pieces as the judge's answer is accepted.\n";
}

std::vector<PackageFile> PackageTextFiles(PackageFormat format, const PackageMeta& meta,
                                          const PackageCounts& counts) {
  const std::size_t sampleCount = counts.samples, secretCount = counts.secret;
  const std::string solution(SolutionSource());
  switch (format) {
    case PackageFormat::Kattis: {
      std::string yaml = "name: " + Yaml(meta.title) + "\n";
      if (meta.author) yaml += "author: " + Yaml(*meta.author) + "\n";
      yaml += YamlRights(meta) + "validation: custom\n";
      return {{"problem.yaml", yaml, true},
              {"problem_statement/problem.en.tex", LatexStatement(meta, format, sampleCount), true},
              {"input_validators/validator/validator.cpp", std::string(KattisValidatorSource())},
              {"output_validators/checker/checker.cpp", std::string(KattisCheckerSource())},
              {"submissions/accepted/quembly.cpp", solution}};
    }
    case PackageFormat::Icpc: {
      std::string yaml =
          "problem_format_version: 2025-09\ntype: pass-fail\nname:\n  en: " + Yaml(meta.title) +
          "\nuuid: " + TitleUuid(meta.title) + "\n";
      if (meta.author) yaml += "credits:\n  authors: " + Yaml(*meta.author) + "\n";
      yaml += YamlRights(meta);
      return {{"problem.yaml", yaml, true},
              {"statement/problem.en.tex", LatexStatement(meta, format, sampleCount), true},
              {"input_validators/validator/validator.cpp", std::string(KattisValidatorSource())},
              {"output_validator/checker.cpp", std::string(KattisCheckerSource())},
              {"submissions/accepted/quembly.cpp", solution}};
    }
    case PackageFormat::Cms: {
      // The samples are the first cases, shown to the contestants.
      const std::string yaml = "name: quembly\ntitle: " + Yaml(meta.title) +
                               "\nn_input: " + std::to_string(sampleCount + secretCount) +
                               "\npublic_testcases: " + Yaml(NumberList(0, sampleCount)) +
                               "\ninfile: \"\"\noutfile: \"\"\ntime_limit: 1.0\n"
                               "memory_limit: 256\n";
      return {{"task.yaml", yaml, true},
              {"sol/quembly.cpp", solution},
              {"check/checker.cpp", std::string(CmsCheckerSource())}};
    }
    case PackageFormat::Tps: {
      const std::string json = "{\n  \"code\": \"quembly\",\n  \"name\": " + Json(meta.title) +
                               ",\n  \"task_type\": \"Batch\",\n  \"time_limit\": 1.0,\n"
                               "  \"memory_limit\": 256\n}\n";
      return {{"problem.json", json, true},
              {"validator/validator.cpp", std::string(TestlibValidatorSource())},
              {"checker/checker.cpp", std::string(TestlibCheckerSource())},
              {"solution/quembly.cpp", solution}};
    }
    case PackageFormat::Polygon: {
      const std::size_t count = sampleCount + secretCount;
      const std::string width = std::to_string(CaseNumberWidth(count));
      std::string xml =
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<problem short-name=\"quembly\">\n"
          "  <names>\n    <name language=\"english\" value=\"" +
          Xml(meta.title) +
          "\"/>\n  </names>\n  <judging>\n    <testset name=\"tests\">\n"
          "      <time-limit>1000</time-limit>\n      <memory-limit>268435456</memory-limit>\n"
          "      <test-count>" +
          std::to_string(count) +
          "</test-count>\n"
          "      <input-path-pattern>tests/%0" +
          width +
          "d</input-path-pattern>\n"
          "      <answer-path-pattern>tests/%0" +
          width +
          "d.a</answer-path-pattern>\n"
          "      <tests>\n";
      for (std::size_t i = 0; i < count; ++i) {
        xml += std::string("        <test method=\"manual\"") +
               (i < sampleCount ? " sample=\"true\"" : "") + "/>\n";
      }
      xml +=
          "      </tests>\n    </testset>\n  </judging>\n  <statements>\n"
          "    <statement language=\"english\" path=\"statements/english/problem.tex\" "
          "type=\"application/x-tex\"/>\n  </statements>\n  <files>\n    <executables>\n"
          "      <executable><source path=\"files/validator.cpp\" "
          "type=\"cpp.g++17\"/></executable>\n"
          "    </executables>\n  </files>\n  <assets>\n"
          "    <checker type=\"testlib\"><source path=\"files/checker.cpp\" "
          "type=\"cpp.g++17\"/></checker>\n"
          "    <validators><validator><source path=\"files/validator.cpp\" "
          "type=\"cpp.g++17\"/></validator></validators>\n"
          "    <solutions><solution tag=\"main\"><source path=\"solutions/quembly.cpp\" "
          "type=\"cpp.g++17\"/></solution></solutions>\n"
          "  </assets>\n</problem>\n";
      return {{"problem.xml", xml},
              {"statements/english/problem.tex", PolygonStatement(meta, counts), true},
              {"files/validator.cpp", std::string(TestlibValidatorSource())},
              {"files/checker.cpp", std::string(TestlibCheckerSource())},
              {"solutions/quembly.cpp", solution}};
    }
  }
  return {};
}

}  // namespace quembly
