/*
 * Joins object bodies into one PDF, noting each body's byte offset as it is appended and building
 * the cross-reference table from those offsets. References between objects are already text in the
 * bodies, so the vector's order must match the numbers they use.
 */
#include "picture/PdfFile.h"

#include <zlib.h>

#include <cstdio>
#include <ctime>

#include "picture/PlainPicture.h"

namespace quembly {

std::string PdfFile(const std::vector<std::string>& objects, int info) {
  std::size_t size = 1024;
  for (const std::string& body : objects)
    size += body.size() + 32;
  std::string pdf;
  pdf.reserve(size);
  pdf += "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
  std::vector<std::size_t> offsets;
  for (const std::string& body : objects) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    // Readers find entries by position, so each is exactly 20 bytes: the first object, after 15
    // bytes of header, gives "0000000015 00000 n " and a newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info " +
         std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  // The offsets are written by now, so stamping must not shift any byte.
  StampSourceDate(pdf);
  return pdf;
}

void AppendPdfHex(std::string& out, unsigned value, int digits) {
  char text[16];
  // `digits` is a minimum: 0x1D11E at 4 still prints five.
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  out += text;
}

std::string PdfPackedStream(const std::string& content, int level) {
  std::string packed(compressBound(static_cast<uLong>(content.size())), '\0');
  uLongf packedSize = static_cast<uLongf>(packed.size());
  // packedSize goes in as the buffer's capacity and comes out as the length used.
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()),
            level);
  packed.resize(packedSize);
  return "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" +
         packed + "\nendstream";
}

std::string PdfTimeNow() {
  char made[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(made, sizeof made, "D:%Y%m%d%H%M%SZ", &utc);
  return made;
}

}  // namespace quembly
