// The frame of the PDF files the program writes by hand: the objects in order, their table and
// the trailer; a content stream compressed; the time a file is made.
#pragma once

#include <string>
#include <vector>

namespace quembly {

// A PDF 1.4 file of `objects`, numbered from 1 in their order, the first its catalog and object
// number `info` its information; SOURCE_DATE_EPOCH, where set, as its time of making.
[[nodiscard]] std::string PdfFile(const std::vector<std::string>& objects, int info);

// `content` as a stream object compressed for Flate, at zlib's level `level`.
[[nodiscard]] std::string PdfPackedStream(const std::string& content, int level);

// Appends `value` as `digits` hexadecimal digits in capitals, as a PDF's hexadecimal strings
// hold it.
void AppendPdfHex(std::string& out, unsigned value, int digits);

// The present time as a PDF writes it: "D:20270103235959Z".
[[nodiscard]] std::string PdfTimeNow();

}  // namespace quembly
