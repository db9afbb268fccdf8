// The board's picture files without numbers, made from the board a band of rows at a time: PNG
// row by row, SVG and PDF as the picture's rectangles; and the pieces of the PDF and SVG writers
// that pictures with numbers share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/BoardPicture.h"
#include "picture/PictureFormat.h"
#include "picture/PictureShapes.h"
#include "picture/PieceNumbers.h"

namespace quembly {

// A picture's resolution, 96 dots per inch, whatever the screen's: the letters are laid out by
// it, and a PNG records it.
inline constexpr int kDotsPerMeter = 3780;

// The picture file in `format` of the board of m columns and n rows of `grid`, drawn for a
// picture area of `width` by `height`, when `options` ask for no numbers; nothing when they do.
// The bytes are those of EncodePicture of DrawBoardPicture's drawing.
[[nodiscard]] std::optional<std::string> PlainPicture(const PieceBoard& grid, std::int32_t m,
                                                      std::int32_t n, std::int32_t width,
                                                      std::int32_t height, PictureOptions options,
                                                      PictureFormat format);

// The PNG of the board's picture with no numbers, made row by row from the board, so that even
// the largest takes a few rows of memory and not its whole bitmap; nothing where only the whole
// drawing makes it (a cell smaller than a pixel, more than 256 colours).
[[nodiscard]] std::optional<std::string> BoardPngByRows(const PieceBoard& grid, std::int32_t m,
                                                        std::int32_t n, std::int32_t width,
                                                        std::int32_t height,
                                                        PictureOptions options);

// The SVG of `shapes` up to its text: the head, the white ground and a path of rectangles for
// each colour. The numbers' text, if any, and "</svg>\n" close it.
[[nodiscard]] std::string SvgShapes(const ShapeList& shapes);

// The PDF of a picture: one page of its size, its rectangles filled, and `numbers` written on
// them.
[[nodiscard]] std::string ShapesPdf(const ShapeList& shapes,
                                    const std::vector<PlacedNumber>& numbers = {});

// `value` with at most two decimals at the end of `out`, as "12.5".
void AppendLength(std::string& out, double value);

// Puts SOURCE_DATE_EPOCH, where it is set, in place of the PDF's creation time.
void StampSourceDate(std::string& pdf);

// `value` in decimal digits at the end of `out`.
void AppendNumber(std::string& out, long long value);

}  // namespace quembly
