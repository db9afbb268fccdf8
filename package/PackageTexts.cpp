#include "package/PackageTexts.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "judge/EmittedSources.h"
#include "package/PackageTemplates.h"
#include "package/ToolTests.h"
#include "package/WrongSubmissions.h"
#include "partition/BoardClass.h"
#include "testset/CaseClasses.h"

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

// A case as the generator's arguments: "4 7 5000".
std::string GeneratorArgs(const BoardInput& input) {
  return std::to_string(input.n) + " " + std::to_string(input.m) + " " + std::to_string(input.k);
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

// The short name of a problem, for the formats that name it apart from its title (CMS's name,
// TPS's code, Polygon's short name): the title's ASCII letters in lower case and its digits,
// every other run of characters one dash, at most 32; "quembly" where nothing is left.
std::string ShortName(std::string_view title) {
  std::string name;
  for (const char c : title) {
    const bool digit = c >= '0' && c <= '9', lower = c >= 'a' && c <= 'z',
               upper = c >= 'A' && c <= 'Z';
    if (digit || lower || upper) {
      name += upper ? static_cast<char>(c - 'A' + 'a') : c;
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
  }
  if (name.size() > 32) name.resize(32);
  while (!name.empty() && name.back() == '-')
    name.pop_back();
  return name.empty() ? "quembly" : name;
}

// The marked place of the task's story and rules, which the setter writes.
constexpr const char* kStoryPlace =
    "TO THE SETTER: the task's story and rules go here, in place of this paragraph.";

// The statement of icpc and kattis, with the samples' figures.
std::string LatexStatement(const PackageMeta& meta, PackageFormat format, std::size_t samples) {
  std::string figures;
  for (std::size_t i = 0; i < samples; ++i) {
    const std::string picture = SamplePicture(format, i, samples);
    figures += "\n\\begin{figure}[h]\n\\centering\n\\includegraphics[width=0.5\\textwidth]{" +
               picture.substr(picture.find('/') + 1) + "}\n\\caption{Sample " +
               std::to_string(i + 1) + ".}\n\\end{figure}\n";
  }
  return Filled(format == PackageFormat::Icpc ? IcpcStatement() : KattisStatement(),
                {{"@TITLE@", Latex(meta.title)},
                 {"@STORY@", kStoryPlace},
                 {"@INPUT@", std::string(StatementInputLatex())},
                 {"@OUTPUT@", std::string(StatementOutputLatex())},
                 {"@FIGURES@", figures}});
}

// A time limit as olymp.sty's heading says it: "1 second", "2 seconds", "2.5 seconds".
std::string LimitWords(std::string seconds) {
  if (seconds.size() > 2 && seconds.compare(seconds.size() - 2, 2, ".0") == 0)
    seconds.resize(seconds.size() - 2);
  return seconds + (seconds == "1" ? " second" : " seconds");
}

// Polygon's statement, a document in the olymp.sty form its statements take, which pdflatex
// compiles in statements/english/ with olymp.sty beside it.
std::string PolygonStatement(const PackageMeta& meta, const PackageCounts& counts) {
  std::string examples, pictures;
  for (std::size_t i = 0; i < counts.samples; ++i) {
    // The statement compiles in its own folder, two below the package's tests.
    const CasePaths files = CaseFilePaths(SampleNaming(PackageFormat::Polygon), "../..",
                                          SampleNumber(PackageFormat::Polygon, i, counts));
    examples += "\\exmpfile{" + files.input + "}{" + files.answer + "}%\n";
    const std::string picture = SamplePicture(PackageFormat::Polygon, i, counts.samples);
    pictures += "\n\\includegraphics[width=0.5\\textwidth]{" +
                picture.substr(picture.rfind('/') + 1) + "}\n";
  }
  const std::string seconds = SecondsText(meta.timeLimit);
  return Filled(PolygonStatementText(),
                {{"@TITLE@", Latex(meta.title)},
                 {"@TIME@", LimitWords(seconds)},
                 {"@MEMORY@", std::to_string(meta.memoryLimit) + " megabytes"},
                 {"@STORY@", kStoryPlace},
                 {"@INPUT@", std::string(StatementInputLatex())},
                 {"@OUTPUT@", std::string(StatementOutputLatex())},
                 {"@EXAMPLES@", examples},
                 {"@PICTURES@", pictures}});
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

// DOMjudge's .timelimit: the seconds, and a line end.
std::string TimelimitText(const PackageMeta& meta) {
  const std::string seconds = SecondsText(meta.timeLimit);
  // Whole seconds as DOMjudge's own examples write them.
  return (seconds.size() > 2 && seconds.compare(seconds.size() - 2, 2, ".0") == 0
              ? seconds.substr(0, seconds.size() - 2)
              : seconds) +
         "\n";
}

// Kattis problemtools' legacy format.
std::vector<PackageFile> KattisFiles(const PackageMeta& meta, const PackageCounts& counts) {
  std::string yaml = "name: " + Yaml(meta.title) + "\n";
  if (meta.author) yaml += "author: " + Yaml(*meta.author) + "\n";
  yaml += YamlRights(meta) + "validation: custom\n";
  if (meta.limitsGiven) yaml += "limits:\n  memory: " + std::to_string(meta.memoryLimit) + "\n";
  return {{"problem.yaml", yaml, true},
          {"problem_statement/problem.en.tex",
           LatexStatement(meta, PackageFormat::Kattis, counts.samples), true},
          {"input_validators/validator/validator.cpp", std::string(KattisValidatorSource())},
          {"output_validators/checker/checker.cpp", std::string(KattisCheckerSource())},
          {"submissions/accepted/quembly.cpp", std::string(SolutionSource())},
          // The generator of the cases, for the setter (the legacy format runs none itself).
          {"generators/gen/gen.cpp", std::string(GeneratorSource())},
          // DOMjudge's time limit, in seconds, which problem.yaml of this format cannot say.
          {".timelimit", TimelimitText(meta), true}};
}

// The title as BAPCtools puts it into its LaTeX as it is: escaped for LaTeX, then quoted for YAML.
std::string IcpcName(const std::string& title) {
  return Yaml(Latex(title));
}

// The authors as BAPCtools reads them: one person a name (it warns of a name holding ",", " and "
// or "&", as two people in one), each escaped for the LaTeX it puts them into; one name alone, or
// a list of them on one line.
std::string IcpcAuthors(const std::string& author) {
  std::vector<std::string> names(1);
  for (std::size_t i = 0; i < author.size();) {
    const bool comma = author[i] == ',' || author[i] == '&';
    const bool word = author.compare(i, 5, " and ") == 0;
    if (!comma && !word) {
      names.back() += author[i++];
      continue;
    }
    i += word ? 5 : 1;
    names.emplace_back();
  }
  std::vector<std::string> kept;
  for (std::string& name : names) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    kept.push_back(Yaml(Latex(name)));
  }
  if (kept.size() == 1) return kept[0];
  std::string list = "[";
  for (std::size_t i = 0; i < kept.size(); ++i)
    list += (i > 0 ? ", " : "") + kept[i];
  return list + "]";
}

// The ICPC problem package format 2025-09.
std::vector<PackageFile> IcpcFiles(const PackageMeta& meta, const PackageCounts& counts) {
  std::string yaml =
      "problem_format_version: 2025-09\ntype: pass-fail\nname:\n  en: " + IcpcName(meta.title) +
      "\nuuid: " + meta.uuid + "\n";
  if (meta.author) yaml += "credits:\n  authors: " + IcpcAuthors(*meta.author) + "\n";
  yaml += YamlRights(meta);
  if (meta.limitsGiven) {
    yaml += "limits:\n  time_limit: " + SecondsText(meta.timeLimit) +
            "\n  memory: " + std::to_string(meta.memoryLimit) + "\n";
  }
  return {
      {"problem.yaml", yaml, true},
      {"statement/problem.en.tex", LatexStatement(meta, PackageFormat::Icpc, counts.samples), true},
      // The solution's slide, which `bt zip` builds with the statement.
      {"solution/solution.en.tex",
       Filled(
           IcpcSolutionSlide(),
           {{"@STORY@", "TO THE SETTER: the solution's idea goes here, in place of this line."}}),
       true},
      {"input_validators/validator/validator.cpp", std::string(KattisValidatorSource())},
      {"output_validator/checker.cpp", std::string(KattisCheckerSource())},
      {"submissions/accepted/quembly.cpp", std::string(SolutionSource())},
      // The generator that generators.yaml runs for every case.
      {"generators/gen/gen.cpp", std::string(GeneratorSource())}};
}

// CMS's Italian format; the samples are the first cases, shown to the contestants.
std::vector<PackageFile> CmsFiles(const PackageMeta& meta, const PackageCounts& counts,
                                  const std::vector<BoardInput>& cases) {
  const std::string yaml = "name: " + ShortName(meta.title) + "\ntitle: " + Yaml(meta.title) +
                           "\nn_input: " + std::to_string(counts.samples + counts.secret) +
                           "\npublic_testcases: " + Yaml(NumberList(0, counts.samples)) +
                           "\nprimary_language: en\ninfile: \"\"\noutfile: \"\"\ntime_limit: " +
                           SecondsText(meta.timeLimit) +
                           "\nmemory_limit: " + std::to_string(meta.memoryLimit) +
                           "\ntoken_mode: disabled\n";
  // The Italian format's groups: the samples a subtask of no points, the secret cases the rest.
  std::string gen =
      "# The package's cases, as CMS scores them: the samples first, for no points; each line\n"
      "# the arguments of gen/generatore (n m k).\n"
      "# ST: 0\n";
  for (std::size_t i = 0; i < counts.samples + counts.secret; ++i) {
    if (i == counts.samples) gen += "# ST: 100\n";
    gen += i < cases.size() ? GeneratorArgs(cases[i]) + "\n"
                            : "# COPY: input/input" + std::to_string(i) + ".txt\n";
  }
  if (counts.secret == 0) gen += "# ST: 100\n";
  // The samples as the statement names them; the PDF made from it shows each with its picture.
  std::string examples;
  for (std::size_t i = 0; i < counts.samples; ++i) {
    const std::string number = std::to_string(i);
    examples += "\n### Sample " + std::to_string(i + 1) + "\n\nInput: `../input/input" + number +
                ".txt`, output: `../output/output" + number + ".txt`\n";
  }
  return {{"task.yaml", yaml, true},
          {"gen/GEN", gen},
          {"gen/generatore.cpp", std::string(GeneratorSource())},
          // The statement the setter edits, from which statement/statement.pdf is made.
          {"statement/statement.md",
           Filled(TpsStatementText(),
                  {{"@TITLE@", meta.title}, {"@STORY@", kStoryPlace}, {"@EXAMPLES@", examples}}),
           true},
          {"sol/quembly.cpp", std::string(SolutionSource())},
          {"check/checker.cpp", std::string(CmsCheckerSource())}};
}

// The names of the wrong submissions the package holds, none where the setter leaves them out.
std::vector<std::string> WrongNames(const PackageMeta& meta) {
  std::vector<std::string> names;
  if (!meta.wrongSubmissions) return names;
  for (const WrongSubmission& wrong : WrongSubmissions())
    names.push_back(wrong.name);
  return names;
}

// TPS's line for a wrong submission in solutions.json, which a rerun finds again by its form.
std::string TpsWrongLine(const std::string& name) {
  return "  \"" + name + "\": {\"verdict\": \"incorrect\"},";
}

bool IsTpsWrongLine(const std::string& line) {
  const std::string end = ".cpp\": {\"verdict\": \"incorrect\"},";
  return line.size() > 6 + end.size() && line.compare(0, 3, "  \"") == 0 &&
         std::isdigit(static_cast<unsigned char>(line[3])) &&
         std::isdigit(static_cast<unsigned char>(line[4])) && line[5] == '-' &&
         line.compare(line.size() - end.size(), end.size(), end) == 0;
}

// The name of TPS's test `index` (from 0) among the samples (subtask 0) or the secret cases
// (subtask 1): "0-01", "1-07".
std::string TpsTestName(bool sample, std::size_t index, const PackageCounts& counts) {
  return sample ? kTpsSamples.inputPrefix + SampleNumber(PackageFormat::Tps, index, counts)
                : kTpsSecret.inputPrefix + SecretNumber(PackageFormat::Tps, index, counts);
}

// TPS's gen/data line of test `name`, case `index` of `cases`: the generator run for it, or
// the input's copy in gen/manual where the case is not given.
std::string TpsDataLine(const std::vector<BoardInput>& cases, std::size_t index,
                        const std::string& name) {
  return index < cases.size() ? "gen " + GeneratorArgs(cases[index]) + "\n"
                              : "manual " + name + ".in\n";
}

// The names of TPS's tests as a JSON list: the samples' (subtask 0), and with `secret` the
// secret cases' (subtask 1) after them.
std::string TpsTestNames(bool secret, const PackageCounts& counts) {
  std::string list;
  for (const bool sample : {true, false}) {
    if (!sample && !secret) break;
    for (std::size_t i = 0; i < (sample ? counts.samples : counts.secret); ++i)
      list.append(list.empty() ? "\"" : ", \"").append(TpsTestName(sample, i, counts)) += '"';
  }
  return "[" + list + "]";
}

// TPS, the IOI task preparation system, in the layout `tps verify` and `tps gen` read: the
// samples subtask 0 with no points, the secret cases subtask 1 with all. The same folder loads
// in CMS's tps loader, which reads problem.json's task_type and code, the tests, subtasks/ and
// statements/.
std::vector<PackageFile> TpsFiles(const PackageMeta& meta, const PackageCounts& counts,
                                  const std::vector<BoardInput>& cases) {
  const std::string code = ShortName(meta.title);
  const std::string json = "{\n  \"name\": \"" + code + "\",\n  \"code\": \"" + code +
                           "\",\n  \"title\": " + Json(meta.title) +
                           ",\n  \"type\": \"Batch\",\n  \"task_type\": \"Batch\",\n"
                           "  \"task_type_params\": "
                           "\"{\\\"task_type_parameters_Batch_compilation\\\": \\\"alone\\\"}\",\n"
                           "  \"has_grader\": false,\n"
                           "  \"has_checker\": true,\n  \"java_enabled\": false,\n"
                           "  \"python_enabled\": false,\n  \"time_limit\": " +
                           SecondsText(meta.timeLimit) +
                           ",\n  \"memory_limit\": " + std::to_string(meta.memoryLimit) + "\n}\n";
  const std::string subtasks =
      "{\n  \"global_validators\": [\"validator.cpp\"],\n  \"subtasks\": {\n"
      "    \"samples\": {\"index\": 0, \"score\": 0, \"validators\": []},\n"
      "    \"full\": {\"index\": 1, \"score\": 100, \"validators\": []}\n  }\n}\n";
  std::string data = "@subtask samples\n", examples;
  for (std::size_t i = 0; i < counts.samples; ++i) {
    const std::string name = TpsTestName(true, i, counts);
    data += TpsDataLine(cases, i, name);
    const std::string picture = SamplePicture(PackageFormat::Tps, i, counts.samples);
    examples += "\n### Sample " + std::to_string(i + 1) + "\n\nInput: `../tests/" + name +
                ".in`, output: `../tests/" + name + ".out`\n\n![Sample " + std::to_string(i + 1) +
                "](" + picture.substr(picture.find('/') + 1) + ")\n";
  }
  std::string solutions = "{\n";
  for (const std::string& name : WrongNames(meta))
    solutions += TpsWrongLine(name) + "\n";
  solutions += "  \"quembly.cpp\": {\"verdict\": \"model_solution\"}\n}\n";
  data += "\n@subtask full\n@include samples\n";
  for (std::size_t i = 0; i < counts.secret; ++i)
    data += TpsDataLine(cases, counts.samples + i, TpsTestName(false, i, counts));
  return {{"problem.json", json, true},
          {"subtasks.json", subtasks, true},
          {"solutions.json", solutions, true},
          {"gen/data", data},
          {"gen/Makefile", std::string(TpsMakefile())},
          {"gen/gen.cpp", std::string(GeneratorSource())},
          {"validator/Makefile", std::string(TpsMakefile())},
          {"validator/validator.cpp", std::string(TpsValidatorSource())},
          {"checker/Makefile", std::string(TpsMakefile())},
          {"checker/checker.cpp", std::string(TpsCheckerSource())},
          {"solution/quembly.cpp", std::string(SolutionSource())},
          // CMS's tps loader scores by these, as TPS's export for CMS writes them.
          {"subtasks/00-samples.json",
           "{\"score\": 0, \"testcases\": " + TpsTestNames(false, counts) + "}\n"},
          {"subtasks/01-full.json",
           "{\"score\": 100, \"testcases\": " + TpsTestNames(true, counts) + "}\n"},
          {"statement/index.md",
           Filled(TpsStatementText(),
                  {{"@TITLE@", meta.title}, {"@STORY@", kStoryPlace}, {"@EXAMPLES@", examples}}),
           true}};
}

// Polygon's <test> lines of a validator's or checker's tests, each with its verdict.
std::string Verdicts(const std::vector<std::string>& verdicts, int indent) {
  std::string lines;
  for (const std::string& verdict : verdicts)
    lines += std::string(static_cast<std::size_t>(indent), ' ') + "<test verdict=\"" + verdict +
             "\"/>\n";
  return lines;
}

// Polygon, its problem.xml listing every test, the samples first.
std::vector<PackageFile> PolygonFiles(const PackageMeta& meta, const PackageCounts& counts,
                                      const std::vector<BoardInput>& cases) {
  const std::size_t count = counts.samples + counts.secret;
  const std::vector<std::string> validatorTests = PolygonVerdicts(ToolTestKind::Validator);
  const std::vector<std::string> checkerTests = PolygonVerdicts(ToolTestKind::Checker);
  std::string tests, wrong;
  for (const std::string& name : WrongNames(meta)) {
    wrong += "<solution tag=\"wrong-answer\"><source path=\"solutions/" + name +
             "\" type=\"cpp.g++17\"/></solution>";
  }
  std::string script =
      "# Polygon's script of the tests: each line runs the generator files/gen.cpp for a test.\n";
  for (std::size_t i = 0; i < count; ++i) {
    const bool sample = i < counts.samples;
    if (i >= cases.size()) {
      tests += std::string("        <test method=\"manual\"") + (sample ? " sample=\"true\"" : "") +
               "/>\n";
      continue;
    }
    const std::string cmd = "gen " + GeneratorArgs(cases[i]);
    tests += "        <test method=\"generated\" cmd=\"" + Xml(cmd) + "\"" +
             (sample ? std::string(" sample=\"true\"")
                     : " description=\"" + Xml(ClassDescription(cases[i])) + "\"") +
             "/>\n";
    script += cmd + " > " + std::to_string(i + 1) + "\n";
  }
  const std::string xml =
      Filled(PolygonProblemXml(),
             {{"@SHORT@", ShortName(meta.title)},
              {"@TITLE@", Xml(meta.title)},
              {"@COUNT@", std::to_string(count)},
              {"@TIME_MS@", std::to_string(static_cast<long>(meta.timeLimit * 1000 + 0.5))},
              {"@MEMORY_BYTES@", std::to_string(meta.memoryLimit << 20)},
              {"@TESTS@", tests},
              {"@WRONG@", wrong},
              {"@VALIDATOR_COUNT@", std::to_string(validatorTests.size())},
              {"@VALIDATOR_TESTS@", Verdicts(validatorTests, 12)},
              {"@CHECKER_COUNT@", std::to_string(checkerTests.size())},
              {"@CHECKER_TESTS@", Verdicts(checkerTests, 10)}});
  return {
      {"problem.xml", xml},
      {"statements/english/problem.tex", PolygonStatement(meta, counts), true},
      {"files/validator.cpp", std::string(TestlibValidatorSource())},
      {"files/check.cpp", std::string(TestlibCheckerSource())},
      {"files/gen.cpp", std::string(GeneratorSource())},
      {"files/script.txt", script},
      // CMS's polygon loader reads this for the dataset: the samples, the first tests, a
      // group of no points, as in a cms package.
      {"files/cms_conf.py",
       "# Read by CMS's polygon loader: the samples (the first tests) score nothing.\n"
       "datasets = {\"tests\": {\"score_type\": \"GroupMin\", \"score_type_parameters\": "
       "[[0, " +
           std::to_string(counts.samples) + "], [100, " + std::to_string(counts.secret) + "]]}}\n"},
      {"solutions/quembly.cpp", std::string(SolutionSource())}};
}

}  // namespace

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  std::string written = text;
  while (written.back() == '0' && written[written.size() - 2] != '.')
    written.pop_back();
  return written;
}

