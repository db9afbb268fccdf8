// The program's letters: DejaVu Sans, its bold and its mono face, read by FreeType from the files
// fonts-dejavu-core installs, so that a picture's numbers and a statement's text have the same
// glyphs on every machine and every run. Knows no toolkit.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace quembly {

enum class FontStyle { Sans, Bold, Mono };

// One glyph's shape at one pixel size, as coverage from 0 (none) to 255 (whole) in rows, placed
// by its origin on the baseline: its top-left pixel is `left` right of the origin and `top` above.
struct GlyphCoverage {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<std::uint8_t> coverage;
};

// One face, opened once for the whole process; its calls may come from any thread.
class FontFace {
 public:
  // The face of `style`, opened on first use. Throws EInOutError naming the font's file when it
  // cannot be read.
  static FontFace& Of(FontStyle style);

  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The face's units in an em, and its ascent above and descent below the baseline in them
  // (the descent negative), as its horizontal header gives them.
  int UnitsPerEm() const { return unitsPerEm_; }
  int Ascender() const { return ascender_; }
  int Descender() const { return descender_; }

  // The advance of `code`'s glyph, in font units; 0 for a code the face has no glyph of.
  int Advance(char32_t code);
  // The outline of `code`'s glyph in font units, y upwards, as PDF path operators ("m", "l",
  // "c", "h"), ready to be filled.
  std::string PdfOutline(char32_t code);
  // `code`'s glyph drawn at `pixels` pixels an em, unhinted, so that its shape is the outline's
  // whatever the size.
  GlyphCoverage Render(char32_t code, int pixels);

  ~FontFace();

 private:
  explicit FontFace(const std::string& path);

  std::mutex mutex_;  // FreeType's face is not its own lock, nor are the glyphs kept
  // Each glyph's advance and outline, asked of FreeType once: every PDF of a batch names the
  // same digits.
  std::unordered_map<char32_t, int> advances_;
  std::unordered_map<char32_t, std::string> outlines_;
  void* library_ = nullptr;
  void* face_ = nullptr;
  int unitsPerEm_ = 2048;
  int ascender_ = 0;
  int descender_ = 0;
};

}  // namespace quembly
