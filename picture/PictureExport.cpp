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
#include <QHashSeed>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include "picture/BitmapImage.h"
#include "picture/PictureShapes.h"
#include "picture/PlainPicture.h"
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

// The numbers as the outlines of their letters, filled, centred in their boxes as DrawNumbers
// centres them: for a bitmap. Letters drawn as text come from a glyph cache of each thread,
// whose glyphs in a batch came out with other edges after a thread had drawn many, so that the
// same board's PNG had other bytes from one run to the next; outlines are the same every time.
void FillNumbers(const std::vector<PieceLabel>& labels, QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0));
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PieceLabel& label : labels) {
    const QString text = QString::number(label.number);
    const int size = DigitSize(label, text);
    if (size == 0) continue;
    const QFont font = NumberFont(size);
    const QFontMetricsF metrics(font);
    QPainterPath letters;
    letters.addText(label.left + (label.width - metrics.horizontalAdvance(text)) / 2,
                    label.top + (label.height - metrics.height()) / 2 + metrics.ascent(), font,
                    text);
    painter.drawPath(letters);
  }
}

// The drawing as filled rectangles on a white ground, then the numbers: for the PDF. Qt writes
// each as one "re" of a compressed stream, some 20 KB for a 100 by 100 board; as one path per
// colour, poppler's edges came out a pixel different.
void DrawShapes(const ShapeList& shapes, const std::vector<PieceLabel>& labels, QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.fillRect(QRect(0, 0, shapes.width, shapes.height), QColor(255, 255, 255));
  for (const ColourRect& r : shapes.rects) {
    painter.fillRect(QRect(r.left, r.top, r.width, r.height), QColor::fromRgb(r.colour));
  }
  DrawNumbers(labels, painter);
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

// The shapes are SvgShapes'; the numbers are text on top, laid out by Qt's font metrics.
std::string EncodeSvg(const ShapeList& shapes, const std::vector<PieceLabel>& labels) {
  std::string svg = SvgShapes(shapes);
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

EncodedPicture EncodePdf(const ShapeList& shapes, const std::vector<PieceLabel>& labels) {
  if (labels.empty()) return {ShapesPdf(shapes), ""};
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
    writer.setPageSize(QPageSize(QSizeF(shapes.width, shapes.height), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    QPainter painter;
    if (!painter.begin(&writer)) return {"", kPdfNotStarted};
    DrawShapes(shapes, labels, painter);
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
  // Qt's PDF writer embeds a font's glyphs in the order of a hash that is seeded anew in each
  // process unless told: the same seed every run, so that a PDF with letters is the same bytes.
  QHashSeed::setDeterministicGlobalSeed();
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
  FillNumbers(labels, painter);
}

EncodedPicture EncodePicture(Bitmap drawing, const std::vector<PieceLabel>& labels,
                             PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return {EncodeSvg(BitmapShapes(drawing), labels), ""};
    case PictureFormat::Pdf:
      return EncodePdf(BitmapShapes(drawing), labels);
    case PictureFormat::Png:
      break;
  }
  return EncodePng(std::move(drawing), labels);
}

EncodedPicture EncodeBoardPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                  std::int32_t width, std::int32_t height, PictureOptions options,
                                  PictureFormat format) {
  // The vector formats need the picture's rectangles, not its bitmap, and the numbers' labels.
  if (format != PictureFormat::Png) {
    const ShapeList shapes = BoardPictureShapes(grid, m, n, width, height, options);
    const std::vector<PieceLabel> labels = BoardPictureLabels(grid, m, n, width, height, options);
    if (format == PictureFormat::Svg) return {EncodeSvg(shapes, labels), ""};
    return EncodePdf(shapes, labels);
  }
  Bitmap drawing;
  std::vector<PieceLabel> labels;
  DrawBoardPicture(grid, m, n, width, height, options, drawing, labels);
  return EncodePicture(std::move(drawing), labels, format);
}

void ExportPicture(const Bitmap& drawing, const std::vector<PieceLabel>& labels,
                   const std::string& path, FileSystem& fs) {
  const EncodedPicture made = EncodePicture(drawing, labels, PictureFormatOf(path));
  if (!made.failure.empty()) throw EInOutError(path, EIO, made.failure);
  ReplaceFile(fs, path, made.bytes);
}

}  // namespace quembly