std::vector<MetaLine> GivenMetaLines(PackageFormat format, const PackageMeta& meta) {
  std::vector<MetaLine> lines;
  const auto yamlRights = [&](const char* file) {
    if (meta.license) lines.push_back({file, "license:", "license: " + Yaml(*meta.license), ""});
    if (meta.author && (!meta.license || LicenceNeedsOwner(*meta.license)))
      lines.push_back({file, "rights_owner:", "rights_owner: " + Yaml(*meta.author), ""});
  };
  const std::string seconds = SecondsText(meta.timeLimit);
  const std::string megabytes = std::to_string(meta.memoryLimit);
  switch (format) {
    case PackageFormat::Kattis:
      if (meta.limitsGiven) {
        std::string timelimit = TimelimitText(meta);
        timelimit.pop_back();  // its line end
        lines.push_back({".timelimit", "", timelimit, ""});
        lines.push_back({"problem.yaml", "  memory:", "  memory: " + megabytes, "limits:"});
      }
      if (meta.titleGiven)
        lines.push_back({"problem.yaml", "name:", "name: " + Yaml(meta.title), ""});
      if (meta.author)
        lines.push_back({"problem.yaml", "author:", "author: " + Yaml(*meta.author), ""});
      yamlRights("problem.yaml");
      break;
    case PackageFormat::Icpc:
      if (meta.limitsGiven) {
        lines.push_back({"problem.yaml", "  time_limit:", "  time_limit: " + seconds, "limits:"});
        lines.push_back({"problem.yaml", "  memory:", "  memory: " + megabytes, "limits:"});
      }
      if (meta.titleGiven)
        lines.push_back({"problem.yaml", "  en:", "  en: " + IcpcName(meta.title), "name:"});
      if (meta.author)
        lines.push_back(
            {"problem.yaml", "  authors:", "  authors: " + IcpcAuthors(*meta.author), "credits:"});
      yamlRights("problem.yaml");
      break;
    case PackageFormat::Cms:
      if (meta.limitsGiven) {
        lines.push_back({"task.yaml", "time_limit:", "time_limit: " + seconds, ""});
        lines.push_back({"task.yaml", "memory_limit:", "memory_limit: " + megabytes, ""});
      }
      if (meta.titleGiven)
        lines.push_back({"task.yaml", "title:", "title: " + Yaml(meta.title), ""});
      break;
    case PackageFormat::Tps:
      if (meta.limitsGiven) {
        lines.push_back(
            {"problem.json", "  \"time_limit\":", "  \"time_limit\": " + seconds + ",", ""});
        // The last key of the file, so without a comma after it.
        lines.push_back(
            {"problem.json", "  \"memory_limit\":", "  \"memory_limit\": " + megabytes, ""});
      }
      if (meta.titleGiven)
        lines.push_back(
            {"problem.json", "  \"title\":", "  \"title\": " + Json(meta.title) + ",", ""});
      break;
    case PackageFormat::Polygon:
      break;  // problem.xml is Quembly's, its title kept unless --title is given
  }
  return lines;
}

