#include "picture/TextPdf.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "picture/PdfFile.h"
#include "picture/PdfFont.h"
#include "picture/PlainPicture.h"

namespace quembly {
namespace {

// An A4 page in points, and its margins.
constexpr double kPageWidth = 595, kPageHeight = 842, kMargin = 56;
constexpr double kTextWidth = kPageWidth - 2 * kMargin, kTextHeight = kPageHeight - 2 * kMargin;
constexpr double kGap = 12;

// A PNG of the program's own as a PDF image takes it: its pixels' compressed stream as it is,
// which Flate with PNG's predictors reads, and its colour table.
struct PngImage {
  int width = 0, height = 0, bits = 0, colourType = 0;
  std::string palette, pixels;
};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// The image of `png`, or nothing for one that is not a plain, uninterlaced PNG of a colour
// table or true colour.
std::optional<PngImage> ReadPng(std::string_view png) {
  if (png.size() < 8 || png.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8))
    return std::nullopt;
  PngImage image;
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    if (length > png.size() - at - 12) return std::nullopt;
    const std::string_view type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
    if (type == "IHDR" && length == 13) {
      image.width = static_cast<int>(BigEndian(data, 0));
      image.height = static_cast<int>(BigEndian(data, 4));
      image.bits = static_cast<unsigned char>(data[8]);
      image.colourType = static_cast<unsigned char>(data[9]);
      if (data[12] != 0) return std::nullopt;  // interlaced
    } else if (type == "PLTE") {
      image.palette = data;
    } else if (type == "IDAT") {
      image.pixels += data;
    }
    at += 12 + length;
  }
  const bool indexed = image.colourType == 3 && !image.palette.empty();
  const bool rgb = image.colourType == 2 && image.bits == 8;
  if (image.width <= 0 || image.height <= 0 || (!indexed && !rgb)) return std::nullopt;
  return image;
}

std::string ImageObject(const PngImage& image) {
  const bool indexed = image.colourType == 3;
  std::string colours = "/DeviceRGB";
  if (indexed) {
    std::string table;
    for (const char c : image.palette)
      AppendPdfHex(table, static_cast<unsigned char>(c), 2);
    colours = "[/Indexed /DeviceRGB " + std::to_string(image.palette.size() / 3 - 1) + " <" +
              table + ">]";
  }
  return "<< /Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
         std::to_string(image.height) + " /ColorSpace " + colours + " /BitsPerComponent " +
         std::to_string(image.bits) +
         " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors " + (indexed ? "1" : "3") +
         " /BitsPerComponent " + std::to_string(image.bits) + " /Columns " +
         std::to_string(image.width) + " >> /Length " + std::to_string(image.pixels.size()) +
         " >>\nstream\n" + image.pixels + "\nendstream";
}

// The pages as they are laid out: text and pictures from the top, a new page where a block does
// not fit.
class Layout {
 public:
  Layout() : fonts_{PdfFont(FontStyle::Sans), PdfFont(FontStyle::Bold), PdfFont(FontStyle::Mono)} {
    pages_.emplace_back();
  }

  PdfFont& Font(FontStyle style) { return fonts_[static_cast<int>(style)]; }

  // A block `height` high goes on this page, or on a new one where it does not fit.
  void Room(double height) {
    if (top_ > 0 && top_ + height > kTextHeight) {
      pages_.emplace_back();
      top_ = 0;
    }
  }

