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

// The rows of a picture as the writer reads them: each row, and whether it repeats the one
// before it (every row of a band of cells but its first), which is then neither scanned nor
// packed again. A row the source says is like the one before is not compared.
class PixelRows {
 public:
  PixelRows(int width, const std::function<const Color*(int)>& rowAt)
      : width_(static_cast<std::size_t>(width)), rowAt_(rowAt), previous_(width_) {}

  // Row `y`, asked for in order from 0; `repeats` tells whether it is the one before again.
  const Color* Row(int y, bool& repeats) {
    const Color* row = rowAt_(y);
    if (row == nullptr) {
      repeats = true;
      return previous_.data();
    }
    repeats = y > 0 && std::memcmp(row, previous_.data(), width_ * sizeof(Color)) == 0;
    if (!repeats) std::memcpy(previous_.data(), row, width_ * sizeof(Color));
    return row;
  }
  std::size_t Width() const { return width_; }

 private:
  std::size_t width_;
  const std::function<const Color*(int)>& rowAt_;
  std::vector<Color> previous_;
};

// The places of at most 256 colours in a colour table, found in a few steps whatever their
// number: the numbers' smoothed edges bring hundreds of shades, and a search of the table for
// each change of colour was most of a numbered picture's time.
class ColourIndex {
 public:
  ColourIndex() { std::fill(std::begin(places_), std::end(places_), std::int16_t{-1}); }

  // The colour's place, or -1 when it has none yet.
  int Find(Color colour) const {
    for (std::size_t slot = Hash(colour);; slot = (slot + 1) % kSlots) {
      if (places_[slot] < 0) return -1;
      if (colours_[slot] == colour) return places_[slot];
    }
  }
  void Add(Color colour, int place) {
    std::size_t slot = Hash(colour);
    while (places_[slot] >= 0)
      slot = (slot + 1) % kSlots;
    colours_[slot] = colour;
    places_[slot] = static_cast<std::int16_t>(place);
  }

 private:
  static constexpr std::size_t kSlots = 1024;  // four times the most colours: short probes
  static std::size_t Hash(Color colour) { return (colour * 2654435761u) >> 22; }
  Color colours_[kSlots] = {};
  std::int16_t places_[kSlots] = {};
};

// Where the run of pixel `x`'s colour ends in a row of `width` pixels.
std::size_t RunEnd(const Color* row, std::size_t x, std::size_t width) {
  const Color colour = row[x];
  while (++x < width && row[x] == colour) {
  }
  return x;
}

// Whether every pixel of the row is `a` or `b`: most rows of a picture, told without a branch a
// pixel, since its runs are a cell's few pixels long.
bool OfTwo(const Color* row, std::size_t width, Color a, Color b) {
  unsigned other = 0;
  for (std::size_t x = 0; x < width; ++x)
    other |= static_cast<unsigned>(row[x] != a) & static_cast<unsigned>(row[x] != b);
  return other == 0;
}

// The colours of the picture in the order they first appear, or nothing past 256.
std::optional<std::vector<Color>> ColourTable(int height, PixelRows rows) {
  std::vector<Color> table;
  ColourIndex index;
  const std::size_t width = rows.Width();
  for (int y = 0; y < height; ++y) {
    bool repeats = false;
    const Color* row = rows.Row(y, repeats);
    // A row of the first two colours adds none.
    if (repeats || (table.size() >= 2 && OfTwo(row, width, table[0], table[1]))) continue;
    // A run of one colour is looked up once.
    for (std::size_t x = 0; x < width; x = RunEnd(row, x, width)) {
      if (index.Find(row[x]) >= 0) continue;
      if (table.size() == 256) return std::nullopt;
      index.Add(row[x], static_cast<int>(table.size()));
      table.push_back(row[x]);
    }
  }
  return table;
}

// The fewest bits a pixel that PNG allows for `colours` colours: 1, 2, 4 or 8.
int BitsPerPixel(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours)
    bits *= 2;
  return bits;
}

