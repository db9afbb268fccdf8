// Test support: a fresh folder for one test, removed with everything in it afterwards, and
// small ways to read, write and list the files that a test made.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace quembly {

class ScratchDir {
 public:
  // A new folder inside `parent`, by default the system's folder for temporary files.
  explicit ScratchDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of `name` inside the folder, as text.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // The names of everything in the folder.
  std::set<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

// The names of everything in `folder`.
std::set<std::string> FolderNames(const std::filesystem::path& folder);

// The whole content of the file at `path`, or "<missing>" when there is no such file.
std::string ReadFile(const std::string& path);

// Makes the file at `path` hold exactly `content`.
void WriteFile(const std::string& path, const std::string& content);

}  // namespace quembly
