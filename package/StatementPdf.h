// The statement a judge shows as a PDF (kattis's for DOMjudge, Polygon's, TPS's for CMS, CMS's
// own), made on every run from the statement the setter edits: by pdflatex from the LaTeX where
// TeX is installed, by Quembly's own writer from TPS's Markdown; Quembly's draft where it cannot.
#pragma once

#include <string>
#include <vector>

#include "package/PackageWriter.h"
#include "picture/TextPdf.h"
#include "platform/FileSystem.h"

namespace quembly {

// Makes the format's statement PDF in the package from the statement the setter edits, the
// samples shown as `samples`; gives what the setter is told where the PDF does not hold that
// statement ("problem_statement/problem.pdf holds Quembly's draft, not ...: no pdflatex here"),
// else "". A PDF there that Quembly did not make is the setter's, and kept. Throws EInOutError
// where a file cannot be written.
std::string MakeStatementPdf(const PackageRequest& request,
                             const std::vector<StatementSample>& samples, FileSystem& fs);

}  // namespace quembly
