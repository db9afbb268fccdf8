// Reading a batch list as a stream, in bounded memory whatever its size: a few bytes are kept
// for each case and a few dozen for the line being read, so that /dev/zero or an endless pipe
// ends in a clear refusal, not in exhausted memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/BoardInput.h"
#include "run/Refusal.h"

namespace quembly {

// The most cases one list may hold.
inline constexpr std::size_t kMaxBatchCases = 10'000'000;

class BatchListReader {
 public:
  // `shownName` names the list in messages ("cases.txt", or "-" for standard input); with
  // `keepLines`, the line of each case is kept too, for CaseLines.
  explicit BatchListReader(std::string shownName, bool keepLines = false)
      : shownName_(std::move(shownName)), keepLines_(keepLines) {}

  // Reads the next bytes of the list: lines of three numbers, each maybe followed by a comment
  // from a # on, and lines that are blank or start with #. Nothing, or the refusal of the first
  // bad line, at the place "LIST:LINE"; after a refusal the reader takes nothing more.
  [[nodiscard]] std::optional<Refusal> Feed(std::string_view bytes);
  // Ends the list, reading a last line that has no line end.
  [[nodiscard]] std::optional<Refusal> Finish();

  // The cases read so far, in list order.
  const std::vector<BoardInput>& Cases() const { return cases_; }
  // Their lines in the list, counted from 1, when the reader keeps them.
  const std::vector<std::size_t>& CaseLines() const { return caseLines_; }

 private:
  // One word of a line. Leading zeros after the first two are dropped as they come, which
  // changes no number ("0000007" reads as "007"), and a word that still grows past
  // kKeptLength can be no number at all, so only its start is kept, for the message.
  struct Word {
    std::string text;
    bool cut = false;
  };
  static constexpr std::size_t kKeptLength = 48;

  // One byte of the list after its byte order mark, if any.
  void Step(char c);
  // Ends the look for a byte order mark at the list's start.
  void EndMark();
  void Take(char c);
  void EndWord();
  [[nodiscard]] std::optional<Refusal> EndLine();
  // A line that can be nothing but refused is refused as soon as that is sure, so that an
  // endless line (/dev/zero) ends the read: a word too long for any number, or, once the line
  // is longer than kLongLine, a fourth word. Comment lines may be of any length.
  void RefuseEarly(const std::string& field, const std::string& reason);
  bool IsComment() const;
  static constexpr std::size_t kLongLine = 65536;
  std::size_t lineBytes_ = 0;

  std::string shownName_;
  std::vector<BoardInput> cases_;
  bool keepLines_ = false;
  std::vector<std::size_t> caseLines_;
  std::size_t line_ = 1;
  std::size_t wordCount_ = 0;
  Word words_[3];
  Word current_;
  bool inWord_ = false;
  bool pendingCr_ = false;
  bool inComment_ = false;     // after a word that starts with # behind the first
  bool slashComment_ = false;  // a word of the line starts with //
  bool markRead_ = false;      // the list's start has been looked at for a byte order mark
  std::size_t markBytes_ = 0;  // how much of a mark the list starts with
  std::optional<Refusal> refusal_;
};

}  // namespace quembly
