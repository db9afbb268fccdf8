/*
 * Finds a DejaVu font file, opens it with FreeType and serves its glyphs in two forms: advances
 * and PDF outlines in unscaled font units, and rendered coverage at a pixel size. Of hands out one
 * shared face per style. FreeType keeps the loaded glyph in the face itself, so Advance,
 * PdfOutline and Render hold the mutex until they have copied out what they need.
 */
#include "picture/FontFace.h"

#include <ft2build.h>

#include <cerrno>
#include <cstdio>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/InOutError.h"

namespace quembly {
namespace {

// Where fonts-dejavu-core puts its files, and where other distributions put the same ones.
constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu/",
                                        "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/"};

const char* FileOf(FontStyle style) {
  switch (style) {
    case FontStyle::Bold:
      return "DejaVuSans-Bold.ttf";
    case FontStyle::Mono:
      return "DejaVuSansMono.ttf";
    case FontStyle::Sans:
      break;
  }
  return "DejaVuSans.ttf";
}

// Tries the folders in order by opening the file. When none has it, the first folder's path is
// returned anyway, so that the constructor fails on it and its error names a file.
std::string FontPath(FontStyle style) {
  for (const char* folder : kFontFolders) {
    const std::string path = std::string(folder) + FileOf(style);
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
      std::fclose(file);
      return path;
    }
  }
  return std::string(kFontFolders[0]) + FileOf(style);
}

FT_Face Face(void* face) {
  return static_cast<FT_Face>(face);
}

// A point of an outline in the PDF's digits: whole font units.
void AppendPoint(std::string& path, const FT_Vector& point) {
  path += std::to_string(point.x) + ' ' + std::to_string(point.y) + ' ';
}

// The outline walked into PDF operators. TrueType's curves are quadratic: each is written as
// the cubic that is the same curve.
struct PathWalk {
  std::string path;
  // The pen's position: FreeType passes a curve's control and end points but not its start, which
  // ConicTo needs.
  FT_Vector at{};
};

int MoveTo(const FT_Vector* to, void* user) {
  auto& walk = *static_cast<PathWalk*>(user);
  // A new contour closes the one before it; PdfOutline closes the last.
  if (!walk.path.empty()) walk.path += "h\n";
  AppendPoint(walk.path, *to);
  walk.path += "m\n";
  walk.at = *to;
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto& walk = *static_cast<PathWalk*>(user);
  AppendPoint(walk.path, *to);
  walk.path += "l\n";
  walk.at = *to;
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& walk = *static_cast<PathWalk*>(user);
  // The cubic's controls two thirds of the way from each end to the quadratic's one, rounded
  // to whole units, which at any size is far below a pixel.
  const auto third = [](FT_Pos from, FT_Pos via) { return from + (2 * (via - from) + 1) / 3; };
  // Must run before walk.at moves on, as it is still the curve's start. From 0 towards a control
  // at 100, third gives (200 + 1) / 3 = 67.
  const FT_Vector first{third(walk.at.x, control->x), third(walk.at.y, control->y)};
  const FT_Vector second{third(to->x, control->x), third(to->y, control->y)};
  AppendPoint(walk.path, first);
  AppendPoint(walk.path, second);
  AppendPoint(walk.path, *to);
  walk.path += "c\n";
  walk.at = *to;
  return 0;
}

int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
  auto& walk = *static_cast<PathWalk*>(user);
  AppendPoint(walk.path, *first);
  AppendPoint(walk.path, *second);
  AppendPoint(walk.path, *to);
  walk.path += "c\n";
  walk.at = *to;
  return 0;
}

}  // namespace

