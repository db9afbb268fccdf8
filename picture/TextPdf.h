// A statement as a PDF, for the judges that show one and hold it in Markdown (TPS, CMS): its
// text in paragraphs, lines wrapped, and its samples with their pictures, in DejaVu Sans drawn
// from its own outlines. Knows no toolkit.
#pragma once

#include <string>
#include <vector>

namespace quembly {

// A sample as a finished statement shows it: its input and answer, and its picture as PNG bytes.
struct StatementSample {
  std::string input;
  std::string answer;
  std::string png;
};

// Opens the statement's fonts now, so that one that cannot be read is reported before anything
// is written. Throws EInOutError naming its file.
void LoadStatementFonts();

// An A4 PDF of `text`, paragraphs split at blank lines and lines wrapped, its first paragraph
// as the title; then each of `samples` under "Sample N", its input and output side by side in
// a fixed-width font and its picture below them. Throws EInOutError naming a font's file that
// cannot be read.
[[nodiscard]] std::string TextPdf(const std::string& text,
                                  const std::vector<StatementSample>& samples = {});

}  // namespace quembly
