#include "package/WrongSubmissions.h"

#include <string_view>

#include "judge/EmittedSources.h"
#include "package/PackageTemplates.h"

namespace quembly {
namespace {

// The table's texts spell a line end as \n.
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      plain += '\n';
      ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// "three rows: one block too few" as a file's name: "three-rows-one-block-too-few".
std::string Slug(const std::string& what) {
  std::string slug;
  for (const char c : what) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (c == '\'') continue;  // "corner's" is "corners"
    if (kept || (c >= 'A' && c <= 'Z')) {
      slug += lower;
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-')
    slug.pop_back();
  return slug;
}

// The fields of a row "what @@ as is @@ slipped @@ n m k".
std::vector<std::string> Fields(std::string_view row) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t end = row.find(" @@ ", at);
    fields.emplace_back(row.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return fields;
    at = end + 4;
  }
}

}  // namespace

std::vector<WrongSubmission> WrongSubmissions() {
  const std::string_view table = PlantedSlips();
  const std::string& reference = SolutionSource();
  std::vector<WrongSubmission> submissions;
  for (std::size_t at = 0; at < table.size();) {
    std::size_t end = table.find('\n', at);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view row = table.substr(at, end - at);
    at = end + 1;
    if (row.rfind("* ", 0) != 0) continue;  // a slip for the tests alone
    const std::vector<std::string> fields = Fields(row.substr(2));
    if (fields.size() != 4) continue;
    const std::string asIs = Unescaped(fields[1]), slipped = Unescaped(fields[2]);
    // The table is checked against the solution by the tests: a text that does not stand there
    // exactly once plants nothing, and its row is passed over.
    const std::size_t place = reference.find(asIs);
    if (place == std::string::npos || reference.find(asIs, place + 1) != std::string::npos)
      continue;
    const std::size_t number = submissions.size() + 1;
    WrongSubmission wrong;
    wrong.name = (number < 10 ? "0" : "") + std::to_string(number) + "-" + Slug(fields[0]) + ".cpp";
    wrong.what = fields[0];
    wrong.catches = fields[3];
    wrong.source =
        "// A wrong submission, made by Quembly: its reference solution with one slip, " +
        wrong.what + ".\n// The case " + wrong.catches +
        " of the suggested list catches it: the checker refuses its answer.\n" +
        std::string(reference).replace(place, asIs.size(), slipped);
    submissions.push_back(std::move(wrong));
  }
  return submissions;
}

}  // namespace quembly