// A constructor that throws leaves its static uninitialised, so the next call for that style tries
// to open the font again.
FontFace& FontFace::Of(FontStyle style) {
  // Each face is opened once and lives as long as the process: every picture and statement of
  // a run shares it.
  switch (style) {
    case FontStyle::Bold: {
      static FontFace bold(FontPath(FontStyle::Bold));
      return bold;
    }
    case FontStyle::Mono: {
      static FontFace mono(FontPath(FontStyle::Mono));
      return mono;
    }
    case FontStyle::Sans:
      break;
  }
  static FontFace sans(FontPath(FontStyle::Sans));
  return sans;
}

FontFace::FontFace(const std::string& path) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw EInOutError(path, ENOMEM);
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    // The destructor does not run for an object whose constructor throws, so the library is
    // released here.
    FT_Done_FreeType(library);
    // FreeType's error is not an errno value, so the file is opened once more to learn the
    // system's reason. A file that opens but is no usable font is reported as EIO.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const int code = file == nullptr ? errno : EIO;
    if (file != nullptr) std::fclose(file);
    throw EInOutError(path, code == 0 ? EIO : code);
  }
  library_ = library;
  face_ = face;
  unitsPerEm_ = face->units_per_EM;
  ascender_ = face->ascender;
  descender_ = face->descender;
}

FontFace::~FontFace() {
  // The face goes first: closing the library also destroys the faces still open in it.
  FT_Done_Face(Face(face_));
  FT_Done_FreeType(static_cast<FT_Library>(library_));
}

int FontFace::Advance(char32_t code) {
  const std::lock_guard lock(mutex_);
  const auto known = advances_.find(code);
  if (known != advances_.end()) return known->second;
  const FT_UInt glyph = FT_Get_Char_Index(Face(face_), code);
  int advance = 0;
  if (glyph != 0 && FT_Load_Glyph(Face(face_), glyph, FT_LOAD_NO_SCALE) == 0)
    advance = static_cast<int>(Face(face_)->glyph->advance.x);
  // A zero for a missing or unloadable glyph is remembered too, so the lookup is not repeated.
  advances_.emplace(code, advance);
  return advance;
}

std::string FontFace::PdfOutline(char32_t code) {
  const std::lock_guard lock(mutex_);
  const auto known = outlines_.find(code);
  if (known != outlines_.end()) return known->second;
  const FT_UInt glyph = FT_Get_Char_Index(Face(face_), code);
  PathWalk walk;
  // Unlike in Advance, glyph 0 is not turned away: a character the font lacks gets the outline of
  // the font's missing-glyph shape. A blank glyph such as a space leaves the path empty.
  if (FT_Load_Glyph(Face(face_), glyph, FT_LOAD_NO_SCALE) == 0) {
    static const FT_Outline_Funcs kWalk = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    FT_Outline_Decompose(&Face(face_)->glyph->outline, &kWalk, &walk);
    if (!walk.path.empty()) walk.path += "h\n";
  }
  outlines_.emplace(code, walk.path);
  return walk.path;
}

// Nothing is cached here, and a failed step returns a GlyphCoverage with nothing filled in. The
// pixel size set on the shared face does not disturb the other methods, which load with
// FT_LOAD_NO_SCALE.
GlyphCoverage FontFace::Render(char32_t code, int pixels) {
  const std::lock_guard lock(mutex_);
  GlyphCoverage drawn;
  FT_Face face = Face(face_);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return drawn;
  const FT_UInt glyph = FT_Get_Char_Index(face, code);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return drawn;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  drawn.left = face->glyph->bitmap_left;
  drawn.top = face->glyph->bitmap_top;
  drawn.width = static_cast<int>(bitmap.width);
  drawn.rows = static_cast<int>(bitmap.rows);
  drawn.coverage.resize(static_cast<std::size_t>(drawn.width) * drawn.rows);
  for (int y = 0; y < drawn.rows; ++y) {
    // FreeType's rows lie pitch bytes apart, which may exceed the width; the copy packs them
    // without gaps.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < drawn.width; ++x)
      drawn.coverage[static_cast<std::size_t>(y) * drawn.width + x] = row[x];
  }
  return drawn;
}

}  // namespace quembly
