/*
 * Creates a uniquely named folder on construction and deletes it with its content on destruction,
 * while free functions list, read and write files by path.
 */
#include "testing/ScratchDir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quembly {

ScratchDir::ScratchDir(const std::filesystem::path& parent) {
  std::string pattern = (parent / "quembly-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string's own buffer, so path_ can be set only after it
  // returns.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // A test may have taken the write bit away; removing needs it back.
  std::error_code ignored;
  // The overloads with an error code are used because an exception leaving a destructor would end
  // the test program.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> ScratchDir::Names() const {
  return FolderNames(path_);
}

std::set<std::string> FolderNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string ReadFile(const std::string& path) {
  // Asked before opening, because some systems let a folder be opened as a stream.
  if (!std::filesystem::is_regular_file(path)) return "<missing>";
  std::ifstream file(path, std::ios::binary);
  if (!file) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace quembly
