/*
 * Turns text into one-byte codes and writes the Type 3 font that draws them. Show gives each new
 * character the next code through CodeOf, and shown_ keeps them in code order. Objects then walks
 * shown_ to write widths, text map and drawings, so it has to run after the last Show: a character
 * added later would have a code but no drawing. Width only measures and adds no glyph.
 */
#include "picture/PdfFont.h"

#include <algorithm>

#include "picture/PdfFile.h"

namespace quembly {
namespace {

// Codes run from 1 to 255, so each fits one byte; 0 is never given out.
constexpr std::size_t kCodes = 255;

// `character` in UTF-16, as hexadecimal digits.
std::string Utf16Hex(char32_t character) {
  std::string hex;
  if (character > 0xFFFF) {
    // A surrogate pair: U+1D11E less 0x10000 is 0xD11E, whose upper bits 0x34 and lower ten 0x11E
    // give D834 DD1E.
    const char32_t above = character - 0x10000;
    AppendPdfHex(hex, 0xD800 + (above >> 10), 4);
    AppendPdfHex(hex, 0xDC00 + (above & 0x3FF), 4);
  } else {
    AppendPdfHex(hex, character, 4);
  }
  return hex;
}

std::string Stream(const std::string& content) {
  return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The leading bits give the length; a continuation byte, 10xxxxxx, gets 0 as it cannot start a
    // character.
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 0;
    char32_t character = length == 1   ? byte
                         : length == 2 ? byte & 0x1F
                         : length == 3 ? byte & 0x0F
                                       : byte & 0x07;
    // Checked before any following byte is read, so a character cut short at the end never reads
    // past the text.
    bool whole = length > 0 && i + length <= text.size();
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next >> 6) == 2;
      character = (character << 6) | (next & 0x3F);
    }
    if (!whole) {
      // Only this byte is consumed, and the next is tried as a start: E2 89 alone becomes U+00E2,
      // U+0089.
      decoded += byte;
      ++i;
      continue;
    }
    decoded += character;
    i += length;
  }
  return decoded;
}

unsigned char PdfFont::CodeOf(char32_t character) {
  const auto known = codes_.find(character);
  if (known != codes_.end()) return known->second;
  // The last code is kept for "?", which shows every character past it.
  const bool lastLeft = shown_.size() + 1 == kCodes && codes_.count(U'?') == 0;
  // With 254 shown and no "?", a new character makes "?" the 255th. The call goes no deeper than
  // that, since a full table always holds "?".
  if (shown_.size() == kCodes || (lastLeft && character != U'?')) return CodeOf(U'?');
  shown_.push_back(character);
  // Taken after the push, so the first character gets 1.
  const auto code = static_cast<unsigned char>(shown_.size());
  codes_[character] = code;
  return code;
}

std::string PdfFont::Show(std::u32string_view text) {
  std::string operand = "<";
  for (const char32_t character : text)
    AppendPdfHex(operand, CodeOf(character), 2);
  return operand + ">";
}

double PdfFont::Width(std::u32string_view text, double size) {
  // Summed in whole font units and scaled once, so no rounding builds up per character.
  long long units = 0;
  for (const char32_t character : text)
    units += face_.Advance(character);
  return static_cast<double>(units) * size / face_.UnitsPerEm();
}

std::vector<std::string> PdfFont::Objects(int first) {
  const int count = static_cast<int>(shown_.size());
  std::string procs, widths, names;
  for (int i = 0; i < count; ++i) {
    const std::string name = "/g" + std::to_string(i + 1);
    // With `first` 6, the dictionary is 6, the map 7 and code 1's drawing 8.
    procs += name + " " + std::to_string(first + 2 + i) + " 0 R ";
    widths += std::to_string(face_.Advance(shown_[i])) + " ";
    names += name + " ";
  }
  char matrix[64];
  // Scales font units to one em: 2048 units give 0.00048828125.
  std::snprintf(matrix, sizeof matrix, "[%.10g 0 0 %.10g 0 0]", 1.0 / face_.UnitsPerEm(),
                1.0 / face_.UnitsPerEm());
  std::vector<std::string> objects;
  // A box of zeros tells the viewer to assume nothing of the glyphs' extent.
  objects.push_back("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix " +
                    std::string(matrix) + " /CharProcs << " + procs +
                    ">> /Encoding << /Type /Encoding /Differences [1 " + names +
                    "] >> /FirstChar 1 /LastChar " + std::to_string(count) + " /Widths [" + widths +
                    "] /ToUnicode " + std::to_string(first + 1) + " 0 R /Resources << >> >>");
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  // A bfchar block may hold at most 100 entries, so 255 characters go out as 100, 100 and 55.
  for (int start = 0; start < count; start += 100) {
    const int block = std::min(100, count - start);
    map += std::to_string(block) + " beginbfchar\n";
    for (int i = start; i < start + block; ++i) {
      map += "<";
      AppendPdfHex(map, static_cast<unsigned>(i + 1), 2);
      map += "> <" + Utf16Hex(shown_[i]) + ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  objects.push_back(Stream(map));
  // Each glyph drawn in the colour of the text that shows it; a blank's has nothing to fill.
  for (int i = 0; i < count; ++i) {
    const std::string outline = face_.PdfOutline(shown_[i]);
    // d0 has to open a glyph's drawing, and its advance must agree with /Widths.
    objects.push_back(Stream(std::to_string(face_.Advance(shown_[i])) + " 0 d0\n" + outline +
                             (outline.empty() ? "" : "f")));
  }
  return objects;
}

}  // namespace quembly