  // The lines of `text`, wrapped at blanks to `width` points in `style` at `size` points.
  std::vector<std::u32string> Wrap(const std::u32string& text, FontStyle style, double size,
                                   double width) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find(U'\n', start), text.size());
      std::u32string line;
      std::size_t at = start;
      while (at < end) {
        const std::size_t blank = std::min(text.find(U' ', at), end);
        const std::u32string word = text.substr(at, blank - at);
        const std::u32string longer = line.empty() ? word : line + U' ' + word;
        if (!line.empty() && Font(style).Width(longer, size) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = longer;
        }
        at = blank + 1;
      }
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  // The height of a line in `style` at `size` points.
  double LineHeight(FontStyle style, double size) {
    const FontFace& face = FontFace::Of(style);
    return (face.Ascender() - face.Descender()) * size / face.UnitsPerEm();
  }

  // Writes `lines` from `left` at the current top, without moving it; their height.
  double Text(const std::vector<std::u32string>& lines, FontStyle style, double size, double left) {
    const FontFace& face = FontFace::Of(style);
    const double line = LineHeight(style, size);
    const double ascent = face.Ascender() * size / face.UnitsPerEm();
    std::string& page = pages_.back();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      page += "BT /F" + std::to_string(static_cast<int>(style) + 1) + " ";
      AppendLength(page, size);
      page += " Tf ";
      AppendLength(page, kMargin + left);
      page += ' ';
      AppendLength(page, kPageHeight - kMargin - top_ - i * line - ascent);
      page += " Td " + Font(style).Show(lines[i]) + " Tj ET\n";
    }
    return line * static_cast<double>(lines.size());
  }

  // A paragraph across the page, then a gap.
  void Paragraph(const std::string& words, FontStyle style, double size) {
    const std::vector<std::u32string> lines = Wrap(DecodeUtf8(words), style, size, kTextWidth);
    Room(LineHeight(style, size) * static_cast<double>(lines.size()));
    top_ += Text(lines, style, size, 0) + kGap;
  }

  // A sample's input and output side by side, each in half the page.
  void SideBySide(const std::string& input, const std::string& answer) {
    const double half = kTextWidth / 2 - 6, size = 9;
    const auto lines = [&](const std::string& text) {
      std::string trimmed = text;
      while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r'))
        trimmed.pop_back();
      return Wrap(DecodeUtf8(trimmed), FontStyle::Mono, size, half);
    };
    const std::vector<std::u32string> left = lines(input), right = lines(answer);
    const double height = LineHeight(FontStyle::Mono, size) *
                          static_cast<double>(std::max(left.size(), right.size()));
    Room(height);
    Text(left, FontStyle::Mono, size, 0);
    Text(right, FontStyle::Mono, size, half + 12);
    top_ += height + kGap;
  }

  // A picture at most half the page wide and a third of it high, never larger than drawn.
  void Picture(const PngImage& image) {
    const double scale =
        std::min({1.0, (kTextWidth / 2) / image.width, (kTextHeight / 3) / image.height});
    const double width = image.width * scale, height = image.height * scale;
    Room(height);
    images_.push_back(ImageObject(image));
    std::string& page = pages_.back();
    page += "q ";
    AppendLength(page, width);
    page += " 0 0 ";
    AppendLength(page, height);
    page += ' ';
    AppendLength(page, kMargin);
    page += ' ';
    AppendLength(page, kPageHeight - kMargin - top_ - height);
    page += " cm /Im" + std::to_string(images_.size()) + " Do Q\n";
    imagePages_.push_back(pages_.size() - 1);
    top_ += height + 18;
  }

  // The whole file.
  std::string Pdf() {
    // 1 catalog, 2 pages, 3 information, then each page and its contents, the images and the
    // fonts.
    std::vector<std::string> objects(3);
    const int firstPage = 4;
    const int firstImage = firstPage + 2 * static_cast<int>(pages_.size());
    int next = firstImage + static_cast<int>(images_.size());
    std::string fontNames;
    std::vector<std::string> fontObjects;
    for (int f = 0; f < 3; ++f) {
      if (!fonts_[f].Used()) continue;
      fontNames += "/F" + std::to_string(f + 1) + " " + std::to_string(next) + " 0 R ";
      for (std::string& object : fonts_[f].Objects(next))
        fontObjects.push_back(std::move(object));
      next = firstImage + static_cast<int>(images_.size() + fontObjects.size());
    }
    std::string kids;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      const int page = firstPage + 2 * static_cast<int>(p);
      kids += std::to_string(page) + " 0 R ";
      std::string pictures;
      for (std::size_t i = 0; i < images_.size(); ++i) {
        if (imagePages_[i] == p) {
          pictures += "/Im" + std::to_string(i + 1) + " " +
                      std::to_string(firstImage + static_cast<int>(i)) + " 0 R ";
        }
      }
      objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
                        std::to_string(page + 1) + " 0 R /Resources << /Font << " + fontNames +
                        ">> /XObject << " + pictures + ">> >> >>");
      objects.push_back(PdfPackedStream(pages_[p], 6));
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>";
    objects[2] =
        "<< /Creator (Quembly) /Producer (Quembly) /CreationDate (" + PdfTimeNow() + ") >>";
    for (std::string& image : images_)
      objects.push_back(std::move(image));
    for (std::string& font : fontObjects)
      objects.push_back(std::move(font));
    return PdfFile(objects, 3);
  }

 private:
  PdfFont fonts_[3];
  std::vector<std::string> pages_;  // each page's content
  std::vector<std::string> images_;
  std::vector<std::size_t> imagePages_;  // the page of each image
  double top_ = 0;                       // below the top margin, in points
};

// `text` cut at blank lines, the empty parts left out.
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find("\n\n", start), text.size());
    if (end > start) paragraphs.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return paragraphs;
}

}  // namespace

void LoadStatementFonts() {
  for (const FontStyle style : {FontStyle::Sans, FontStyle::Bold, FontStyle::Mono})
    (void)FontFace::Of(style);
}

std::string TextPdf(const std::string& text, const std::vector<StatementSample>& samples) {
  Layout layout;
  const std::vector<std::string> paragraphs = Paragraphs(text);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const bool heading = i == 0 || paragraphs[i] == "Input" || paragraphs[i] == "Output";
    layout.Paragraph(paragraphs[i], heading ? FontStyle::Bold : FontStyle::Sans, i == 0 ? 20 : 11);
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    layout.Paragraph("Sample " + std::to_string(i + 1), FontStyle::Bold, 11);
    layout.SideBySide(samples[i].input, samples[i].answer);
    if (const std::optional<PngImage> image = ReadPng(samples[i].png)) layout.Picture(*image);
  }
  return layout.Pdf();
}

}  // namespace quembly
