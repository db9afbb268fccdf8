// The kinds of picture file the board can be saved as, and how a file name chooses one.
#pragma once

#include <string>
#include <string_view>

#include "platform/NamedChoice.h"

namespace quembly {

enum class PictureFormat { Png, Svg, Pdf };

// Each format by the suffix of its files, as --pictures names it too.
inline constexpr NamedValue<PictureFormat> kPictureFormatNames[] = {
    {"svg", PictureFormat::Svg}, {"png", PictureFormat::Png}, {"pdf", PictureFormat::Pdf}};

// What follows the last dot of the file's name, in small letters; "" where there is none.
[[nodiscard]] inline std::string SuffixOf(std::string_view path) {
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string_view::npos || path[dot] != '.') return "";
  std::string suffix(path.substr(dot + 1));
  for (char& c : suffix)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return suffix;
}

// The format a file name asks for by its suffix, in any case: ".svg", ".pdf", else PNG.
[[nodiscard]] inline PictureFormat PictureFormatOf(std::string_view path) {
  return ValueNamed(kPictureFormatNames, SuffixOf(path)).value_or(PictureFormat::Png);
}

// The suffix of a file in `format`, without the dot.
[[nodiscard]] inline const char* PictureSuffix(PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return "svg";
    case PictureFormat::Pdf:
      return "pdf";
    case PictureFormat::Png:
      break;
  }
  return "png";
}

}  // namespace quembly
