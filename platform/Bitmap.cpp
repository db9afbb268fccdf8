#include "platform/Bitmap.h"

#include <algorithm>

namespace quembly {

void Bitmap::SetWidth(int width) {
  Resize(std::max(width, 0), height_);
}

void Bitmap::SetHeight(int height) {
  Resize(width_, std::max(height, 0));
}

void Bitmap::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  std::vector<Color> pixels(static_cast<std::size_t>(width) * height, brush_);
  const int sharedWidth = std::min(width, width_);
  const int sharedHeight = std::min(height, height_);
  for (int y = 0; y < sharedHeight; ++y) {
    const Color* from = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::copy(from, from + sharedWidth, pixels.data() + static_cast<std::size_t>(y) * width);
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
}

void Bitmap::Plot(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Bitmap::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Bitmap::LineTo(int x, int y) {
  const int stepX = x > penX_ ? 1 : x < penX_ ? -1 : 0;
  const int stepY = y > penY_ ? 1 : y < penY_ ? -1 : 0;
  if (stepX != 0 && stepY != 0) {
    // The board picture only ever draws along the axes; a slanted line is not one of ours.
    MoveTo(x, y);
    return;
  }
  for (int px = penX_, py = penY_; px != x || py != y; px += stepX, py += stepY) {
    Plot(px, py, kBlack);
  }
  MoveTo(x, y);
}

void Bitmap::FillRect(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    Color* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::fill(row + left, row + std::max(right, left), brush_);
  }
}

}  // namespace quembly
