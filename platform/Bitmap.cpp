#include "platform/Bitmap.h"

#include <algorithm>

namespace quembly {

void Bitmap::SetWidth(int width) {
  Resize(std::max(width, 0), height_);
}

void Bitmap::SetHeight(int height) {
  Resize(width_, std::max(height, 0));
}

void Bitmap::SetSize(int width, int height) {
  Resize(std::max(width, 0), std::max(height, 0));
}

void Bitmap::SetSizeForRedraw(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
}

void Bitmap::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  // Rows of the same width stay where they are, and a bitmap with nothing to keep reuses its
  // memory: the board picture empties and regrows its bitmap on every drawing.
  if (width == width_ || width_ == 0 || height_ == 0 || width == 0 || height == 0) {
    if (width != width_) pixels_.clear();
    pixels_.resize(count, brush_);
    width_ = width;
    height_ = height;
    return;
  }
  std::vector<Color> pixels(count, brush_);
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

void Bitmap::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Bitmap::LineTo(int x, int y) {
  // The pixels covered, first point included and last left out, as a range low..high - 1.
  auto covered = [](int from, int to, int& low, int& high) {
    low = from < to ? from : to + 1;
    high = from < to ? to : from + 1;
  };
  int low = 0, high = 0;
  if (y == penY_ && x != penX_ && y >= 0 && y < height_) {
    covered(penX_, x, low, high);
    low = std::max(low, 0);
    high = std::min(high, width_);
    Color* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    for (int px = low; px < high; ++px)
      row[px] = kBlack;
  } else if (x == penX_ && y != penY_ && x >= 0 && x < width_) {
    covered(penY_, y, low, high);
    low = std::max(low, 0);
    high = std::min(high, height_);
    for (int py = low; py < high; ++py)
      pixels_[static_cast<std::size_t>(py) * width_ + x] = kBlack;
  }
  // A slanted line draws nothing: the board picture only ever draws along the axes.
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