std::string WithMetaLines(std::string text, const std::vector<MetaLine>& lines) {
  // The start of the line that begins with `start`, npos for none.
  const auto find = [&](const std::string& start) {
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
      if (text.compare(at, start.size(), start) == 0) return at;
      if (text.find('\n', at) == std::string::npos) break;
    }
    return std::string::npos;
  };
  for (const MetaLine& meta : lines) {
    if (const std::size_t at = find(meta.prefix); at != std::string::npos) {
      text.replace(at, text.find('\n', at) - at, meta.line);
      continue;
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    const std::size_t parent = meta.parent.empty() ? std::string::npos : find(meta.parent);
    if (parent != std::string::npos) {
      const std::size_t end = text.find('\n', parent);
      text.insert(end + 1, meta.line + "\n");
    } else {
      text += (meta.parent.empty() ? "" : meta.parent + "\n") + meta.line + "\n";
    }
  }
  return text;
}

// A setter's file that already exists keeps their words; only what follows the package's cases
// is brought up to date: CMS's count of cases and its public ones, Polygon's tests with the
// title (unless --title is given) and the short name kept.
std::string UpdatedSettersFile(const PackageFile& file, const std::string& old, bool titleGiven,
                               bool limitsGiven) {
  for (const PackageFormat format : {PackageFormat::Icpc, PackageFormat::Kattis, PackageFormat::Cms,
                                     PackageFormat::Tps, PackageFormat::Polygon}) {
    if (file.path != StatementSource(format)) continue;
    std::vector<std::string> kept;
    if (!titleGiven) kept.push_back("title");
    if (!limitsGiven) kept.push_back("limits");
    return WithQuemblyParts(old, file.bytes, kept);
  }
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
  if (file.path == "solutions.json") {
    // The setter's entries kept; Quembly's wrong submissions those of this run, after the "{".
    std::string updated, fresh;
    std::size_t start = 0;
    while (start < file.bytes.size()) {
      const std::size_t end = file.bytes.find('\n', start);
      const std::string row = file.bytes.substr(start, end - start);
      if (IsTpsWrongLine(row)) fresh += row + "\n";
      start = end == std::string::npos ? file.bytes.size() : end + 1;
    }
    bool placed = false;
    for (start = 0; start < old.size();) {
      std::size_t end = old.find('\n', start);
      if (end == std::string::npos) end = old.size();
      const std::string row = old.substr(start, end - start);
      const bool last = end == old.size();
      start = end + 1;
      if (IsTpsWrongLine(row)) continue;
      updated += row + (last ? "" : "\n");
      if (!placed && row.find('{') != std::string::npos) {
        if (last) updated += "\n";
        updated += fresh;
        placed = true;
      }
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

std::string WithQuemblyParts(std::string old, const std::string& fresh,
                             const std::vector<std::string>& kept) {
  // The part `name` of `text`: from the line after its begin marker to the start of the line
  // of its end marker; false where either marker is missing.
  const auto span = [](const std::string& text, const std::string& name, std::size_t& from,
                       std::size_t& to) {
    const std::size_t begin = text.find("quembly begin: " + name + '\n');
    const std::size_t beginHtml = text.find("quembly begin: " + name + " -->");
    const std::size_t marker = std::min(begin, beginHtml);
    if (marker == std::string::npos) return false;
    const std::size_t lineEnd = text.find('\n', marker);
    if (lineEnd == std::string::npos) return false;
    from = lineEnd + 1;
    const std::size_t end = text.find("quembly end: " + name, from);
    if (end == std::string::npos) return false;
    const std::size_t lineStart = text.rfind('\n', end);
    to = lineStart == std::string::npos || lineStart + 1 < from ? from : lineStart + 1;
    return true;
  };
  const std::string opening = "quembly begin: ";
  for (std::size_t at = fresh.find(opening); at != std::string::npos;
       at = fresh.find(opening, at + 1)) {
    std::size_t nameEnd = at + opening.size();
    while (nameEnd < fresh.size() && fresh[nameEnd] >= 'a' && fresh[nameEnd] <= 'z')
      ++nameEnd;
    const std::string name = fresh.substr(at + opening.size(), nameEnd - at - opening.size());
    if (name.empty() || std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    std::size_t freshFrom = 0, freshTo = 0, oldFrom = 0, oldTo = 0;
    if (!span(fresh, name, freshFrom, freshTo) || !span(old, name, oldFrom, oldTo)) continue;
    old.replace(oldFrom, oldTo - oldFrom, fresh, freshFrom, freshTo - freshFrom);
  }
  return old;
}

bool IsKnownLicence(std::string_view license) {
  for (const char* known : kLicences) {
    if (license == known) return true;
  }
  return false;
}

std::string MetaTextFault(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return "is not UTF-8";
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return "is not UTF-8";
      point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are no UTF-8 either.
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
      return "is not UTF-8";
    }
    if (point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029 ||
        point == 0xFFFE || point == 0xFFFF) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(point));
      return std::string("holds ") + name + ", which the metadata cannot carry";
    }
    i += length;
  }
  return "";
}

