// Every step of writing both files fails once, with every code the user may be shown: the
// message is the mapped one, the old bytes stay, no temporary file is left, and the next run
// works.
#include <gtest/gtest.h>

#include <cerrno>

#include "partition/BuildPartition.h"
#include "platform/InOutError.h"
#include "platform/InOutMessageCases.h"
#include "testfiles/FaultyFileSystem.h"
#include "testfiles/ScratchDir.h"
#include "testfiles/TestFileFormat.h"
#include "testfiles/WriteTestFiles.h"

namespace quembly {
namespace {

const struct {
  FileStep step;
  const char* name;
} kSteps[] = {
    {FileStep::Create, "create"}, {FileStep::SetPermissions, "keep permissions"},
    {FileStep::Write, "write"},   {FileStep::Close, "close"},
    {FileStep::Rename, "rename"},
};

TEST(FaultInjectionTest, EveryStepOfBothFilesWithEveryCode) {
  BuildPartition(7, 5, 5000);
  std::int32_t count = 0;
  const std::string newAnswer = FormatAnswer(7, 5, count);
  const std::string newInput = FormatInput(7, 5, 5000);

  for (bool oldFiles : {true, false}) {
    for (const auto& step : kSteps) {
      // Permissions are only carried over from an existing file.
      if (step.step == FileStep::SetPermissions && !oldFiles) continue;
      for (int fileIndex : {1, 2}) {  // each step runs once for "qb.out", then for "qb.in"
        for (const InOutMessageCase& c : kInOutMessageCases) {
          const bool answerFails = fileIndex == 1;
          SCOPED_TRACE(testing::Message()
                       << step.name << " of " << (answerFails ? "qb.out" : "qb.in")
                       << " fails with " << c.code
                       << (oldFiles ? ", old files" : ", no old files"));
          ScratchDir dir;
          const TestFileNames names{dir / "qb.out", dir / "qb.in"};
          const std::string oldAnswer = oldFiles ? "old answer" : "<missing>";
          const std::string oldInput = oldFiles ? "old input" : "<missing>";
          if (oldFiles) {
            WriteFile(names.out, oldAnswer);
            WriteFile(names.in, oldInput);
          }

          FaultyFileSystem fs(step.step, c.code, fileIndex);
          // A folder that takes no new file, beside a writable old one: rewritten in place.
          const bool inPlace =
              step.step == FileStep::Create && oldFiles && (c.code == EACCES || c.code == EPERM);
          try {
            WriteTestFiles(7, 5, 5000, names, fs);
            EXPECT_TRUE(inPlace) << "no error";
          } catch (const EInOutError& error) {
            EXPECT_FALSE(inPlace);
            EXPECT_EQ(error.what(), std::string(c.message));
            EXPECT_EQ(error.Code(), c.code);
            EXPECT_EQ(error.File(), answerFails ? names.out : names.in);
          }
          EXPECT_TRUE(fs.Fired());

          if (inPlace) {
            EXPECT_EQ(ReadFile(names.out), newAnswer);
          } else {
            EXPECT_EQ(ReadFile(names.out), answerFails ? oldAnswer : newAnswer);
            EXPECT_EQ(ReadFile(names.in), oldInput);
          }
          for (const std::string& name : dir.Names()) {
            EXPECT_TRUE(name == "qb.out" || name == "qb.in") << "left behind: " << name;
          }

          EXPECT_EQ(WriteTestFiles(7, 5, 5000, names), count);
          EXPECT_EQ(ReadFile(names.out), newAnswer);
          EXPECT_EQ(ReadFile(names.in), newInput);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quembly
