// The picture's raster: 32-bit pixels in rows, with the few drawing operations the board
// picture needs and their exact pixel rules (a line leaves out its end point; a filled
// rectangle covers left <= x < right, top <= y < bottom). Knows nothing of any toolkit.
#pragma once

#include <cstdint>
#include <vector>

namespace quembly {

// A pixel as 0xAARRGGBB, always opaque.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;

class Bitmap {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Takes the new width (a negative one counts as 0): the pixels the old and new sizes share
  // keep their colour, new pixels take the brush colour; the same width changes nothing.
  void SetWidth(int width);
  // As SetWidth, for the height.
  void SetHeight(int height);
  // As SetWidth and SetHeight together, with one copy of the pixels at most.
  void SetSize(int width, int height);
  // Takes the size for a drawing that sets every pixel itself: nothing of the old drawing is
  // kept or copied, nothing is filled, and the memory is reused; the pixels are unset until then.
  void SetSizeForRedraw(int width, int height);

  Color BrushColor() const { return brush_; }
  void SetBrushColor(Color color) { brush_ = color; }

  // Puts the pen at (x, y) without drawing.
  void MoveTo(int x, int y);
  // Draws a horizontal or vertical black line from the pen up to (x, y), that point left out,
  // and leaves the pen there. Pixels outside the bitmap are skipped.
  void LineTo(int x, int y);
  // Gives every pixel with left <= x < right and top <= y < bottom the brush colour.
  void FillRect(int left, int top, int right, int bottom);

  // The colour of the pixel at (x, y), which must lie inside the bitmap.
  Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // The pixels, row after row, Width() of them in each row, for handing to a toolkit uncopied.
  const Color* Bits() const { return pixels_.data(); }
  // Row y's Width() pixels, for a drawing that writes whole rows; y must lie inside the bitmap.
  Color* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

 private:
  void Resize(int width, int height);

  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
  Color brush_ = kWhite;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace quembly
