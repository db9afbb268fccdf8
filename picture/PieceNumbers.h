// The piece numbers written on a picture: the size of each label's digits, where they stand, and
// the digits drawn into a bitmap, all by DejaVu Sans through FontFace. The window and
// quembly-gen draw them alike, so that a saved PNG is the window's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/PieceLabels.h"
#include "platform/Bitmap.h"

namespace quembly {

// A label's number as it stands: its digits' size in pixels, the left end of its text and its
// baseline, in the picture's pixels.
struct PlacedNumber {
  std::int32_t number = 0;
  int size = 0;
  double left = 0;
  double baseline = 0;
};

// The numbers of `labels` that fit at a legible size, each centred in its box in the largest
// size that fits: three fifths of the box's height, or less while the number is wider than the
// box with a pixel to spare on either side. Throws EInOutError naming the font's file when it
// cannot be read.
[[nodiscard]] std::vector<PlacedNumber> PlaceNumbers(const std::vector<PieceLabel>& labels);

// Opens the numbers' font now, so that a font that cannot be read is reported before anything
// is written. Throws EInOutError naming its file.
void LoadNumberFont();

// Writes each label's number in black into `bitmap`, as PlaceNumbers places it, its edges
// smoothed; the same pixels on every run and from any thread.
void PaintNumbers(const std::vector<PieceLabel>& labels, Bitmap& bitmap);

}  // namespace quembly
