#include "package/PackageWriter.h"

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "testing/PathFaultFileSystem.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

PackageRequest IcpcPackage(const ScratchDir& dir, std::vector<BoardInput> secret) {
  PackageRequest request;
  request.format = PackageFormat::Icpc;
  request.dir = dir / "p";
  request.secret = std::move(secret);
  return request;
}

// A stale case of an earlier run that cannot be removed is a file error naming it, not a
// success; it stays in the record, so the next run removes it.
TEST(PackageWriterTest, AStaleCaseThatCannotBeRemovedIsAFileErrorAndStaysRecorded) {
  ScratchDir dir;
  WritePackage(IcpcPackage(dir, {{3, 2, 5000}, {5, 9, 11}}), RealFileSystem());
  const std::string stale = dir / "p/data/secret/02-5x9-cut.in";
  ASSERT_TRUE(std::filesystem::exists(stale)) << "the second case is named otherwise";

  PathFaultFileSystem refusing(FileStep::Remove, EACCES, stale);
  try {
    WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), refusing);
    ADD_FAILURE() << "the failed removal was not reported";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.File(), stale);
    EXPECT_EQ(error.Code(), EACCES);
  }
  EXPECT_TRUE(refusing.Fired());

  const PackageReport report = WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), RealFileSystem());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_NE(std::find(report.removed.begin(), report.removed.end(), stale), report.removed.end());
}

}  // namespace
}  // namespace quembly
