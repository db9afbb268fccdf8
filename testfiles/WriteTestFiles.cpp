#include "testfiles/WriteTestFiles.h"

#include "testfiles/SafeReplace.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

std::int32_t WriteTestFiles(std::int32_t m, std::int32_t n, std::int32_t k,
                            const TestFileNames& names, FileSystem& fs) {
  std::int32_t count = 0;
  ReplaceFile(fs, names.out, FormatAnswer(m, n, count));
  ReplaceFile(fs, names.in, FormatInput(m, n, k));
  return count;
}

}  // namespace quembly
