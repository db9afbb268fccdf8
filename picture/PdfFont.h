// A font of a PDF drawn from a face's own outlines (a Type 3 font): each glyph a file shows is
// written once and filled, with the text it stands for, so that a viewer finds and copies the
// text. Embeds nothing of the font's file, and needs no font on the reader's machine.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "picture/FontFace.h"

namespace quembly {

// The characters of UTF-8 `text`, a byte that starts no character standing for itself.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

class PdfFont {
 public:
  explicit PdfFont(FontStyle style) : face_(FontFace::Of(style)) {}

  // The string operand that shows `text` in this font ("<0102>"), its glyphs added. Past 255
  // characters of its own a file's font shows each further one as "?".
  [[nodiscard]] std::string Show(std::u32string_view text);
  // The advance of `text` at `size` points.
  [[nodiscard]] double Width(std::u32string_view text, double size);
  // Whether any text has been shown in it: a font never shown is left out of the file.
  [[nodiscard]] bool Used() const { return !shown_.empty(); }

  // The font's objects, numbered from `first`: its dictionary, the one the page names, then
  // its map back to the text, then one drawing for each glyph.
  [[nodiscard]] std::vector<std::string> Objects(int first);

 private:
  unsigned char CodeOf(char32_t character);

  FontFace& face_;
  std::vector<char32_t> shown_;  // code i + 1 shows shown_[i]
  std::map<char32_t, unsigned char> codes_;
};

}  // namespace quembly
