#include "package/StatementPdf.h"

#include <filesystem>

#include "package/PackageLayout.h"
#include "package/PackageTexts.h"
#include "picture/TextPdf.h"
#include "platform/FileRead.h"
#include "platform/RunProgram.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

namespace stdfs = std::filesystem;

// The most bytes of a statement or a PDF that a run reads.
constexpr std::size_t kMaxStatement = std::size_t{64} << 20;

// The name pdflatex runs under beside the statement: its .tex, .aux, .log and .pdf, removed
// after. Not hidden, since TeX writes no file whose name starts with a dot.
constexpr char kJob[] = "quembly-statement";

// Whether a PDF names Quembly as its creator: Quembly's own writer's, an earlier version's (in
// UTF-16, as Qt wrote it) or pdflatex's run by Quembly.
bool IsQuemblysPdf(const std::string& pdf) {
  static const char kQt[] = "/Creator (\xfe\xff\0Q\0u\0e\0m\0b\0l\0y)";
  return pdf.find("/Creator (Quembly)") != std::string::npos ||
         pdf.find(std::string(kQt, sizeof kQt - 1)) != std::string::npos;
}

// The document pdflatex compiles for a kattis statement, which is a body in problemtools' form:
// its \problemname a heading, the samples after it as problemtools shows them.
std::string KattisDocument(const std::string& source, const std::vector<StatementSample>& samples) {
  std::string text =
      "\\documentclass[11pt,a4paper]{article}\n\\usepackage[utf8]{inputenc}\n"
      "\\usepackage[T1]{fontenc}\n\\usepackage{lmodern}\n\\usepackage{amsmath,amssymb}\n"
      "\\usepackage{graphicx}\n\\usepackage[margin=2.5cm]{geometry}\n"
      "\\newcommand{\\problemname}[1]{\\begin{center}\\LARGE\\bfseries #1\\end{center}}\n"
      "\\begin{document}\n\\input{" +
      source + "}\n";
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    text += "\\subsection*{Sample Input " + number + "}\n\\begin{verbatim}\n" + samples[i].input +
            "\\end{verbatim}\n\\subsection*{Sample Output " + number + "}\n\\begin{verbatim}\n" +
            samples[i].answer + "\\end{verbatim}\n";
  }
  return text + "\\end{document}\n";
}

// The TeX of a Markdown statement's formulas in plain letters: "$2 \le n$" as "2 <= n".
std::string PlainFormulas(std::string line) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"$", ""},   {"\\le ", "<= "}, {"\\ge ", ">= "}, {"\\times ", "x "},
      {"^{", "^"}, {"}", ""},        {"`", ""}};
  for (const auto& [tex, plain] : kWords) {
    for (std::size_t at = line.find(tex); at != std::string::npos; at = line.find(tex, at))
      line.replace(at, std::string(tex).size(), plain);
  }
  return line;
}

// A Markdown statement as plain text for the PDF writer, which draws the samples itself:
// its comments (Quembly's markers among them), its samples' part and its image lines left out,
// the headings' marks taken off, each paragraph's lines one line, its formulas in plain letters.
std::string MarkdownText(const std::string& markdown) {
  std::string text;
  bool inComment = false, inSamples = false, inParagraph = false;
  std::size_t start = 0;
  while (start < markdown.size()) {
    std::size_t end = markdown.find('\n', start);
    if (end == std::string::npos) end = markdown.size();
    std::string line = markdown.substr(start, end - start);
    start = end + 1;
    if (line.find("quembly begin: samples") != std::string::npos) inSamples = true;
    if (line.find("quembly end: samples") != std::string::npos) {
      inSamples = false;
      continue;
    }
    if (inSamples) continue;
    if (inComment || line.rfind("<!--", 0) == 0) {
      inComment = line.find("-->") == std::string::npos;
      continue;
    }
    if (line.rfind("![", 0) == 0) continue;
    const std::size_t marks = line.find_first_not_of('#');
    const bool heading = marks != 0 && marks != std::string::npos && line[marks] == ' ';
    if (heading) line.erase(0, marks + 1);
    if (line.empty() || heading) {
      if (inParagraph) text += "\n";
      text += line.empty() ? "\n" : line + "\n\n";
      inParagraph = false;
      continue;
    }
    text += (inParagraph ? " " : "") + PlainFormulas(line);
    inParagraph = true;
  }
  return text + (inParagraph ? "\n" : "");
}

