#include "judge/AnswerCheck.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Quote.h"

namespace quembly {
namespace {

// The set that isspace has in the C locale, but independent of the current locale and defined for
// negative char values too.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A token of a text, where it stands: a board has thousands, so none is copied out.
struct Token {
  const char* begin;
  const char* end;
};

// Calls `take` with each token of `text`, until it returns false.
template <typename Take>
void ForEachToken(const std::string& text, const Take& take) {
  const char* pos = text.data();
  const char* const last = pos + text.size();
  while (pos < last) {
    while (pos < last && IsSpace(*pos))
      ++pos;
    if (pos == last) return;
    const char* end = pos;
    while (end < last && !IsSpace(*end))
      ++end;
    if (!take(Token{pos, end})) return;
    pos = end;
  }
}

bool IsDigits(Token token) {
  for (const char* c = token.begin; c < token.end; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return token.begin < token.end;
}

// A piece number in *number: decimal digits read by their value, with any count of leading
// zeros; false for any other token, or for a value past 32 bits.
bool PieceNumber(Token token, std::int32_t* number) {
  if (!IsDigits(token)) return false;
  std::int64_t value = 0;
  for (const char* c = token.begin; c < token.end; ++c) {
    value = value * 10 + (*c - '0');
    if (value > INT32_MAX) return false;  // before it could overflow
  }
  *number = static_cast<std::int32_t>(value);
  return true;
}

std::string Cell(std::int32_t row, std::int32_t column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// The team's numbers in row order, as a board of n rows and m columns.
struct TeamBoard {
  std::int32_t n, m;
  const std::vector<std::int32_t>& cells;

  std::int32_t at(std::int32_t row, std::int32_t column) const {
    return cells[static_cast<std::size_t>((row - 1) * m + (column - 1))];
  }
};

// Every number from 0 to `pieces`, and each of 1 to `pieces` used. Empty when they hold.
std::string CheckPieceNumbers(const TeamBoard& board, std::int32_t pieces) {
  const std::int32_t n = board.n, m = board.m;
  if (pieces > n * m) return "the judge's answer has more pieces than the board has cells";
  std::vector<bool> usedPiece(static_cast<std::size_t>(pieces) + 1, false);
  std::int32_t used = 0;
  for (std::int32_t i = 0; i < n * m; ++i) {
    const std::int32_t piece = board.cells[static_cast<std::size_t>(i)];
    if (piece > pieces) {
      return "piece " + std::to_string(piece) + " in " + Cell(i / m + 1, i % m + 1) + ": only " +
             std::to_string(pieces) + (pieces == 1 ? " piece was" : " pieces were") + " possible";
    }
    if (piece > 0 && !usedPiece[static_cast<std::size_t>(piece)]) {
      usedPiece[static_cast<std::size_t>(piece)] = true;
      ++used;
    }
  }
  if (used != pieces) {
    return std::to_string(used) + (used == 1 ? " piece" : " pieces") + " where " +
           std::to_string(pieces) + " were possible";
  }
  return "";
}

// The first cell (in row order) of each part of a piece, through cell sides, and which pieces
// are split: where most boards have one part a piece, only the extra parts are listed.
struct PieceParts {
  std::vector<std::int32_t> extra;  // the first cell of every part after a piece's first

  // The lowest-numbered piece of more than one part, 0 for none.
  std::int32_t SplitPiece(const TeamBoard& board) const {
    std::int32_t split = 0;
    for (const std::int32_t cell : extra) {
      const std::int32_t piece = board.cells[static_cast<std::size_t>(cell)];
      if (split == 0 || piece < split) split = piece;
    }
    return split;
  }
};

// The first cell of each part of `piece`, in row order.
std::vector<std::int32_t> StartsOfParts(const TeamBoard& board, const PieceParts& parts,
                                        std::int32_t piece) {
  std::vector<std::int32_t> starts;
  const auto size = static_cast<std::int32_t>(board.cells.size());
  for (std::int32_t i = 0; i < size && starts.empty(); ++i) {
    if (board.cells[static_cast<std::size_t>(i)] == piece) starts.push_back(i);
  }
  for (const std::int32_t cell : parts.extra) {
    if (board.cells[static_cast<std::size_t>(cell)] == piece) starts.push_back(cell);
  }
  return starts;
}

// Walks the part through cell sides that holds cell `start` (as a row-order index), marking
// each of its cells in `seen` and handing it to `visit`; cells already seen are not entered.
template <typename Visit>
void WalkPart(const TeamBoard& board, std::int32_t start, std::vector<bool>& seen,
              const Visit& visit) {
  const std::int32_t n = board.n, m = board.m;
  const std::int32_t piece = board.cells[static_cast<std::size_t>(start)];
  seen[static_cast<std::size_t>(start)] = true;
  std::vector<std::int32_t> stack(1, start);
  while (!stack.empty()) {
    const std::int32_t here = stack.back();
    stack.pop_back();
    visit(here);
    const std::int32_t row = here / m, column = here % m;
    const std::int32_t next[4][2] = {
        {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const auto& cell : next) {
      const std::int32_t r = cell[0], c = cell[1];
      if (r < 0 || r >= n || c < 0 || c >= m) continue;
      const auto other = static_cast<std::size_t>(r * m + c);
      if (seen[other] || board.cells[other] != piece) continue;
      seen[other] = true;
      stack.push_back(r * m + c);
    }
  }
}

PieceParts PartsOfPieces(const TeamBoard& board, std::int32_t pieces) {
  PieceParts parts;
  std::vector<bool> started(static_cast<std::size_t>(pieces) + 1, false);
  std::vector<bool> seen(board.cells.size());
  for (std::int32_t start = 0; start < board.n * board.m; ++start) {
    const std::int32_t piece = board.cells[static_cast<std::size_t>(start)];
    if (piece == 0 || seen[static_cast<std::size_t>(start)]) continue;
    if (started[static_cast<std::size_t>(piece)]) parts.extra.push_back(start);
    started[static_cast<std::size_t>(piece)] = true;
    WalkPart(board, start, seen, [](std::int32_t) {});
  }
  return parts;
}

// Each piece is one part. Empty when it holds, else the piece and where each of its parts
// starts: "piece 5 is in two parts: row 1, column 1 and row 4, column 7".
std::string CheckOnePartEach(const TeamBoard& board, std::int32_t pieces) {
  const PieceParts parts = PartsOfPieces(board, pieces);
  const std::int32_t piece = parts.SplitPiece(board);
  if (piece != 0) {
    const std::vector<std::int32_t> starts = StartsOfParts(board, parts, piece);
    std::string why = "piece " + std::to_string(piece) + " is in " +
                      (starts.size() == 2 ? std::string("two") : std::to_string(starts.size())) +
                      " parts: ";
    for (std::size_t i = 0; i < starts.size(); ++i) {
      if (i > 0) why += i + 1 == starts.size() ? " and " : ", ";
      why += Cell(starts[i] / board.m + 1, starts[i] % board.m + 1);
    }
    return why;
  }
  return "";
}

// Whether each of the pieces 1 to `pieces` holds three cells of one 2 by 2 square.
std::vector<bool> PiecesWithAnL(const TeamBoard& board, std::int32_t pieces) {
  std::vector<bool> hasL(static_cast<std::size_t>(pieces) + 1, false);
  for (std::int32_t row = 1; row < board.n; ++row) {
    for (std::int32_t column = 1; column < board.m; ++column) {
      const std::int32_t square[4] = {board.at(row, column), board.at(row, column + 1),
                                      board.at(row + 1, column), board.at(row + 1, column + 1)};
      for (const std::int32_t piece : square) {
        int same = 0;
        for (const std::int32_t other : square)
          same += other == piece ? 1 : 0;
        if (piece > 0 && same >= 3) hasL[static_cast<std::size_t>(piece)] = true;
      }
    }
  }
  return hasL;
}

// Each piece holds three cells of one 2 by 2 square. Empty when it holds.
std::string CheckAnLEach(const TeamBoard& board, std::int32_t pieces) {
  const std::vector<bool> hasL = PiecesWithAnL(board, pieces);
  for (std::int32_t piece = 1; piece <= pieces; ++piece) {
    if (!hasL[static_cast<std::size_t>(piece)]) {
      return "piece " + std::to_string(piece) + " holds no L of three cells";
    }
  }
  return "";
}

// The cells (as row-order indexes) of the part through cell sides that holds cell `start`.
std::vector<std::int32_t> PartCells(const TeamBoard& board, std::int32_t start) {
  std::vector<bool> seen(board.cells.size());
  std::vector<std::int32_t> part;
  WalkPart(board, start, seen, [&](std::int32_t cell) { part.push_back(cell); });
  return part;
}

// The rules of a right board, on the team's numbers in row order: every number from 0 to
// `pieces`, each of 1 to `pieces` used, each piece in one part, each piece with an L. Empty when
// they hold, else why not: the first rule broken.
std::string CheckBoard(std::int32_t n, std::int32_t m, std::int32_t pieces,
                       const std::vector<std::int32_t>& cells) {
  const TeamBoard board{n, m, cells};
  std::string mistake = CheckPieceNumbers(board, pieces);
  if (mistake.empty()) mistake = CheckOnePartEach(board, pieces);
  if (mistake.empty()) mistake = CheckAnLEach(board, pieces);
  return mistake;
}

// Where an answer with the wrong count of numbers goes wrong, read by its lines as the rows:
// the first row of another length ("row 3 has 8 numbers, 9 expected"), else the count of rows.
std::string RowsMistake(std::int32_t n, std::int32_t m, const std::string& team) {
  std::vector<std::int32_t> rows;  // the count of numbers on each line that holds any
  std::int32_t onLine = 0;
  for (std::size_t i = 0; i <= team.size(); ++i) {
    const bool lineEnds = i == team.size() || team[i] == '\n';
    if (!lineEnds) {
      const bool starts = !IsSpace(team[i]) && (i == 0 || IsSpace(team[i - 1]));
      if (starts) ++onLine;
      continue;
    }
    if (onLine > 0) rows.push_back(onLine);
    onLine = 0;
  }
  const auto plural = [](std::int32_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  };
  for (std::size_t row = 0; row < rows.size() && row < static_cast<std::size_t>(n); ++row) {
    if (rows[row] != m) {
      return "row " + std::to_string(row + 1) + " has " + plural(rows[row], "number", "numbers") +
             ", " + std::to_string(m) + " expected";
    }
  }
  if (rows.empty())
    return "no numbers, " + plural(n, "row", "rows") + " of " + std::to_string(m) + " expected";
  return plural(static_cast<std::int32_t>(rows.size()), "row", "rows") + ", " + std::to_string(n) +
         " expected";
}

// The team's numbers in row order into `board`; empty when there are n times m of them, all piece
// numbers, else why not.
std::string ReadTeamBoard(std::int32_t n, std::int32_t m, const std::string& team,
                          std::vector<std::int32_t>& board) {
  const auto cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(m);
  board.reserve(cells);
  std::size_t count = 0;
  std::string mistake;
  ForEachToken(team, [&](Token token) {
    std::int32_t number = 0;
    if (!PieceNumber(token, &number)) {
      const std::string shown(token.begin, std::min<std::size_t>(token.end - token.begin, 20));
      mistake = "number " + std::to_string(count + 1) + ": " + Quoted(shown) +
                (IsDigits(token) ? " is larger than any piece number" : " is not a piece number");
      return false;
    }
    if (++count <= cells) board.push_back(number);
    return true;
  });
  if (!mistake.empty()) return mistake;
  if (count != cells) return RowsMistake(n, m, team);
  return "";
}

}  // namespace

std::int32_t PiecesOfAnswer(const std::string& answer) {
  std::int32_t largest = 0;
  ForEachToken(answer, [&](Token token) {
    std::int32_t number = 0;
    if (PieceNumber(token, &number) && number > largest) largest = number;
    return true;
  });
  return largest;
}

std::int32_t SmallestOfAnswer(const std::string& answer) {
  bool any = false;
  std::int32_t smallest = 0;
  ForEachToken(answer, [&](Token token) {
    std::int32_t number = 0;
    if (PieceNumber(token, &number) && (!any || number < smallest)) {
      smallest = number;
      any = true;
    }
    return true;
  });
  return smallest;
}

std::string CheckAnswer(std::int32_t n, std::int32_t m, std::int32_t pieces,
                        const std::string& team) {
  std::vector<std::int32_t> board;
  const std::string mistake = ReadTeamBoard(n, m, team, board);
  return mistake.empty() ? CheckBoard(n, m, pieces, board) : mistake;
}

std::vector<std::pair<std::int32_t, std::int32_t>> FaultCells(std::int32_t n, std::int32_t m,
                                                              std::int32_t pieces,
                                                              const std::string& team) {
  std::vector<std::pair<std::int32_t, std::int32_t>> marked;
  std::vector<std::int32_t> cells;
  if (!ReadTeamBoard(n, m, team, cells).empty()) return marked;
  const TeamBoard board{n, m, cells};
  const auto cellOf = [&](std::int32_t i) { return std::make_pair(i / m + 1, i % m + 1); };
  const std::int32_t size = n * m;
  if (!CheckPieceNumbers(board, pieces).empty()) {
    for (std::int32_t i = 0; i < size; ++i) {
      if (cells[static_cast<std::size_t>(i)] > pieces) marked.push_back(cellOf(i));
    }
    return marked;
  }
  if (!CheckOnePartEach(board, pieces).empty()) {
    // The first split piece: every cell of it outside its first part.
    const PieceParts parts = PartsOfPieces(board, pieces);
    const std::int32_t piece = parts.SplitPiece(board);
    const std::vector<std::int32_t> first = PartCells(board, StartsOfParts(board, parts, piece)[0]);
    std::vector<bool> inFirst(static_cast<std::size_t>(size), false);
    for (const std::int32_t i : first)
      inFirst[static_cast<std::size_t>(i)] = true;
    for (std::int32_t i = 0; i < size; ++i) {
      if (cells[static_cast<std::size_t>(i)] == piece && !inFirst[static_cast<std::size_t>(i)])
        marked.push_back(cellOf(i));
    }
    return marked;
  }
  if (!CheckAnLEach(board, pieces).empty()) {
    // The first piece with no L: all its cells.
    std::vector<bool> hasL = PiecesWithAnL(board, pieces);
    std::int32_t piece = 1;
    while (hasL[static_cast<std::size_t>(piece)])
      ++piece;
    for (std::int32_t i = 0; i < size; ++i) {
      if (cells[static_cast<std::size_t>(i)] == piece) marked.push_back(cellOf(i));
    }
  }
  return marked;
}

bool ReadBoard(std::int32_t n, std::int32_t m, const std::string& team,
               std::vector<std::int32_t>& cells) {
  cells.clear();
  return ReadTeamBoard(n, m, team, cells).empty();
}

}  // namespace quembly