// A row's pixels, each at its colour's place in the table, packed `kBits` to a byte into `out`,
// which is zero there; a place is looked up where the colour changes.
template <int kBits>
void PackByPlaces(const Color* row, std::size_t width, const ColourIndex& places,
                  unsigned char* out) {
  Color last = row[0];
  unsigned index = static_cast<unsigned>(places.Find(last));
  for (std::size_t x = 0; x < width; ++x) {
    if (row[x] != last) {
      last = row[x];
      index = static_cast<unsigned>(places.Find(last));
    }
    const std::size_t bit = x * kBits;
    out[bit / 8] = static_cast<unsigned char>(out[bit / 8] | index << (8 - kBits - bit % 8));
  }
}

// A row whose every pixel is the table's first colour (place 0) or `second` (place 1), packed
// `kBits` to a byte into `out`, which is zero there: a byte at a time, no branch a pixel.
template <int kBits>
void PackFirstTwo(const Color* row, std::size_t width, Color second, unsigned char* out) {
  constexpr std::size_t kPerByte = 8 / kBits;
  std::size_t x = 0;
  for (; x + kPerByte <= width; x += kPerByte) {
    unsigned byte = 0;
    for (std::size_t at = x; at < x + kPerByte; ++at)
      byte = byte << kBits | static_cast<unsigned>(row[at] == second);
    out[x / kPerByte] = static_cast<unsigned char>(byte);
  }
  for (; x < width; ++x) {
    const std::size_t bit = x * kBits;
    out[bit / 8] = static_cast<unsigned char>(out[bit / 8] | static_cast<unsigned>(row[x] == second)
                                                                 << (8 - kBits - bit % 8));
  }
}

// Pixel row `row` as PNG compresses it into `out`: a filter byte (0, none), then each pixel's
// place in `table` packed `bits` to a byte, the leftmost pixel in the highest bits; a run of one
// colour is looked up once and packed whole.
void PackRow(const Color* row, std::size_t width, const std::vector<Color>& table,
             const ColourIndex& places, int bits, std::vector<unsigned char>& out) {
  std::fill(out.begin(), out.end(), 0);
  // A row of the first two colours alone, as most rows are (and every row of a picture of two).
  if (table.size() >= 2 && (bits == 1 || OfTwo(row, width, table[0], table[1]))) {
    switch (bits) {
      case 1:
        return PackFirstTwo<1>(row, width, table[1], out.data() + 1);
      case 2:
        return PackFirstTwo<2>(row, width, table[1], out.data() + 1);
      case 4:
        return PackFirstTwo<4>(row, width, table[1], out.data() + 1);
      default:
        return PackFirstTwo<8>(row, width, table[1], out.data() + 1);
    }
  }
  if (table.size() < 2) return;  // one colour: every place is 0
  switch (bits) {
    case 2:
      return PackByPlaces<2>(row, width, places, out.data() + 1);
    case 4:
      return PackByPlaces<4>(row, width, places, out.data() + 1);
    default:
      return PackByPlaces<8>(row, width, places, out.data() + 1);
  }
}

// The picture's rows, packed and compressed one at a time, so that no copy of the picture is
// ever made.
std::optional<std::string> CompressedRows(int height, PixelRows rows,
                                          const std::vector<Color>& table, int bits) {
  z_stream stream{};
  // zlib's fastest level: the rows repeat, and its slower levels found little more to save.
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return std::nullopt;
  const std::size_t width = rows.Width();
  ColourIndex places;
  for (std::size_t i = 0; i < table.size(); ++i)
    places.Add(table[i], static_cast<int>(i));
  std::vector<unsigned char> row(1 + (width * static_cast<std::size_t>(bits) + 7) / 8);
  std::string packed;
  char chunk[1 << 16];
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    bool repeats = false;
    const Color* pixels = rows.Row(y, repeats);
    if (!repeats) PackRow(pixels, width, table, places, bits, row);
    const bool last = y + 1 == height;
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(chunk);
      stream.avail_out = sizeof chunk;
      const int code = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      ok = code == Z_OK || code == Z_STREAM_END || code == Z_BUF_ERROR;
      packed.append(chunk, sizeof chunk - stream.avail_out);
    } while (ok && stream.avail_out == 0);
  }
  deflateEnd(&stream);
  if (!ok) return std::nullopt;
  return packed;
}

