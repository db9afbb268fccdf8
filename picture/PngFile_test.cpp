#include "picture/PngFile.h"

#include <utility>

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

namespace quembly {
namespace {

// A picture of `width` by `height` whose pixel (x, y) is colour number (x / run + y / 2) mod
// `colours`: runs, rows that repeat the row above and rows that do not.
Bitmap Stripes(int width, int height, int colours, int run = 3) {
  Bitmap bitmap;
  bitmap.SetSizeForRedraw(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.Row(y)[x] = 0xFF000000u | static_cast<Color>(((x / run + y / 2) % colours) * 0x010203);
    }
  }
  return bitmap;
}

// Each picture comes back pixel for pixel through Qt's reader, in as few bits a pixel as its
// colours need, with its resolution.
TEST(PngFileTest, GivesBackEveryPixelInTheFewestBits) {
  const struct {
    int width, height, colours, bitsPerPixel;
    int run = 3;  // runs of a few pixels, or long ones that fill whole bytes
  } cases[] = {
      {1, 1, 1, 1},     {13, 5, 2, 1},  // a row that ends inside a byte
      {833, 409, 2, 1}, {17, 9, 3, 2},     {9, 4, 4, 2},     {31, 7, 5, 4},      {40, 40, 17, 8},
      {800, 4, 256, 8}, {70, 3, 3, 2, 13}, {61, 3, 5, 4, 9}, {90, 12, 7, 4, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << ", " << c.colours << ", runs of " << c.run);
    const Bitmap picture = Stripes(c.width, c.height, c.colours, c.run);
    const std::optional<std::string> png = IndexedPng(picture, 3780);
    ASSERT_TRUE(png);
    EXPECT_EQ(static_cast<unsigned char>((*png)[24]), c.bitsPerPixel);  // IHDR's bit depth
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(*png), "png"));
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    EXPECT_EQ(image.dotsPerMeterY(), 3780);
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x)
        wrong += pixels.pixel(x, y) != picture.Pixel(x, y);
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A row whose colour is nothing but zeros (transparent black: the file keeps no transparency)
// under a row of another colour comes back black, not as the row above: each row's colours
// are looked up from its own first pixel.
TEST(PngFileTest, ARowOfColourZeroUnderAnotherColourComesBackBlack) {
  Bitmap picture;
  picture.SetSizeForRedraw(5, 2);
  for (int x = 0; x < 5; ++x) {
    picture.Row(0)[x] = 0xFF112233u;
    picture.Row(1)[x] = 0x00000000u;
  }
  const std::optional<std::string> png = IndexedPng(picture, 3780);
  ASSERT_TRUE(png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(*png), "png"));
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(pixels.pixel(x, y), picture.Pixel(x, y) | 0xFF000000u) << x << ", " << y;
  }
}

TEST(PngFileTest, MoreThan256ColoursAreLeftToAnotherWriter) {
  EXPECT_FALSE(IndexedPng(Stripes(800, 4, 257), 3780));
}

TEST(PngFileTest, APictureWithoutPixelsIsNoPng) {
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
    EXPECT_FALSE(IndexedPng(Stripes(width, height, 2), 3780)) << width << "x" << height;
  }
}

}  // namespace
}  // namespace quembly
