#include "picture/PictureExport.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "picture/BitmapImage.h"
#include "picture/PictureShapes.h"
#include "picture/PngFile.h"
#include "platform/InOutError.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

// Why Qt's PDF writer made no PDF: it takes no page, or it could not finish one.
constexpr const char* kPdfNotStarted = "Qt's PDF writer could not start a page";
constexpr const char* kPdfNotFinished = "Qt's PDF writer could not finish the page";

// The smallest digits worth drawing, in pixels of the font's size.
constexpr int kSmallestDigits = 7;

// A picture's resolution, 96 dots per inch, whatever the screen's: the letters are laid out by
// it, and a PNG records it.
constexpr int kDotsPerMeter = 3780;

// The numbers' font: installed with the program's packages, so that every machine lays the
// numbers out alike.
QFont NumberFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  return font;
}

// The size of a label's digits: as large as three fifths of the box's height, smaller while the
// number is wider than the box with a pixel to spare on either side; 0 where that is below the
// smallest legible size.
int DigitSize(const PieceLabel& label, const QString& text) {
  int size = label.height * 3 / 5;
  while (size >= kSmallestDigits &&
         QFontMetrics(NumberFont(size)).horizontalAdvance(text) > label.width - 2) {
    --size;
  }
  return size < kSmallestDigits ? 0 : size;
}

void DrawNumbers(const std::vector<PieceLabel>& labels, QPainter& painter) {
  painter.setPen(QColor(0, 0, 0));
  for (const PieceLabel& label : labels) {
    const QString text = QString::number(label.number);
    const int size = DigitSize(label, text);
    if (size == 0) continue;
    painter.setFont(NumberFont(size));
    painter.drawText(QRect(label.left, label.top, label.width, label.height), Qt::AlignCenter,
                     text);
  }
}

// The drawing's rectangles gathered by colour, in the order the colours first appear: each
// colour is one path of a vector picture.
std::vector<std::pair<Color, std::vector<ColourRect>>> RectsByColour(const Bitmap& drawing) {
  std::vector<std::pair<Color, std::vector<ColourRect>>> groups;
  for (const ColourRect& r : PictureRects(drawing)) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& g) { return g.first == r.colour; });
    if (group == groups.end()) group = groups.insert(groups.end(), {r.colour, {}});
    group->second.push_back(r);
  }
  return groups;
}

// The drawing as filled rectangles on a white ground, then the numbers: for the PDF. Qt writes
// each as one "re" of a compressed stream, some 20 KB for a 100 by 100 board; as one path per
// colour, poppler's edges came out a pixel different.
void DrawShapes(const Bitmap& drawing, const std::vector<PieceLabel>& labels, QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.fillRect(QRect(0, 0, drawing.Width(), drawing.Height()), QColor(255, 255, 255));
  for (const ColourRect& r : PictureRects(drawing)) {
    painter.fillRect(QRect(r.left, r.top, r.width, r.height), QColor::fromRgb(r.colour));
  }
  DrawNumbers(labels, painter);
}