// The PNG's chunks around its compressed pixels: its header with `bits` and `colourType`, the
// colour table if any, the resolution and the pixels.
std::string PngChunks(int width, int height, int bits, int colourType, const std::string& palette,
                      int dotsPerMeter, const std::string& packed) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  // Deflate, no filter but "none", no interlacing.
  header += {static_cast<char>(bits), static_cast<char>(colourType), 0, 0, 0};
  std::string resolution;
  AppendBigEndian(resolution, static_cast<std::uint32_t>(dotsPerMeter));
  AppendBigEndian(resolution, static_cast<std::uint32_t>(dotsPerMeter));
  resolution += '\1';  // in dots a meter

  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  if (!palette.empty()) AppendChunk(png, "PLTE", palette);
  AppendChunk(png, "pHYs", resolution);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace

std::optional<std::string> IndexedPng(const Bitmap& picture, int dotsPerMeter) {
  const std::size_t width = static_cast<std::size_t>(picture.Width());
  return IndexedPng(
      picture.Width(), picture.Height(), [&](int y) { return picture.Bits() + y * width; },
      dotsPerMeter);
}

std::optional<std::string> IndexedPng(int width, int height,
                                      const std::function<const Color*(int)>& rowAt,
                                      int dotsPerMeter) {
  if (width == 0 || height == 0) return std::nullopt;  // no PNG has no pixels
  const std::optional<std::vector<Color>> table = ColourTable(height, PixelRows(width, rowAt));
  if (!table) return std::nullopt;
  const int bits = BitsPerPixel(table->size());
  const std::optional<std::string> packed =
      CompressedRows(height, PixelRows(width, rowAt), *table, bits);
  if (!packed) return std::nullopt;

  std::string palette;
  for (const Color colour : *table) {
    palette += {static_cast<char>(colour >> 16), static_cast<char>(colour >> 8),
                static_cast<char>(colour)};
  }
  // A colour table: colour type 3.
  return PngChunks(width, height, bits, 3, palette, dotsPerMeter, *packed);
}

std::optional<std::string> RgbPng(const Bitmap& picture, int dotsPerMeter) {
  const int width = picture.Width(), height = picture.Height();
  if (width == 0 || height == 0) return std::nullopt;
  z_stream stream{};
  // zlib's fastest level, as for the colour tables: the rows are runs of a few colours but at
  // the numbers' edges.
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return std::nullopt;
  std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(width));
  std::string packed;
  char chunk[1 << 16];
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    const Color* pixels = picture.Bits() + static_cast<std::size_t>(y) * width;
    row[0] = 0;  // no filter
    for (int x = 0; x < width; ++x) {
      row[1 + 3 * x] = static_cast<unsigned char>(pixels[x] >> 16);
      row[2 + 3 * x] = static_cast<unsigned char>(pixels[x] >> 8);
      row[3 + 3 * x] = static_cast<unsigned char>(pixels[x]);
    }
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(chunk);
      stream.avail_out = sizeof chunk;
      const int code = deflate(&stream, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
      ok = code == Z_OK || code == Z_STREAM_END || code == Z_BUF_ERROR;
      packed.append(chunk, sizeof chunk - stream.avail_out);
    } while (ok && stream.avail_out == 0);
  }
  deflateEnd(&stream);
  if (!ok) return std::nullopt;
  // Eight bits a channel, true colour: colour type 2.
  return PngChunks(width, height, 8, 2, "", dotsPerMeter, packed);
}

}  // namespace quembly