// Compiles the LaTeX statement of kattis or Polygon with pdflatex in its own folder into the
// PDF at `pdf`; gives why not, or "".
std::string CompileLatex(const PackageRequest& request, const std::vector<StatementSample>& samples,
                         const std::string& pdf, FileSystem& fs) {
  const std::string pdflatex = FindOnPath("pdflatex");
  if (pdflatex.empty()) return "no pdflatex here (install texlive-latex-recommended, run again)";
  const stdfs::path source = stdfs::path(request.dir) / StatementSource(request.format);
  const std::string folder = source.parent_path().string();
  const auto job = [&](const char* suffix) {
    return (source.parent_path() / kJob).string() + suffix;
  };
  std::string main = source.filename().string();
  if (request.format == PackageFormat::Kattis) {
    ReplaceFile(fs, job(".tex"), KattisDocument(main, samples));
    main = std::string(kJob) + ".tex";
  } else if (!PathExists(fs, (source.parent_path() / "olymp.sty").string()) &&
             RunAndWait({FindOnPath("kpsewhich"), "olymp.sty"}, "", RunOutput::Discarded) != 0) {
    return "no olymp.sty here (put Polygon's olymp.sty beside " +
           std::string(StatementSource(request.format)) + ", run again)";
  }
  // Twice, so that a page's references to others (olymp.sty's "Page 1 of 2") are filled in.
  int status = 0;
  for (int pass = 0; pass < 2 && status == 0; ++pass) {
    // Quembly named as the creator, so that a rerun knows the PDF for its own.
    status = RunAndWait(
        {pdflatex, "-interaction=batchmode", "-halt-on-error", "-no-shell-escape",
         std::string("-jobname=") + kJob, "\\pdfinfo{/Creator (Quembly)}\\input{" + main + "}"},
        folder, RunOutput::Discarded);
  }
  const std::string log = ReadPlainFileIfAny(fs, job(".log"), kMaxStatement).value_or("");
  const std::optional<std::string> made =
      status == 0 ? ReadPlainFileIfAny(fs, job(".pdf"), kMaxStatement) : std::nullopt;
  for (const char* suffix : {".tex", ".aux", ".log", ".pdf", ".out"}) {
    if (request.format == PackageFormat::Kattis || std::string(suffix) != ".tex")
      fs.Remove(job(suffix));
  }
  if (!made) {
    const std::size_t fault = log.find("\n! ");
    const std::string said =
        fault == std::string::npos
            ? ""
            : ": " + log.substr(fault + 1, log.find('\n', fault + 1) - fault - 1);
    return "pdflatex could not compile it (exit status " + std::to_string(status) + ")" + said;
  }
  MakeFolders(fs, FolderOf(pdf));
  ReplaceFile(fs, pdf, *made);
  return "";
}

}  // namespace

std::string MakeStatementPdf(const PackageRequest& request,
                             const std::vector<StatementSample>& samples, FileSystem& fs) {
  const std::string relative = StatementPdf(request.format);
  if (relative.empty()) return "";
  const std::string pdf = (stdfs::path(request.dir) / relative).string();
  // A PDF that Quembly did not make is the setter's own: kept, whatever the statement says.
  if (const std::optional<std::string> old = ReadPlainFileIfAny(fs, pdf, kMaxStatement);
      old && !IsQuemblysPdf(*old)) {
    return relative + " is kept as it is, not made by Quembly: remove it to have it made from " +
           StatementSource(request.format);
  }
  const auto draft = [&](const std::string& text) {
    MakeFolders(fs, FolderOf(pdf));
    ReplaceFile(fs, pdf, TextPdf(text, samples));
  };
  switch (request.format) {
    case PackageFormat::Cms:
    case PackageFormat::Tps: {
      const std::string source =
          (stdfs::path(request.dir) / StatementSource(request.format)).string();
      draft(MarkdownText(ReadPlainFileIfAny(fs, source, kMaxStatement).value_or("")));
      return "";
    }
    case PackageFormat::Kattis:
    case PackageFormat::Polygon:
      break;
    case PackageFormat::Icpc:
      return "";
  }
  const std::string why = CompileLatex(request, samples, pdf, fs);
  if (why.empty()) return "";
  const std::string source = StatementSource(request.format);
  if (!PathExists(fs, pdf)) {
    draft(PlainStatement(request.meta));
    return relative + " holds Quembly's draft, not " + source + ": " + why;
  }
  return relative + " still holds an earlier text, not " + source + " as it is now: " + why;
}

}  // namespace quembly