void AppendNumber(std::string& out, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// A length in SVG user units with at most two decimals, as "12.5".
void AppendLength(std::string& out, double value) {
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.2f", value);
  std::string_view text(digits, static_cast<std::size_t>(length));
  while (text.back() == '0')
    text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  out.append(text);
}

void AppendColour(std::string& out, Color colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
  out.append(hex, 7);
}

// The numbers are painted on the drawing itself: a copy of the largest picture would double its
// memory. Where numbers are painted, their smoothed edges bring many shades of grey; past 256
// colours Qt's writer takes the picture as it is.
EncodedPicture EncodePng(Bitmap picture, const std::vector<PieceLabel>& labels) {
  PaintNumbers(labels, picture);
  if (std::optional<std::string> png = IndexedPng(picture, kDotsPerMeter)) return {*png, ""};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Qt's default is zlib's slowest level, 9; level 3 (Qt's 31 of 100) takes a fifth of its time
  // for a quarter more bytes.
  writer.setCompression(31);
  QImage image = WrapBitmap(picture);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  if (!writer.write(image))
    return {"", "Qt's PNG writer failed: " + writer.errorString().toStdString()};
  return {png.toStdString(), ""};
}

// Written by hand rather than through QSvgGenerator, which gives every rectangle a group of its
// own with its whole style: a 100 by 100 board took 1.4 MB. Here each colour is one path of
// rectangles, each after the first placed relative to the one before, and the style is said once.
std::string EncodeSvg(const Bitmap& drawing, const std::vector<PieceLabel>& labels) {
  const std::string width = std::to_string(drawing.Width()),
                    height = std::to_string(drawing.Height());
  std::string svg;
  svg.reserve(4096);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
         "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  svg += "<title>Quembly board</title>\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  for (const auto& [colour, rects] : RectsByColour(drawing)) {
    svg += "<path fill=\"";
    AppendColour(svg, colour);
    svg += "\" d=\"";
    // After "z" the pen is back at the rectangle's corner, so the next "m" is relative to it.
    std::int32_t x = 0, y = 0;
    bool first = true;
    for (const ColourRect& r : rects) {
      svg += first ? 'M' : 'm';
      AppendNumber(svg, first ? r.left : r.left - x);
      svg += ' ';
      AppendNumber(svg, first ? r.top : r.top - y);
      svg += 'h';
      AppendNumber(svg, r.width);
      svg += 'v';
      AppendNumber(svg, r.height);
      svg += 'h';
      AppendNumber(svg, -static_cast<long long>(r.width));
      svg += 'z';
      x = r.left;
      y = r.top;
      first = false;
    }
    svg += "\"/>\n";
  }
  if (!labels.empty()) {
    svg += "<g font-family=\"DejaVu Sans\" fill=\"#000000\">\n";
    for (const PieceLabel& label : labels) {
      const QString text = QString::number(label.number);
      const int size = DigitSize(label, text);
      if (size == 0) continue;
      // Centred in the box as the painter centres it: the advance across, the font's height
      // down, from the baseline.
      const QFontMetricsF metrics(NumberFont(size));
      svg += "<text x=\"";
      AppendLength(svg, label.left + (label.width - metrics.horizontalAdvance(text)) / 2);
      svg += "\" y=\"";
      AppendLength(svg, label.top + (label.height - metrics.height()) / 2 + metrics.ascent());
      svg += "\" font-size=\"";
      AppendNumber(svg, size);
      svg += "\">" + text.toStdString() + "</text>\n";
    }
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

// Qt's PDF writer stamps each file with the time it was made. Where SOURCE_DATE_EPOCH is set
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

// The PDF of a drawing without numbers, written by hand: Qt's writer spent a millisecond on each
// picture's thousands of rectangles. One page of the drawing's size, a white ground and each
// colour's rectangles after its colour, in a compressed stream; rendered at 72 dots an inch it
// is the bitmap. Numbers need their font embedded, which Qt's writer does (EncodePdf below).
std::string ShapesPdf(const Bitmap& drawing) {
  const std::string width = std::to_string(drawing.Width()),
                    height = std::to_string(drawing.Height());
  // Drawn top-down as the bitmap is: the page's y axis turned over once.
  std::string content =
      "1 0 0 -1 0 " + height + " cm\n1 1 1 rg 0 0 " + width + " " + height + " re f\n";
  for (const auto& [colour, rects] : RectsByColour(drawing)) {
    char fill[64];
    std::snprintf(fill, sizeof fill, "%.6f %.6f %.6f rg\n", ((colour >> 16) & 255) / 255.0,
                  ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0);
    content += fill;
    for (const ColourRect& r : rects) {
      AppendNumber(content, r.left);
      content += ' ';
      AppendNumber(content, r.top);
      content += ' ';
      AppendNumber(content, r.width);
      content += ' ';
      AppendNumber(content, r.height);
      // Each rectangle filled alone: poppler fills a lone rectangle exactly, but smooths the
      // edges of a path of many.
      content += " re f\n";
    }
  }
  // qCompress gives a zlib stream behind four bytes of length: the stream is what Flate reads.
  // zlib's fastest level: on these repetitive lines level 6 took seven times as long (more than
  // half of a batch's PDF time) for a fifth fewer bytes.
  const QByteArray packed =
      qCompress(QByteArray::fromRawData(content.data(), static_cast<qsizetype>(content.size())), 1)
          .mid(4);

  // The time it was made, as Qt's writer stamps it; StampSourceDate puts SOURCE_DATE_EPOCH's.
  char made[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(made, sizeof made, "D:%Y%m%d%H%M%SZ", &utc);

  std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
  std::vector<std::size_t> offsets;
  const auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + " " + height +
         "] /Contents 4 0 R /Resources << >> >>");
  object("<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" +
         std::string(packed.constData(), static_cast<std::size_t>(packed.size())) + "\nendstream");
  object(std::string("<< /Title (Quembly board) /Creator (Quembly) /Producer (Quembly) ") +
         "/CreationDate (" + made + ") >>");
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  StampSourceDate(pdf);
  return pdf;
}

EncodedPicture EncodePdf(const Bitmap& drawing, const std::vector<PieceLabel>& labels) {
  if (labels.empty()) return {ShapesPdf(drawing), ""};
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    // One point of the page for each pixel: rendered at 72 dots an inch it is the bitmap.
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quembly"));
    writer.setTitle(QStringLiteral("Quembly board"));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(drawing.Width(), drawing.Height()), QPageSize::Point,
                                 QString(), QPageSize::ExactMatch));
    QPainter painter;
    if (!painter.begin(&writer)) return {"", kPdfNotStarted};
    DrawShapes(drawing, labels, painter);
    if (!painter.end()) return {"", kPdfNotFinished};
  }
  std::string bytes = pdf.toStdString();
  StampSourceDate(bytes);
  return {bytes, ""};
}

}  // namespace

