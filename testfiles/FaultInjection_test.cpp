// Every step of writing both files fails once, with every code the user may be shown: the
// message is the mapped one, the old bytes stay, no temporary file is left, and the next run
// works.
#include <cerrno>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/InOutError.h"
#include "testfiles/TestFileFormat.h"
#include "testfiles/WriteTestFiles.h"
#include "testing/FaultyFileSystem.h"
#include "testing/InOutMessageCases.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

const struct {
  FileStep step;
  const char* name;
} kSteps[] = {
    {FileStep::Create, "create"}, {FileStep::SetPermissions, "keep permissions"},
    {FileStep::Write, "write"},   {FileStep::Link, "name the new file"},
    {FileStep::Close, "close"},   {FileStep::Rename, "rename"},
};

TEST(FaultInjectionTest, EveryStepOfBothFilesWithEveryCode) {
  BuildPartition(7, 5, 5000);
  const std::int32_t count = LargestPiece(PieceGrid, 7, 5);
  const std::string newAnswer = FormatAnswer(PieceGrid, 7, 5);
  const std::string newInput = FormatInput(7, 5, 5000);

  for (bool oldFiles : {true, false}) {
    for (const auto& step : kSteps) {
      // Permissions are only carried over from an existing file, and a file that does not
      // exist yet is named in one step, with no rename.
      if ((step.step == FileStep::SetPermissions || step.step == FileStep::Rename) && !oldFiles) {
        continue;
      }
      for (int fileIndex : {1, 2}) {  // each step runs once for "qb.out", then for "qb.in"
        for (const InOutMessageCase& c : kInOutMessageCases) {
          const bool answerFails = fileIndex == 1;
          SCOPED_TRACE(testing::Message()
                       << step.name << " of " << (answerFails ? "qb.out" : "qb.in")
                       << " fails with " << c.code
                       << (oldFiles ? ", old files" : ", no old files"));
          ScratchDir dir;
          const CasePaths paths = CasePathsIn(dir.Path());
          const std::string oldAnswer = oldFiles ? "old answer" : "<missing>";
          const std::string oldInput = oldFiles ? "old input" : "<missing>";
          if (oldFiles) {
            WriteFile(paths.answer, oldAnswer);
            WriteFile(paths.input, oldInput);
          }

          FaultyFileSystem fs(step.step, c.code, fileIndex);
          // A folder that takes no new file, beside a writable old one: rewritten in place.
          const bool create = step.step == FileStep::Create;
          const bool inPlace = create && oldFiles && (c.code == EACCES || c.code == EPERM);
          // A file system without unnamed files: a named temporary instead.
          const bool namedInstead = create && (c.code == EINVAL || c.code == EISDIR);
          try {
            WriteTestFiles(BuiltBoard(7, 5, 5000), 7, 5, 5000, paths, fs);
            EXPECT_TRUE(inPlace || namedInstead) << "no error";
          } catch (const EInOutError& error) {
            EXPECT_FALSE(inPlace || namedInstead);
            EXPECT_EQ(error.what(), std::string(c.message));
            EXPECT_EQ(error.Code(), c.code);
            EXPECT_EQ(error.File(), answerFails ? paths.answer : paths.input);
          }
          EXPECT_TRUE(fs.Fired());

          if (inPlace || namedInstead) {
            EXPECT_EQ(ReadFile(paths.answer), newAnswer);
          } else {
            // The pair changes together or not at all: an input that fails after its answer is
            // in place puts the old answer back.
            EXPECT_EQ(ReadFile(paths.answer), oldAnswer);
            EXPECT_EQ(ReadFile(paths.input), oldInput);
          }
          for (const std::string& name : dir.Names()) {
            EXPECT_TRUE(name == "qb.out" || name == "qb.in") << "left behind: " << name;
          }

          EXPECT_EQ(WriteTestFiles(BuiltBoard(7, 5, 5000), 7, 5, 5000, paths), count);
          EXPECT_EQ(ReadFile(paths.answer), newAnswer);
          EXPECT_EQ(ReadFile(paths.input), newInput);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quembly
