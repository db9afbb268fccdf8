#include "batch/PictureChecks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Quote.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

namespace stdfs = std::filesystem;

// `file` as an absolute path with the links of its longest existing part resolved, as the
// system would find it; the part that does not exist yet is only tidied.
stdfs::path Resolved(FileSystem& fs, const std::string& file) {
  std::error_code ignored;
  const stdfs::path whole = stdfs::absolute(file, ignored);
  stdfs::path rest;
  for (stdfs::path at = whole; !at.empty(); at = at.parent_path()) {
    std::string real;
    if (fs.RealPath(at.string(), real) == 0) return (stdfs::path(real) / rest).lexically_normal();
    if (at == at.root_path()) break;
    rest = rest.empty() ? at.filename() : at.filename() / rest;
  }
  return whole.lexically_normal();
}

}  // namespace

std::optional<Refusal> PictureIsOwnFile(FileSystem& fs, const CasePaths& paths, const char* option,
                                        bool links) {
  // The file that writing `path` replaces; a path whose links cannot be followed is not written
  // at all, and writing it reports why.
  const auto written = [&](const std::string& path, std::string& file) {
    file = path;
    return links ? FindReplacedFile(fs, path, file) == 0 : true;
  };
  std::string picture;
  if (!written(paths.picture, picture)) return std::nullopt;
  for (const std::string& own : {paths.answer, paths.input}) {
    std::string file;
    if (!written(own, file)) continue;
    // Files of different names differ whatever links their folders pass through: only a shared
    // name needs the folders resolved, a dozen system calls for each of a batch's cases.
    if (stdfs::path(file).filename() != stdfs::path(picture).filename()) continue;
    if (Resolved(fs, file) == Resolved(fs, picture)) {
      return Refusal{option, Quoted(paths.picture) + " is one of the case's own files", ""};
    }
  }
  return std::nullopt;
}

bool FoldersHoldLinks(FileSystem& fs, const CasePaths& paths) {
  std::vector<stdfs::path> folders;
  for (const std::string& file : {paths.answer, paths.input, paths.picture}) {
    if (file.empty()) continue;  // no picture
    const stdfs::path folder = stdfs::path(file).parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  for (const stdfs::path& folder : folders) {
    std::vector<FolderEntry> links;
    const int code =
        fs.ListFolder(folder.empty() ? "." : folder.string(), links,
                      [](const FolderEntry& entry) { return entry.kind == FileKind::Symlink; });
    if (code == ENOENT) continue;  // a folder still to be made holds nothing
    if (code != 0) return true;    // unknown: every case is checked link by link
    if (!links.empty()) return true;
  }
  return false;
}

std::optional<Refusal> CheckSourceDateEpoch() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return std::nullopt;
  const std::string text(epoch);
  // Digits only, up to the year 9999, as the reproducible-builds convention has it.
  const bool digits = !text.empty() && text.size() <= 12 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || std::stoll(text) > 253402300799LL) {
    return Refusal{"SOURCE_DATE_EPOCH", Quoted(text) + " is not a whole number of seconds", ""};
  }
  return std::nullopt;
}

}  // namespace quembly
