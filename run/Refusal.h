// Why an input was refused, in words a person can act on: what was wrong, in which field and
// at which place. Every reader of outside input (the boxes, quembly-gen's arguments, a batch
// list, --solve and the validator) gives its refusals in this one form. C++14, since the
// one-file sources are made of it too.
#pragma once

#include <string>

namespace quembly {

struct Refusal {
  std::string field;   // "N", "M", "K", an option such as "--cell", or "" for the whole input
  std::string reason;  // such as "2 is out of range (3 to 100)"
  std::string place;   // such as "cases.txt:3" or "2:5", or "" where it goes without saying

  // A refusal with no reason refuses nothing: what a check gives when it accepts.
  explicit operator bool() const { return !reason.empty(); }
};

// The refusal as one line: "PLACE: FIELD: REASON", leaving out what is empty.
[[nodiscard]] inline std::string RefusalText(const Refusal& refusal) {
  std::string text;
  for (const std::string* part : {&refusal.place, &refusal.field}) {
    if (!part->empty()) text += *part + ": ";
  }
  return text + refusal.reason;
}

}  // namespace quembly
