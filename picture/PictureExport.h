// The board picture as a file, for checking a case and for problem statements: PNG, the
// window's drawing pixel for pixel, or SVG and PDF, the same geometry as vector shapes that
// give the same pixels at 1:1; the piece numbers, when shown, as text on top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/BoardPicture.h"
#include "picture/PictureFormat.h"
#include "picture/PieceLabels.h"
#include "platform/Bitmap.h"
#include "platform/FileSystem.h"

namespace quembly {

// Readies the fonts of the piece numbers for a program without a window (quembly-gen), which
// draws off screen whatever display there is; does nothing where an application already runs.
void StartFontsOffScreen();

// Writes each label's number, in black, centred in its box, in the largest size of the
// picture's font that fits it; a number that does not fit at a legible size is left out.
void PaintNumbers(const std::vector<PieceLabel>& labels, Bitmap& bitmap);

// The bytes of a picture file, or why its writer could not make them.
struct EncodedPicture {
  std::string bytes;
  std::string failure;  // "" when the bytes were made
};

// The picture file of `drawing` with `labels` written on it. Moving the drawing in spares a copy
// of it.
[[nodiscard]] EncodedPicture EncodePicture(Bitmap drawing, const std::vector<PieceLabel>& labels,
                                           PictureFormat format);

// The picture file of the board of m columns and n rows of `grid`, drawn for a picture area of
// `width` by `height` with `options`: EncodePicture of DrawBoardPicture's drawing, byte for byte.
[[nodiscard]] EncodedPicture EncodeBoardPicture(const PieceBoard& grid, std::int32_t m,
                                                std::int32_t n, std::int32_t width,
                                                std::int32_t height, PictureOptions options,
                                                PictureFormat format);

// A sample as a finished statement shows it: its input and answer, and its picture as PNG bytes.
struct StatementSample {
  std::string input;
  std::string answer;
  std::string png;
};

// An A4 PDF of `text`, paragraphs split at blank lines and lines wrapped, in the numbers' font
// (fonts ready), its first paragraph as the title; then each of `samples` under "Sample N", its
// input and output side by side in a fixed-width font and its picture below them.
[[nodiscard]] EncodedPicture EncodeTextPdf(const std::string& text,
                                           const std::vector<StatementSample>& samples = {});

// Writes the picture to `path` in the format its suffix names, replacing the file safely.
// Throws EInOutError, with the writer's reason where the bytes could not be made.
void ExportPicture(const Bitmap& drawing, const std::vector<PieceLabel>& labels,
                   const std::string& path, FileSystem& fs = RealFileSystem());

}  // namespace quembly