bool LicenceNeedsOwner(std::string_view license) {
  return license != "unknown" && license != "public domain";
}

std::string BapcGenerators(const std::vector<NamedCase>& cases) {
  std::string yaml =
      "# Made by Quembly with the package's cases, each made by the generator as Quembly made it,\n"
      "# so that `bt generate` makes the same data; the answers are the reference solution's.\n"
      "# The case `drawn` is BAPCtools' own, drawn by its seed; `bt fuzz` draws more.\n"
      "solution: /submissions/accepted/quembly.cpp\ndata:\n";
  for (const bool sample : {true, false}) {
    yaml += sample ? "  sample:\n    data:\n" : "  secret:\n    data:\n";
    bool any = false;
    for (const NamedCase& c : cases) {
      if (c.sample != sample) continue;
      yaml += "      " + Yaml(c.name) +
              ":\n        generate: " + Yaml("gen " + GeneratorArgs(c.input)) + "\n";
      if (!sample) yaml += "        yaml: " + Yaml(CaseYaml(c.input)) + "\n";
      any = true;
    }
    if (!sample) {
      yaml += "      drawn:\n        generate: \"gen --seed {seed}\"\n";
    } else if (!any) {
      yaml.replace(yaml.size() - 1, 1, " {}\n");
    }
  }
  // The validator's and the checker's own tests, each file as it is.
  yaml += "  invalid_input:\n    data:\n";
  for (const InputTest& test : InvalidInputs())
    yaml += "      " + Yaml(test.name) + ":\n        in: " + Yaml(test.input) + "\n";
  for (const bool valid : {false, true}) {
    yaml += valid ? "  valid_output:\n    data:\n" : "  invalid_output:\n    data:\n";
    for (const OutputTest& test : valid ? ValidOutputs() : InvalidOutputs()) {
      yaml += "      " + Yaml(test.name) + ":\n        in: " + Yaml(test.input) +
              "\n        ans: " + Yaml(test.answer) + "\n        out: " + Yaml(test.output) + "\n";
    }
  }
  return yaml;
}

std::string ClassDescription(const BoardInput& input) {
  return PlanClassName(ClassOfBoard(input.m, input.n, input.k));
}

std::string CaseYaml(const BoardInput& input) {
  return "description: " + Yaml(ClassDescription(input)) + "\n";
}

std::string PlainStatement(const PackageMeta& meta) {
  return Filled(PlainStatementText(), {{"@TITLE@", meta.title}, {"@STORY@", kStoryPlace}});
}

std::vector<PackageFile> PackageTextFiles(PackageFormat format, const PackageMeta& meta,
                                          const PackageCounts& counts,
                                          const std::vector<BoardInput>& cases) {
  switch (format) {
    case PackageFormat::Kattis:
      return KattisFiles(meta, counts);
    case PackageFormat::Icpc:
      return IcpcFiles(meta, counts);
    case PackageFormat::Cms:
      return CmsFiles(meta, counts, cases);
    case PackageFormat::Tps:
      return TpsFiles(meta, counts, cases);
    case PackageFormat::Polygon:
      return PolygonFiles(meta, counts, cases);
  }
  return {};
}

}  // namespace quembly
