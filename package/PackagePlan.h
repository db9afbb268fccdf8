// What a package run will make, settled before anything is written: the samples and secret
// cases from the setter's lists or Quembly's defaults, the samples left out of the secret data,
// and what the format needs of the machine (CMS's compiler, a fixed date for a statement PDF).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "package/PackageWriter.h"
#include "run/BoardInput.h"
#include "run/Refusal.h"

namespace quembly {

// The samples of a package made without --samples: the window's first board and a 7 by 9 board
// under a limit that cuts it short.
[[nodiscard]] std::vector<BoardInput> DefaultSamples();

// The C++ compiler for CMS's checker: $CXX where it is set, else g++ or c++ on PATH; "" for none.
[[nodiscard]] std::string FindCheckerCompiler();

// Leaves out of the secret cases every one whose input is a sample's, since a judge takes each
// input once (BAPCtools refuses a duplicate); gives a note for each, for standard error:
// "--batch: case 3 (7 9 16) is sample 2, left out of the secret data".
[[nodiscard]] std::vector<std::string> LeaveOutSamples(PackageRequest& request);

// The cases the setter listed: each list as read, or none where it was not given. `secretList`
// names the secret list's file as --batch gave it.
struct PackageLists {
  std::optional<std::vector<BoardInput>> samples;
  std::optional<std::vector<BoardInput>> secret;
  std::string secretList;
};

// A package run settled: the request to write, the notes for standard error, or the refusal
// that ends the run before anything is written or removed.
struct PackagePlan {
  PackageRequest request;
  std::vector<std::string> notes;
  std::optional<Refusal> refusal;
};

// The one line a package run ends with: "kattis package in myproblem: 2 samples, 100 secret
// cases, 4 wrong submissions; edit problem_statement/problem.en.tex".
[[nodiscard]] std::string PackageSummary(const PackageRequest& request);

// What a setter is told of a licence they did not choose, where the format's metadata then has
// none (its judges read "unknown"), or "" where it has one.
[[nodiscard]] std::string LicenceNote(const PackageRequest& request, bool metadataHasLicence);

// `request` (its format, folder, texts and pictures) with its cases: the default samples where
// none were listed, the suggested list where no secret list was, the samples left out of the
// secret data; refused where no secret case is left, where cms finds no compiler, or where a
// statement PDF is to be made and SOURCE_DATE_EPOCH is not a date.
[[nodiscard]] PackagePlan PlanPackage(PackageRequest request, PackageLists lists);

}  // namespace quembly
