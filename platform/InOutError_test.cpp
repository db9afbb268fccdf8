#include "platform/InOutError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace quembly {
namespace {

TEST(InOutErrorTest, MessageIsChosenByTheCode) {
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "File not found"},
      {ENAMETOOLONG, "Invalid filename"},
      {EINVAL, "Invalid filename"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EACCES, "File access denied"},
      {EPERM, "File access denied"},
      {EROFS, "File access denied"},
      {EISDIR, "File access denied"},
      {ETXTBSY, "File access denied"},
      {ENOSPC, "I/O error 28"},
      {EIO, "I/O error 5"},
      {EFBIG, "I/O error 27"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(InOutMessage(c.code), c.message);
  }
}

TEST(InOutErrorTest, CarriesFileCodeAndSystemText) {
  const EInOutError error("cases/qb.out", ENOSPC);
  EXPECT_EQ(error.File(), "cases/qb.out");
  EXPECT_EQ(error.Code(), ENOSPC);
  EXPECT_STREQ(error.what(), "I/O error 28");
  EXPECT_EQ(error.SystemDescription(), "No space left on device");
}

}  // namespace
}  // namespace quembly
