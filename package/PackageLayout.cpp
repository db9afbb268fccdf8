/*
 * Maps a package format to its case namings, statement paths and wrong submissions' folder. An
 * empty string means that the format has no such path, and callers must test for it. The switches
 * have no default, so a compiler that warns of unhandled enumerators points at each one when a
 * format is added.
 */
#include "package/PackageLayout.h"

namespace quembly {

// Gives a reference to a shared constant, and its address matters: callers compare it with
// SecretNaming's to learn whether the two are one. Cms and Polygon leave the switch to get the
// secret naming itself.
const CaseNaming& SampleNaming(PackageFormat format) {
  switch (format) {
    case PackageFormat::Icpc:
    case PackageFormat::Kattis:
      return kKattisSamples;
    case PackageFormat::Tps:
      return kTpsSamples;
    case PackageFormat::Cms:
    case PackageFormat::Polygon:
      break;
  }
  return SecretNaming(format);
}

const CaseNaming& SecretNaming(PackageFormat format) {
  switch (format) {
    case PackageFormat::Icpc:
    case PackageFormat::Kattis:
      return kKattisSecret;
    case PackageFormat::Cms:
      return kCmsCases;
    case PackageFormat::Tps:
      return kTpsSecret;
    case PackageFormat::Polygon:
      break;
  }
  return kPolygonTests;
}

namespace {

// Compares addresses, not contents; two equal but separate constants would count as different.
bool SamplesShareFolder(PackageFormat format) {
  return &SampleNaming(format) == &SecretNaming(format);
}

}  // namespace

std::string SampleNumber(PackageFormat format, std::size_t index, const PackageCounts& counts) {
  const std::size_t count =
      SamplesShareFolder(format) ? counts.samples + counts.secret : counts.samples;
  return CaseNumber(SampleNaming(format), index, count);
}

std::string SecretNumber(PackageFormat format, std::size_t index, const PackageCounts& counts) {
  if (!SamplesShareFolder(format)) return CaseNumber(SecretNaming(format), index, counts.secret);
  // With a shared naming the secret cases follow the samples in one run of numbers: given 2
  // samples and 10 secret cases, secret index 0 is number index 2 of 12. SampleNumber passes the
  // same total of 12.
  return CaseNumber(SecretNaming(format), counts.samples + index, counts.samples + counts.secret);
}

// Numbers by the samples alone, even where SampleNumber counts the secret cases in. CaseFoldersOf
// calls it with index 0 of 1 just to learn the folder, or that there is none.
std::string SamplePicture(PackageFormat format, std::size_t index, std::size_t samples) {
  const std::string number = CaseNumber(SampleNaming(format), index, samples);
  switch (format) {
    case PackageFormat::Icpc:
      return "statement/sample-" + number + ".png";
    case PackageFormat::Kattis:
      return "problem_statement/sample-" + number + ".png";
    case PackageFormat::Polygon:
      return "statements/english/sample-" + number + ".png";
    case PackageFormat::Tps:
      return "statement/sample-" + number + ".png";
    case PackageFormat::Cms:
      break;
  }
  return "";
}

const char* StatementPdf(PackageFormat format) {
  switch (format) {
    case PackageFormat::Cms:
      return "statement/statement.pdf";
    case PackageFormat::Kattis:
      return "problem_statement/problem.pdf";
    case PackageFormat::Polygon:
      return "statements/.pdf/english/problem.pdf";
    case PackageFormat::Tps:
      return "statements/en_US.pdf";
    case PackageFormat::Icpc:
      break;
  }
  return "";
}

const char* StatementSource(PackageFormat format) {
  switch (format) {
    case PackageFormat::Icpc:
      return "statement/problem.en.tex";
    case PackageFormat::Kattis:
      return "problem_statement/problem.en.tex";
    case PackageFormat::Tps:
      return "statement/index.md";
    case PackageFormat::Polygon:
      return "statements/english/problem.tex";
    case PackageFormat::Cms:
      return "statement/statement.md";
  }
  return "";
}

// CaseFoldersOf adds no entry for an empty result; an entry with an empty folder would match
// numbered .cpp files at the top of the package.
const char* WrongSubmissionFolder(PackageFormat format) {
  switch (format) {
    case PackageFormat::Icpc:
    case PackageFormat::Kattis:
      return "submissions/wrong_answer";
    case PackageFormat::Tps:
      return "solution";
    case PackageFormat::Polygon:
      return "solutions";
    case PackageFormat::Cms:
      break;
  }
  return "";
}

}  // namespace quembly
