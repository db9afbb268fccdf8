#include "picture/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace quembly {
namespace {

// Written here on zlib rather than through Qt's writer, which spent most of a picture's time
// in libpng's choice of a filter for each row and its copies of the rows: a batch's pictures
// took four times as long as the batch.

void AppendBigEndian(std::string& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

// A chunk: its length, its type, its data and the check sum of type and data.
void AppendChunk(std::string& out, const char* type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + start);
  AppendBigEndian(
      out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(out.size() - start))));
}

// The colour table of `picture` and each pixel's place in it, or nothing past 256 colours.
struct Indexed {
  std::vector<Color> table;
  std::vector<std::uint8_t> pixels;  // Width() a row
};

std::optional<Indexed> IndexPixels(const Bitmap& picture) {
  Indexed indexed;
  const std::size_t width = static_cast<std::size_t>(picture.Width());
  indexed.pixels.resize(width * static_cast<std::size_t>(picture.Height()));
  Color last = 0;
  std::uint8_t lastIndex = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    const Color* row = picture.Bits() + y * width;
    std::uint8_t* out = indexed.pixels.data() + y * width;
    // Most pixel rows repeat the one above (every row of a band of cells but its first).
    if (y > 0 && std::memcmp(row, row - width, width * sizeof(Color)) == 0) {
      std::memcpy(out, out - width, width);
      continue;
    }
    for (std::size_t x = 0; x < width; ++x) {
      if (indexed.table.empty() || row[x] != last) {
        last = row[x];
        const auto found = std::find(indexed.table.begin(), indexed.table.end(), last);
        if (found == indexed.table.end() && indexed.table.size() == 256) return std::nullopt;
        lastIndex = static_cast<std::uint8_t>(found - indexed.table.begin());
        if (found == indexed.table.end()) indexed.table.push_back(last);
      }
      out[x] = lastIndex;
    }
  }
  return indexed;
}

// The fewest bits a pixel that PNG allows for `colours` colours: 1, 2, 4 or 8.
int BitsPerPixel(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours)
    bits *= 2;
  return bits;
}

// The rows as PNG compresses them: each a filter byte (0, none) and its pixels packed `bits` to
// a byte, the leftmost pixel in the highest bits.
std::string PackedRows(const Indexed& indexed, int width, int height, int bits) {
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 7) / 8;
  std::string rows((rowBytes + 1) * static_cast<std::size_t>(height), '\0');
  const std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::uint8_t* pixels = indexed.pixels.data() + y * w;
    char* out = rows.data() + y * (rowBytes + 1) + 1;
    if (y > 0 && std::memcmp(pixels, pixels - w, w) == 0) {
      std::memcpy(out, out - (rowBytes + 1), rowBytes);
      continue;
    }
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t bit = x * static_cast<std::size_t>(bits);
      out[bit / 8] = static_cast<char>(out[bit / 8] | pixels[x] << (8 - bits - bit % 8));
    }
  }
  return rows;
}

}  // namespace

std::optional<std::string> IndexedPng(const Bitmap& picture, int dotsPerMeter) {
  const std::optional<Indexed> indexed = IndexPixels(picture);
  if (!indexed) return std::nullopt;
  const int bits = BitsPerPixel(indexed->table.size());
  const std::string rows = PackedRows(*indexed, picture.Width(), picture.Height(), bits);

  // zlib's fastest level: the rows repeat, and its slower levels found little more to save.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                Z_BEST_SPEED) != Z_OK) {
    return std::nullopt;
  }
  packed.resize(packedSize);

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(picture.Width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(picture.Height()));
  // The bits a pixel; a colour table (3); deflate, no filter but "none", no interlacing.
  header += {static_cast<char>(bits), 3, 0, 0, 0};
  std::string table;
  for (const Color colour : indexed->table) {
    table += {static_cast<char>(colour >> 16), static_cast<char>(colour >> 8),
              static_cast<char>(colour)};
  }
  std::string resolution;
  AppendBigEndian(resolution, static_cast<std::uint32_t>(dotsPerMeter));
  AppendBigEndian(resolution, static_cast<std::uint32_t>(dotsPerMeter));
  resolution += '\1';  // in dots a meter

  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "PLTE", table);
  AppendChunk(png, "pHYs", resolution);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace quembly
