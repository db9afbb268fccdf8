#include "picture/PlainPicture.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "picture/PdfFile.h"
#include "picture/PdfFont.h"
#include "picture/PictureShapes.h"
#include "picture/PngFile.h"
#include "platform/Bitmap.h"

namespace quembly {
namespace {

// The rectangles' colours in the order they first appear: each colour is one path of a vector
// picture. A picture has a few (black and the palette's), so each path is gathered by a pass
// over every rectangle.
std::vector<Color> ColoursOf(const ShapeList& shapes) {
  std::vector<Color> colours;
  for (const ColourRect& r : shapes.rects) {
    if (std::find(colours.begin(), colours.end(), r.colour) == colours.end())
      colours.push_back(r.colour);
  }
  return colours;
}

// Numbers and letters into a line of a few dozen characters on the stack, added to the text in
// one piece: a picture has thousands of rectangles, and a checked append for each number and
// letter of them was most of the time of writing it.
class Line {
 public:
  Line& operator<<(char c) {
    *end_++ = c;
    return *this;
  }
  Line& operator<<(std::int32_t value) {
    end_ = std::to_chars(end_, text_ + sizeof text_, value).ptr;
    return *this;
  }
  Line& operator<<(std::string_view letters) {
    end_ = std::copy(letters.begin(), letters.end(), end_);
    return *this;
  }
  void AppendTo(std::string& out) const {
    out.append(text_, static_cast<std::size_t>(end_ - text_));
  }

 private:
  // Room for five numbers of 32 bits with their signs and the few letters between them.
  char text_[96];
  char* end_ = text_;
};

void AppendColour(std::string& out, Color colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
  out.append(hex, 7);
}

}  // namespace

void AppendNumber(std::string& out, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Written by hand rather than through QSvgGenerator, which gives every rectangle a group of its
// own with its whole style: a 100 by 100 board took 1.4 MB. Here each colour is one path of
// rectangles, each after the first placed relative to the one before, and the style is said once.
std::string SvgShapes(const ShapeList& shapes) {
  const std::string width = std::to_string(shapes.width), height = std::to_string(shapes.height);
  std::string svg;
  // Room for the head and a rectangle's usual "m-40 4h5v4h-5z" of 20 bytes and more, so that
  // the text is seldom moved as it grows.
  svg.reserve(512 + 24 * shapes.rects.size());
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
         "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  svg += "<title>Quembly board</title>\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  for (const Color colour : ColoursOf(shapes)) {
    svg += "<path fill=\"";
    AppendColour(svg, colour);
    svg += "\" d=\"";
    // After "z" the pen is back at the rectangle's corner, so the next "m" is relative to it.
    std::int32_t x = 0, y = 0;
    bool first = true;
    for (const ColourRect& r : shapes.rects) {
      if (r.colour != colour) continue;
      Line line;
      line << (first ? 'M' : 'm') << (first ? r.left : r.left - x) << ' '
           << (first ? r.top : r.top - y) << 'h' << r.width << 'v' << r.height << 'h' << -r.width
           << 'z';
      line.AppendTo(svg);
      x = r.left;
      y = r.top;
      first = false;
    }
    svg += "\"/>\n";
  }
  return svg;
}

void AppendLength(std::string& out, double value) {
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.2f", value);
  std::string_view text(digits, static_cast<std::size_t>(length));
  while (text.back() == '0')
    text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  out.append(text);
}

// A PDF's maker stamps each file with the time it was made. Where SOURCE_DATE_EPOCH is set
// (the reproducible-builds convention, for a problem package made twice), that time is written
// instead, so that the same board gives the same bytes; the stamp keeps its length, so the
// file's table of offsets stays right.
void StampSourceDate(std::string& pdf) {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return;
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (errno != 0 || end == epoch || *end != '\0' || seconds < 0) return;
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&time, &utc) == nullptr || utc.tm_year + 1900 > 9999) return;
  char stamp[15];
  std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &utc);
  const std::string key = "/CreationDate (D:";
  const std::size_t at = pdf.find(key);
  if (at == std::string::npos || pdf.size() < at + key.size() + 14) return;
  pdf.replace(at + key.size(), 14, stamp);
}

