#include "platform/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// A folder and the missing ones above it are made; one that exists is kept; a file in the way
// is named, whether it stands for the folder itself or for one above it.
TEST(MakeFoldersTest, MakesWhatIsMissingAndNamesWhatStandsInTheWay) {
  struct Case {
    const char* name;
    const char* made;     // the folder asked for, inside the scratch folder
    const char* file;     // a file put there first, or ""
    const char* refused;  // the path the error names, or "" for none
  };
  const Case cases[] = {
      {"three missing levels", "a/b/c", "", ""},
      {"one that exists", ".", "", ""},
      {"a trailing slash", "a/b/", "", ""},
      {"a file as the folder itself", "a/f", "a/f", "a/f"},
      {"a file as a folder above", "a/f/b/c", "a/f", "a/f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (*c.file != '\0') {
      std::filesystem::create_directories((dir.Path() / c.file).parent_path());
      WriteFile(dir / c.file, "in the way");
    }
    const std::string folder = dir / c.made;
    if (*c.refused == '\0') {
      MakeFolders(RealFileSystem(), folder);
      EXPECT_TRUE(std::filesystem::is_directory(folder));
      continue;
    }
    try {
      MakeFolders(RealFileSystem(), folder);
      ADD_FAILURE() << "not refused";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.File(), dir / c.refused);
      EXPECT_EQ(error.Code(), ENOTDIR);
    }
  }
}

}  // namespace
}  // namespace quembly
