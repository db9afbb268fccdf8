// Writing a whole problem package for a judge system into a folder: the test data, the
// samples' pictures, the metadata, the statement draft, the validator, the checker and the
// solution. A package is a setter's working folder: what the setter edits is written only
// where it is missing, what Quembly makes is replaced whole, and the cases an earlier run
// recorded making (in .quembly-made) that this run does not make are removed; nothing else is
// touched.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "package/MadeRecord.h"
#include "package/PackageTexts.h"
#include "picture/BoardPicture.h"
#include "platform/FileSystem.h"
#include "run/BoardInput.h"
#include "run/Refusal.h"

namespace quembly {

struct PackageRequest {
  PackageFormat format = PackageFormat::Kattis;
  std::string dir;
  PackageMeta meta;
  std::vector<BoardInput> samples;
  std::vector<BoardInput> secret;
  PictureSize pictureSize;
  PictureOptions pictureOptions;
  // The C++ compiler that builds CMS's check/checker from its source (cms only; see
  // FindCheckerCompiler in package/PackagePlan): without that program CMS would judge by diff.
  std::string checkerCompiler;
};

// A random UUID (version 4, RFC 9562), for a problem.yaml made for the first time: two problems
// never share one, and the file keeps it on later runs.
[[nodiscard]] std::string FreshUuid();

// What a package run did besides writing: the files of an earlier run it removed, the files of
// Quembly's names it left because no record says an earlier run made them, the record's lines
// it left alone because they name no case file of Quembly's, and what the setter is told of
// the statement's PDF where it does not hold their statement.
struct PackageReport {
  std::vector<std::string> removed;
  std::vector<std::string> leftUnrecorded;
  std::vector<std::string> passedOver;
  std::vector<std::string> notes;
};

// Writes the package that `request` asks for, the fonts opened; for cms, builds its
// checker with request.checkerCompiler. The package's folder is locked for the whole run, so
// that two runs into it take turns. Nothing is made or written where a folder or file of the
// package leads outside it through a link. Throws EInOutError at the first file that cannot be
// written or built: the files before it are in place. `progress` is told the cases written so
// far, samples and secret ones together, after each.
PackageReport WritePackage(const PackageRequest& request, FileSystem& fs = RealFileSystem(),
                           const std::function<void(std::size_t)>& progress = {});

}  // namespace quembly
