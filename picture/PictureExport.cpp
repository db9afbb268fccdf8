#include "picture/PictureExport.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picture/PictureShapes.h"
#include "picture/PieceNumbers.h"
#include "picture/PlainPicture.h"
#include "picture/PngFile.h"
#include "platform/InOutError.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

// The numbers are painted on the drawing itself: a copy of the largest picture would double its
// memory. Where numbers are painted, their smoothed edges bring many shades of grey; past 256
// colours the PNG holds the pixels themselves.
EncodedPicture EncodePng(Bitmap picture, const std::vector<PieceLabel>& labels) {
  PaintNumbers(labels, picture);
  if (std::optional<std::string> png = IndexedPng(picture, kDotsPerMeter)) return {*png, ""};
  if (std::optional<std::string> png = RgbPng(picture, kDotsPerMeter)) return {*png, ""};
  return {"", "zlib could not compress the picture"};
}

// The shapes are SvgShapes'; the numbers are text on top, in DejaVu Sans, placed as the PNG's.
std::string EncodeSvg(const ShapeList& shapes, const std::vector<PieceLabel>& labels) {
  std::string svg = SvgShapes(shapes);
  const std::vector<PlacedNumber> numbers = PlaceNumbers(labels);
  if (!numbers.empty()) {
    svg += "<g font-family=\"DejaVu Sans\" fill=\"#000000\">\n";
    for (const PlacedNumber& number : numbers) {
      svg += "<text x=\"";
      AppendLength(svg, number.left);
      svg += "\" y=\"";
      AppendLength(svg, number.baseline);
      svg += "\" font-size=\"";
      AppendNumber(svg, number.size);
      svg += "\">" + std::to_string(number.number) + "</text>\n";
    }
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

EncodedPicture EncodeVector(const ShapeList& shapes, const std::vector<PieceLabel>& labels,
                            PictureFormat format) {
  if (format == PictureFormat::Svg) return {EncodeSvg(shapes, labels), ""};
  return {ShapesPdf(shapes, PlaceNumbers(labels)), ""};
}

}  // namespace

EncodedPicture EncodePicture(Bitmap drawing, const std::vector<PieceLabel>& labels,
                             PictureFormat format) {
  if (format != PictureFormat::Png) return EncodeVector(BitmapShapes(drawing), labels, format);
  return EncodePng(std::move(drawing), labels);
}

EncodedPicture EncodeBoardPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                  std::int32_t width, std::int32_t height, PictureOptions options,
                                  PictureFormat format) {
  if (std::optional<std::string> plain = PlainPicture(grid, m, n, width, height, options, format))
    return {std::move(*plain), ""};
  // The vector formats need the picture's rectangles, not its bitmap, and the numbers' labels.
  if (format != PictureFormat::Png) {
    return EncodeVector(BoardPictureShapes(grid, m, n, width, height, options),
                        BoardPictureLabels(grid, m, n, width, height, options), format);
  }
  Bitmap drawing;
  std::vector<PieceLabel> labels;
  DrawBoardPicture(grid, m, n, width, height, options, drawing, labels);
  return EncodePng(std::move(drawing), labels);
}

void ExportPicture(const Bitmap& drawing, const std::vector<PieceLabel>& labels,
                   const std::string& path, FileSystem& fs) {
  const EncodedPicture made = EncodePicture(drawing, labels, PictureFormatOf(path));
  if (!made.failure.empty()) throw EInOutError(path, EIO, made.failure);
  ReplaceFile(fs, path, made.bytes);
}

}  // namespace quembly
