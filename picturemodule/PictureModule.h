// The picture writer of quembly-gen --picture and --pictures with numbers, in a module of its own
// that is loaded only when numbers are asked for: Qt takes several milliseconds to load, which
// every other use of quembly-gen (a judge system runs --solve once per test, a batch of plain
// pictures) would pay for nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/BoardPicture.h"
#include "picture/PictureExport.h"
#include "picture/PictureFormat.h"
#include "run/Refusal.h"

// What the module is asked to draw and write: the board of m columns and n rows of `grid`, for
// a picture area of `width` by `height`.
struct QuemblyPictureJob {
  const quembly::PieceBoard* grid;
  std::int32_t m, n;
  int width, height;
  quembly::PictureOptions options;
  quembly::PictureFormat format;
};

// The module's entry points. QuemblyStartFonts readies the fonts of the numbers (called by the
// main thread before any picture with numbers; a picture without them needs none);
// QuemblyEncodePicture draws the board and puts the bytes of its picture file into `bytes`, from
// any thread; false, with the writer's reason in `bytes`, when the writer fails.
extern "C" void QuemblyStartFonts();
// What a package's finished statement holds: its plain text and its samples.
struct QuemblyStatement {
  const char* text;
  const quembly::StatementSample* samples;
  std::size_t count;
};
// The bytes of a PDF of the statement (fonts ready); false, with the reason in `bytes`, when the
// writer fails.
extern "C" bool QuemblyTextPdf(const QuemblyStatement* statement, std::string* bytes);
extern "C" bool QuemblyEncodePicture(const QuemblyPictureJob* job, std::string* bytes);

namespace quembly {

// The file name of the module.
inline constexpr const char* kPictureModule = "quembly-picture.so";

// Loads the module now and readies its fonts when the pictures show `numbers` (pictures without
// them need no module), so that a missing module is reported before anything is written. Throws
// EInOutError naming the module.
void LoadPictureModule(bool numbers);

// Nothing when SOURCE_DATE_EPOCH is unset or a whole number of seconds, which a PDF then
// carries as its creation time; else why not. Asked before any PDF is made.
[[nodiscard]] std::optional<Refusal> CheckSourceDateEpoch();

// The bytes of the picture file, in `format`, of the board of m columns and n rows of `grid`
// drawn for a picture area of `width` by `height` as `options` ask: made here without numbers,
// by the module that sits beside the running program (in a build folder) or in its installed
// place with them. Throws EInOutError naming the module when it cannot be loaded, or `path`
// when the writer fails.
[[nodiscard]] std::string BoardPictureBytes(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                            int width, int height, PictureOptions options,
                                            PictureFormat format, const std::string& path);

// A PDF of the plain text `text` and the samples, by the module, with its fonts readied. Throws
// EInOutError naming the module when it cannot be loaded, or `path` when the writer fails.
[[nodiscard]] std::string StatementPdfByModule(const std::string& text,
                                               const std::vector<StatementSample>& samples,
                                               const std::string& path);

}  // namespace quembly
