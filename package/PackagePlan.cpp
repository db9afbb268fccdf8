/*
 * Settles a package run in memory and gives back either a complete request or a refusal.
 * PlanPackage picks the samples, then the secret cases, drops the secret cases that are samples,
 * and last checks what the format needs of the machine. The first refusal ends the work and leaves
 * the plan's request unfilled, so a caller must look at the refusal first. PackageSummary and
 * LicenceNote only word a request's outcome for the setter.
 */
#include "package/PackagePlan.h"

#include <cstdlib>
#include <utility>

#include "batch/PictureChecks.h"
#include "package/PackageLayout.h"
#include "package/WrongSubmissions.h"
#include "platform/Quote.h"
#include "platform/RunProgram.h"
#include "testset/TestSet.h"

namespace quembly {

// Each entry is m, n, k, while the notes print n first: {9, 7, 16} reads as "7 9 16".
std::vector<BoardInput> DefaultSamples() {
  return {{3, 2, 5000}, {9, 7, 16}};
}

std::string FindCheckerCompiler() {
  const char* cxx = std::getenv("CXX");
  // A $CXX that is not found is not replaced by g++, so the setter's choice is never silently
  // swapped; an empty $CXX counts as unset.
  if (cxx != nullptr && *cxx != '\0') return FindOnPath(cxx);
  const std::string gxx = FindOnPath("g++");
  return gxx.empty() ? FindOnPath("c++") : gxx;
}

// Compares all of m, n and k, so the same board under another limit stays. Secret cases that
// repeat each other but no sample are all kept, in their order.
std::vector<std::string> LeaveOutSamples(PackageRequest& request) {
  std::vector<std::string> notes;
  std::vector<BoardInput> kept;
  for (std::size_t i = 0; i < request.secret.size(); ++i) {
    const BoardInput& input = request.secret[i];
    std::size_t sample = 0;
    while (sample < request.samples.size() &&
           (request.samples[sample].m != input.m || request.samples[sample].n != input.n ||
            request.samples[sample].k != input.k)) {
      ++sample;
    }
    // The search ran past the last sample, so no sample matched.
    if (sample == request.samples.size()) {
      kept.push_back(input);
      continue;
    }
    // Numbers count from 1 in the list as given, not among the kept cases: index 2 matching sample
    // index 1 gives "case 3 ... is sample 2".
    notes.push_back("--batch: case " + std::to_string(i + 1) + " (" + std::to_string(input.n) +
                    " " + std::to_string(input.m) + " " + std::to_string(input.k) + ") is sample " +
                    std::to_string(sample + 1) + ", left out of the secret data");
  }
  request.secret = std::move(kept);
  return notes;
}

PackagePlan PlanPackage(PackageRequest request, PackageLists lists) {
  PackagePlan plan;
  // The samples must be settled before LeaveOutSamples compares the secret cases with them.
  request.samples = lists.samples ? std::move(*lists.samples) : DefaultSamples();
  if (lists.secret) {
    // Moving the vector out leaves the optional engaged, so the later test of lists.secret still
    // picks the file's name for the refusals.
    request.secret = std::move(*lists.secret);
  } else {
    for (const SuggestedCase& suggested : SuggestCases())
      request.secret.push_back(suggested.input);
  }
  // A list of no case would leave the package without its secret data.
  const std::string list = Quoted(lists.secret ? lists.secretList : "the suggested list");
  if (request.secret.empty()) {
    plan.refusal = Refusal{"--batch", list + " holds no case", ""};
    return plan;
  }
  plan.notes = LeaveOutSamples(request);
  // Checked again because a list with cases can still be emptied here; the notes already in the
  // plan go out with this refusal and name each dropped case.
  if (request.secret.empty()) {
    plan.refusal = Refusal{"--batch", "every case of " + list + " is a sample", ""};
    return plan;
  }
  if (request.format == PackageFormat::Cms) {
    request.checkerCompiler = FindCheckerCompiler();
    if (request.checkerCompiler.empty()) {
      plan.refusal = Refusal{"--package",
                             "cms needs a C++ compiler (g++, or $CXX) to build "
                             "check/checker: without it CMS would judge by diff",
                             ""};
      return plan;
    }
  }
  if (*StatementPdf(request.format) != '\0') {  // a PDF made now carries its date
    plan.refusal = CheckSourceDateEpoch();
    if (plan.refusal) return plan;
  }
  plan.request = std::move(request);
  return plan;
}

std::string PackageSummary(const PackageRequest& request) {
  const auto plural = [](std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  };
  std::string line = std::string(ValueName(kPackageFormatNames, request.format)) + " package in " +
                     (request.dir.empty() ? "." : request.dir) + ": " +
                     plural(request.samples.size(), "sample", "samples") + ", " +
                     plural(request.secret.size(), "secret case", "secret cases");
  // Counted only where the format has a folder for them, so a cms summary leaves them out even
  // when they are asked for.
  if (request.meta.wrongSubmissions && *WrongSubmissionFolder(request.format) != '\0')
    line += ", " + plural(WrongSubmissions().size(), "wrong submission", "wrong submissions");
  const std::string statement = StatementSource(request.format);
  line += "; edit " + statement;
  return line;
}

std::string LicenceNote(const PackageRequest& request, bool metadataHasLicence) {
  const bool yaml =
      request.format == PackageFormat::Icpc || request.format == PackageFormat::Kattis;
  if (!yaml || request.meta.license || metadataHasLicence) return "";
  return "problem.yaml names no licence, which its judges read as 'unknown'; choose one with "
         "--license (public domain, cc0, cc by, cc by-sa, educational or permission) and "
         "--author";
}

}  // namespace quembly