EncodedPicture EncodeTextPdf(const std::string& text, const std::vector<StatementSample>& samples) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quembly"));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(56, 56, 56, 56), QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&writer)) return {"", kPdfNotStarted};
    const QRect page = painter.viewport();
    int top = 0;
    // A block `height` high goes on this page, or on a new one where it does not fit.
    const auto room = [&](int height) {
      if (top > 0 && top + height > page.height()) {
        writer.newPage();
        top = 0;
      }
    };
    const auto paragraph = [&](const QString& words, const QFont& font) {
      painter.setFont(font);
      const QRect used =
          painter.boundingRect(QRect(0, 0, page.width(), page.height()), Qt::TextWordWrap, words);
      room(used.height());
      painter.drawText(QRect(0, top, page.width(), page.height() - top), Qt::TextWordWrap, words);
      top += used.height() + 12;
    };
    const QStringList paragraphs =
        QString::fromStdString(text).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
      QFont font = NumberFont(i == 0 ? 20 : 11);
      font.setBold(i == 0 || paragraphs[i] == QStringLiteral("Input") ||
                   paragraphs[i] == QStringLiteral("Output"));
      paragraph(paragraphs[i], font);
    }
    QFont bold = NumberFont(11);
    bold.setBold(true);
    QFont fixed(QStringLiteral("DejaVu Sans Mono"), 9);
    fixed.setStyleHint(QFont::Monospace);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      paragraph(QStringLiteral("Sample %1").arg(i + 1), bold);
      // The input and the output side by side, each in half the page.
      painter.setFont(fixed);
      const int half = page.width() / 2 - 6;
      const QString input = QString::fromStdString(samples[i].input).trimmed();
      const QString answer = QString::fromStdString(samples[i].answer).trimmed();
      const int height =
          std::max(painter.boundingRect(QRect(0, 0, half, page.height()), 0, input).height(),
                   painter.boundingRect(QRect(0, 0, half, page.height()), 0, answer).height());
      room(height);
      painter.drawText(QRect(0, top, half, height), 0, input);
      painter.drawText(QRect(half + 12, top, half, height), 0, answer);
      top += height + 12;
      QImage picture;
      if (!picture.loadFromData(QByteArray::fromStdString(samples[i].png), "PNG")) continue;
      // At most half the page wide and a third of it high, never larger than drawn.
      const QSize size =
          picture.size().scaled(std::min(picture.width(), page.width() / 2),
                                std::min(picture.height(), page.height() / 3), Qt::KeepAspectRatio);
      room(size.height());
      painter.drawImage(QRect(QPoint(0, top), size), picture);
      top += size.height() + 18;
    }
    if (!painter.end()) return {"", kPdfNotFinished};
  }
  std::string bytes = pdf.toStdString();
  StampSourceDate(bytes);
  return {bytes, ""};
}

void StartFontsOffScreen() {
  // The numbers' letters need the fonts of a Gui application.
  if (QCoreApplication::instance() != nullptr) return;
  // Qt's own notes (such as "XDG_RUNTIME_DIR not set") are not quembly-gen's errors: a run that
  // succeeds prints nothing on standard error. What Qt calls critical is printed.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
  });
  // A picture is the same bytes whatever the environment: Qt's own settings (QT_FONT_DPI,
  // QT_SCALE_FACTOR and the like) are for a screen, and no picture is drawn for one.
  std::vector<std::string> settings;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "QT_", 3) == 0) {
      settings.emplace_back(*variable, std::strcspn(*variable, "="));
    }
  }
  for (const std::string& name : settings)
    unsetenv(name.c_str());
  static int argc = 3;
  static char program[] = "quembly-gen", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {program, platform, offscreen, nullptr};
  static QGuiApplication application(argc, argv);
}

void PaintNumbers(const std::vector<PieceLabel>& labels, Bitmap& bitmap) {
  if (labels.empty() || bitmap.Width() == 0 || bitmap.Height() == 0) return;
  QImage image(reinterpret_cast<uchar*>(bitmap.Row(0)), bitmap.Width(), bitmap.Height(),
               static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGB32);
  // The letters are drawn at a fixed resolution, not the screen's.
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawNumbers(labels, painter);
}

std::optional<std::string> BoardPngByRows(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                          std::int32_t width, std::int32_t height,
                                          PictureOptions options) {
  BoardPictureRows rows(grid, m, n, width, height, options);
  if (rows.Width() == 0) return std::nullopt;
  return IndexedPng(
      rows.Width(), rows.Height(), [&](int y) { return rows.Row(y); }, kDotsPerMeter);
}

EncodedPicture EncodePicture(Bitmap drawing, const std::vector<PieceLabel>& labels,
                             PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return {EncodeSvg(drawing, labels), ""};
    case PictureFormat::Pdf:
      return EncodePdf(drawing, labels);
    case PictureFormat::Png:
      break;
  }
  return EncodePng(std::move(drawing), labels);
}

void ExportPicture(const Bitmap& drawing, const std::vector<PieceLabel>& labels,
                   const std::string& path, FileSystem& fs) {
  const EncodedPicture made = EncodePicture(drawing, labels, PictureFormatOf(path));
  if (!made.failure.empty()) throw EInOutError(path, EIO, made.failure);
  ReplaceFile(fs, path, made.bytes);
}

}  // namespace quembly
