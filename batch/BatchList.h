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
// The most bad lines read before reading ends, so that an endless pipe of them ends too.
inline constexpr std::size_t kMaxRefusedLines = 1'000'000;
// How many refused lines a reading shows; the rest are counted.
inline constexpr std::size_t kShownRefusals = 20;

class BatchListReader {
 public:
  // `shownName` names the list in messages ("cases.txt", or "standard input"); with
  // `keepLines`, the line of each case is kept too, for CaseLines.
  explicit BatchListReader(std::string shownName, bool keepLines = false)
      : shownName_(std::move(shownName)), keepLines_(keepLines) {}

  // Reads the next bytes of the list: lines of three numbers, each maybe followed by a comment
  // from a # on, and lines that are blank or start with #. Each bad line is refused at the
  // place "LIST:LINE" and reading goes on; false once reading has ended at a refusal that no
  // later byte can mend (an endless line, too many lines), after which nothing more is taken.
  [[nodiscard]] bool Feed(std::string_view bytes);
  // Ends the list, reading a last line that has no line end.
  void Finish();

  // The refusals of the first kShownRefusals bad lines, in list order, and after them the one
  // that ended reading, if that came later.
  const std::vector<Refusal>& Refusals() const { return refusals_; }
  // How many lines were refused in all.
  std::size_t RefusedLines() const { return refusedLines_; }
  // Whether reading ended at kMaxRefusedLines bad lines, the rest of the list unread.
  bool EndedAtMostRefused() const { return refusedLines_ == kMaxRefusedLines; }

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
  void EndLine();
  // The refusal of the line that ends, if it is bad.
  [[nodiscard]] Refusal CheckLine(std::size_t line, std::size_t count);
  // Counts a refused line, keeping it to show while there is room.
  void Keep(Refusal refusal);
  // A line that can be nothing but refused is refused as soon as that is sure and passed over
  // to its end: a word too long for any number, or, once the line is longer than kLongLine, a
  // fourth word. Reading ends at a refused line longer than kLongLine, so that an endless line
  // (/dev/zero) ends the read. Comment lines may be of any length.
  void RefuseEarly(const std::string& field, const std::string& reason);
  // Ends the line passed over, counting its refusal.
  void EndSkipped();
  std::optional<Refusal> skipped_;  // the refusal of the line being passed over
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
  std::vector<Refusal> refusals_;
  std::size_t refusedLines_ = 0;
  bool ended_ = false;  // a refusal ended reading
};

}  // namespace quembly