// The PDF of a drawing, written by hand: Qt's writer spent a millisecond on each picture's
// thousands of rectangles. One page of the drawing's size, a white ground and each colour's
// rectangles after its colour, then the numbers as text in a font of their own outlines, in a
// compressed stream; rendered at 72 dots an inch it is the bitmap.
std::string ShapesPdf(const ShapeList& shapes, const std::vector<PlacedNumber>& numbers) {
  const std::string width = std::to_string(shapes.width), height = std::to_string(shapes.height);
  // Drawn top-down as the bitmap is: the page's y axis turned over once.
  std::string content;
  content.reserve(512 + 24 * shapes.rects.size() + 48 * numbers.size());
  content += "1 0 0 -1 0 " + height + " cm\n1 1 1 rg 0 0 " + width + " " + height + " re f\n";
  for (const Color colour : ColoursOf(shapes)) {
    char fill[64];
    std::snprintf(fill, sizeof fill, "%.6f %.6f %.6f rg\n", ((colour >> 16) & 255) / 255.0,
                  ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0);
    content += fill;
    for (const ColourRect& r : shapes.rects) {
      if (r.colour != colour) continue;
      Line line;
      // Each rectangle filled alone: poppler fills a lone rectangle exactly, but smooths the
      // edges of a path of many.
      line << r.left << ' ' << r.top << ' ' << r.width << ' ' << r.height << " re f\n";
      line.AppendTo(content);
    }
  }
  std::optional<PdfFont> font;
  if (!numbers.empty()) {
    font.emplace(FontStyle::Sans);
    content += "0 0 0 rg\n";
    for (const PlacedNumber& number : numbers) {
      // The text upright again in the turned page, its origin on the baseline.
      content += "BT /F1 " + std::to_string(number.size) + " Tf 1 0 0 -1 ";
      AppendLength(content, number.left);
      content += ' ';
      AppendLength(content, number.baseline);
      content += " Tm " + font->Show(DecodeUtf8(std::to_string(number.number))) + " Tj ET\n";
    }
  }
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + " " + height +
          "] /Contents 4 0 R /Resources << " + (font ? "/Font << /F1 6 0 R >> " : "") + ">> >>",
      // zlib's fastest level: on these repetitive lines level 6 took seven times as long (more
      // than half of a batch's PDF time) for a fifth fewer bytes.
      PdfPackedStream(content, 1),
      // The time it was made; PdfFile puts SOURCE_DATE_EPOCH's where it is set.
      "<< /Title (Quembly board) /Creator (Quembly) /Producer (Quembly) /CreationDate (" +
          PdfTimeNow() + ") >>"};
  if (font) {
    for (std::string& object : font->Objects(6))
      objects.push_back(std::move(object));
  }
  return PdfFile(objects, 5);
}

std::optional<std::string> BoardPngByRows(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                          std::int32_t width, std::int32_t height,
                                          PictureOptions options) {
  BoardPictureRows rows(grid, m, n, width, height, options);
  if (rows.Width() == 0) return std::nullopt;
  // A row like the one before is not made again, and the writer is told so.
  int alikeUntil = 0;
  return IndexedPng(
      rows.Width(), rows.Height(),
      [&](int y) -> const Color* {
        if (y != 0 && y < alikeUntil) return nullptr;
        alikeUntil = y + rows.RowsLike(y);
        return rows.Row(y);
      },
      kDotsPerMeter);
}

std::optional<std::string> PlainPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                        std::int32_t width, std::int32_t height,
                                        PictureOptions options, PictureFormat format) {
  if (options.numbers) return std::nullopt;
  if (format != PictureFormat::Png) {
    const ShapeList shapes = BoardPictureShapes(grid, m, n, width, height, options);
    return format == PictureFormat::Svg ? SvgShapes(shapes) + "</svg>\n" : ShapesPdf(shapes);
  }
  // A PNG needs no bitmap but the smallest: at 100 pixels a cell one would take 400 MB.
  if (std::optional<std::string> png = BoardPngByRows(grid, m, n, width, height, options))
    return png;
  Bitmap drawing;
  std::vector<PieceLabel> labels;
  DrawBoardPicture(grid, m, n, width, height, options, drawing, labels);
  return IndexedPng(drawing, kDotsPerMeter);
}

}  // namespace quembly
