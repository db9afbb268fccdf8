#include "picture/PieceNumbers.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "picture/FontFace.h"

namespace quembly {
namespace {

// The smallest digits worth drawing, in pixels of the font's size.
constexpr int kSmallestDigits = 7;
// Sizes up to this keep their digits' glyphs for the rest of the run; a larger one, which only a
// few very large pieces have, is drawn for each number.
constexpr int kLargestKeptSize = 512;

// The ten digits drawn at one size.
using Digits = std::array<GlyphCoverage, 10>;

Digits DrawDigits(int size) {
  Digits digits;
  FontFace& face = FontFace::Of(FontStyle::Sans);
  for (int d = 0; d < 10; ++d)
    digits[d] = face.Render(static_cast<char32_t>('0' + d), size);
  return digits;
}

// The digits of `size`, each size drawn once however many threads ask for it.
std::shared_ptr<const Digits> DigitsOf(int size) {
  if (size > kLargestKeptSize) return std::make_shared<const Digits>(DrawDigits(size));
  static std::mutex mutex;
  static std::map<int, std::shared_ptr<const Digits>> kept;
  const std::lock_guard lock(mutex);
  std::shared_ptr<const Digits>& digits = kept[size];
  if (!digits) digits = std::make_shared<const Digits>(DrawDigits(size));
  return digits;
}

// Coverage `alpha` of black over `colour`, each channel rounded.
Color Darken(Color colour, unsigned alpha) {
  const unsigned keep = 255 - alpha;
  const auto channel = [&](int shift) {
    return ((((colour >> shift) & 255u) * keep + 127) / 255) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// The advance of each digit in font units, asked of the face once.
const std::array<int, 10>& DigitAdvances() {
  static const std::array<int, 10> advances = [] {
    std::array<int, 10> each{};
    for (int d = 0; d < 10; ++d)
      each[d] = FontFace::Of(FontStyle::Sans).Advance(static_cast<char32_t>('0' + d));
    return each;
  }();
  return advances;
}

void DrawGlyph(const GlyphCoverage& glyph, int originX, int baseline, Bitmap& bitmap) {
  for (int y = 0; y < glyph.rows; ++y) {
    const int row = baseline - glyph.top + y;
    if (row < 0 || row >= bitmap.Height()) continue;
    Color* pixels = bitmap.Row(row);
    for (int x = 0; x < glyph.width; ++x) {
      const int column = originX + glyph.left + x;
      const unsigned alpha = glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
      if (alpha == 0 || column < 0 || column >= bitmap.Width()) continue;
      pixels[column] = Darken(pixels[column], alpha);
    }
  }
}

}  // namespace

void LoadNumberFont() {
  (void)FontFace::Of(FontStyle::Sans);
}

std::vector<PlacedNumber> PlaceNumbers(const std::vector<PieceLabel>& labels) {
  std::vector<PlacedNumber> placed;
  if (labels.empty()) return placed;
  FontFace& face = FontFace::Of(FontStyle::Sans);
  const double em = face.UnitsPerEm();
  const std::array<int, 10>& advances = DigitAdvances();
  for (const PieceLabel& label : labels) {
    const std::string text = std::to_string(label.number);
    long long units = 0;
    for (const char c : text)
      units += c >= '0' && c <= '9' ? advances[c - '0'] : 0;
    // The text's width grows with its size: the largest size whose width leaves a pixel on
    // either side, if below three fifths of the box's height.
    int size = label.height * 3 / 5;
    if (units > 0) {
      const double fits = std::floor((label.width - 2) * em / static_cast<double>(units));
      if (fits < size) size = static_cast<int>(fits);
    }
    if (size < kSmallestDigits) continue;
    const double width = static_cast<double>(units) * size / em;
    const double ascent = face.Ascender() * size / em;
    const double height = (face.Ascender() - face.Descender()) * size / em;
    placed.push_back({label.number, size, label.left + (label.width - width) / 2,
                      label.top + (label.height - height) / 2 + ascent});
  }
  return placed;
}

void PaintNumbers(const std::vector<PieceLabel>& labels, Bitmap& bitmap) {
  if (labels.empty() || bitmap.Width() == 0 || bitmap.Height() == 0) return;
  const double em = FontFace::Of(FontStyle::Sans).UnitsPerEm();
  const std::array<int, 10>& advances = DigitAdvances();
  for (const PlacedNumber& number : PlaceNumbers(labels)) {
    const std::shared_ptr<const Digits> digits = DigitsOf(number.size);
    const int baseline = static_cast<int>(std::lround(number.baseline));
    // Each digit at its own whole pixel, from where the text starts.
    long long pen = 0;
    for (const char c : std::to_string(number.number)) {
      if (c < '0' || c > '9') continue;
      const int origin = static_cast<int>(std::lround(number.left + pen * number.size / em));
      DrawGlyph((*digits)[c - '0'], origin, baseline, bitmap);
      pen += advances[c - '0'];
    }
  }
}

}  // namespace quembly
