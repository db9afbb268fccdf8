#include "testset/TestSetFile.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/FolderLockProbe.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

TEST(TestSetFileTest, CasesAreCountedAndFoundByTheirNumbers) {
  const char* list =
      "# n m k\n"
      "7 9 16  # 5x9 corner exchanged, merge step\n"
      "\n"
      "$7 9 0x10\r\n"  // the same case, written another way
      "2 3 5000\n"
      "2 2 5\n"      // no case: refused by the input rules
      "4 7 5000 9";  // no case: four numbers
  // The two spellings of 7 9 16 both count, as repeated cases are not merged.
  EXPECT_EQ(CasesInList(list), 3u);
  // BoardInput takes m before n, while a line has n first: {9, 7, 16} is the line "7 9 16".
  EXPECT_TRUE(ListHolds(list, {9, 7, 16}));
  EXPECT_TRUE(ListHolds(list, {3, 2, 5000}));
  EXPECT_FALSE(ListHolds(list, {9, 7, 15}));
  EXPECT_FALSE(ListHolds(list, {7, 4, 5000}));
  EXPECT_EQ(CasesInList(""), 0u);
}

TEST(TestSetFileTest, ACaseLineSaysWhatItCoversAndGoesLast) {
  EXPECT_EQ(CaseLine({9, 5, 8}),
            "5 9 8  # 5x9 corner exchanged, merge step; merge step: into the hit's neighbour; "
            "5x9 corner: the limit stops in the middle of the corner's blocks\n");
  EXPECT_EQ(CaseLine({3, 2, 5000}), "2 3 5000  # 2 rows, above F; n 2; m 3\n");
  EXPECT_EQ(WithLine("", "2 3 1\n"), "2 3 1\n");
  EXPECT_EQ(WithLine("# mine", "2 3 1\n"), "# mine\n2 3 1\n");
  EXPECT_EQ(WithLine("4 7 5\n", "2 3 1\n"), "4 7 5\n2 3 1\n");
}

// A byte order mark at the list's start, as some editors write one, is no part of its first
// line: that line's case is counted and found, and an add keeps the mark where it is.
TEST(TestSetFileTest, AByteOrderMarkStartsTheListAndStays) {
  const std::string list =
      "\xEF\xBB\xBF"
      "7 9 16\n";
  EXPECT_EQ(CasesInList(list), 1u);
  EXPECT_TRUE(ListHolds(list, {9, 7, 16}));
  ScratchDir dir;
  WriteFile(dir / "cases.txt", list);
  EXPECT_EQ(AddToListFile(RealFileSystem(), dir / "cases.txt", {9, 7, 16}), ListAdd::Held);
  EXPECT_EQ(AddToListFile(RealFileSystem(), dir / "cases.txt", {3, 2, 5000}), ListAdd::Added);
  EXPECT_EQ(ReadFile(dir / "cases.txt"), list + CaseLine({3, 2, 5000}));
}

// The list is read and replaced under its folder's lock, so that two windows adding at once each
// find the other's case, and none is lost; a list that a link puts in another folder, under
// that folder's lock too, where its new bytes are named.
TEST(TestSetFileTest, AnAddReadsAndReplacesTheListUnderTheFoldersLock) {
  class LockProbe final : public FileSystemWrapper {
   public:
    explicit LockProbe(std::vector<std::string> folders)
        : FileSystemWrapper(RealFileSystem()), folders_(std::move(folders)) {}
    int OpenForReading(const std::string& path, int& fd) override {
      Probe();
      return FileSystemWrapper::OpenForReading(path, fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
      Probe();
      return FileSystemWrapper::Rename(from, to);
    }
    std::vector<bool> held;  // at each read and each rename: every folder's lock

   private:
    void Probe() {
      bool all = true;
      for (const std::string& folder : folders_)
        all = all && LockIsHeld(folder);
      held.push_back(all);
    }
    std::vector<std::string> folders_;
  };
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "through a link" : "a plain file");
    ScratchDir dir;
    std::filesystem::create_directory(dir / "t");
    const std::string list = linked ? dir / "t/list.txt" : dir / "cases.txt";
    WriteFile(list, "7 9 16\n");
    if (linked) std::filesystem::create_symlink("t/list.txt", dir / "cases.txt");
    LockProbe probe(linked ? std::vector<std::string>{dir.Path().string(), dir / "t"}
                           : std::vector<std::string>{dir.Path().string()});
    EXPECT_EQ(AddToListFile(probe, dir / "cases.txt", {3, 2, 5000}), ListAdd::Added);
    EXPECT_EQ(probe.held, (std::vector<bool>{true, true}));
    EXPECT_EQ(ReadFile(list), "7 9 16\n" + CaseLine({3, 2, 5000}));
  }
}

// An add that would grow the list past what a window reads is refused, and the list stays; one
// that makes it exactly that large is made.
TEST(TestSetFileTest, AnAddThatWouldGrowTheListPastItsLimitIsRefused) {
  ScratchDir dir;
  const std::string line = CaseLine({3, 2, 5000});
  const std::string fits = std::string(kMaxListFile - line.size() - 1, '#') + "\n";
  for (const auto& [list, added] :
       {std::pair{"#" + fits, ListAdd::Full}, std::pair{fits, ListAdd::Added}}) {
    WriteFile(dir / "cases.txt", list);
    EXPECT_EQ(AddToListFile(RealFileSystem(), dir / "cases.txt", {3, 2, 5000}), added);
    EXPECT_EQ(ReadFile(dir / "cases.txt"), added == ListAdd::Full ? list : list + line);
  }
}

}  // namespace
}  // namespace quembly
