#include "app/Application.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>
#include <stdexcept>

#include "platform/InOutError.h"

namespace quembly {
namespace {

ExceptionReport ReportOf(std::exception_ptr error) {
  return MakeExceptionReport(error, "quembly");
}

TEST(ExceptionReportTest, FileErrorNamesTheFullPathTheSystemTextAndTheCode) {
  const ExceptionReport report = ReportOf(std::make_exception_ptr(EInOutError("qb.out", EACCES)));
  EXPECT_EQ(report.title, "quembly");
  EXPECT_EQ(report.message, "File access denied.");
  EXPECT_EQ(report.details, "File: " + QDir::current().absoluteFilePath("qb.out") +
                                "\nSystem error 13: Permission denied");
}

TEST(ExceptionReportTest, FullStopOnlyAfterACharacterAboveIt) {
  const struct {
    const char* what;
    const char* shown;
  } cases[] = {
      {"I/O error 28", "I/O error 28."},
      {"done.", "done."},
      {"really!", "really!"},  // '!' sorts below '.'
      {"a/b", "a/b."},         // '/' sorts just above
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportOf(std::make_exception_ptr(std::runtime_error(c.what))).message, c.shown);
  }
}

TEST(TApplicationTest, GuardHandsWhatAHandlerThrowsToTheShowStep) {
  std::vector<ExceptionReport> shown;
  const TApplication application([&](const ExceptionReport& r) { shown.push_back(r); });
  application.Guard([] { throw EInOutError("qb.in", ENOSPC); });
  application.Guard([] {});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].message, "I/O error 28.");
}

}  // namespace
}  // namespace quembly
