/*
 * Checks the message chosen for each code in a shared table, then what a single error carries.
 */
#include "platform/InOutError.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "testing/InOutMessageCases.h"

namespace quembly {
namespace {

TEST(InOutErrorTest, MessageIsChosenByTheCode) {
  for (const InOutMessageCase& c : kInOutMessageCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(InOutMessage(c.code), c.message);
  }
}

TEST(InOutErrorTest, CarriesFileCodeAndSystemText) {
  const EInOutError error("cases/qb.out", ENOSPC);
  EXPECT_EQ(error.File(), "cases/qb.out");
  EXPECT_EQ(error.Code(), ENOSPC);
  // ENOSPC is 28 on Linux and has no case in InOutMessage, so the default text applies.
  EXPECT_STREQ(error.what(), "I/O error 28");
  EXPECT_EQ(error.SystemDescription(), "No space left on device");
}

}  // namespace
}  // namespace quembly
