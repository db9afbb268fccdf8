// The one-file checker's start for testlib (Polygon, Codeforces): `checker INPUT OUTPUT ANSWER`;
// the output and the answer are read as tokens and judged by the task's rules.
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Every token of a stream, one blank between them.
std::string Tokens(InStream& stream) {
  std::string text;
  while (!stream.seekEof())
    text += stream.readToken() + " ";
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  registerTestlibCmd(argc, argv);
  const int n = inf.readInt();
  const int m = inf.readInt();
  const std::int32_t pieces = quembly::PiecesOfAnswer(Tokens(ans));
  // testlib skips a byte order mark before the output; the other checkers read it as part of the
  // first number, and so does this one, judging the output's own bytes where it has one.
  std::string team = Tokens(ouf);
  std::ifstream raw(argv[2], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(raw)), {});
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) team = bytes;
  const std::string why = quembly::CheckAnswer(n, m, pieces, team);
  if (!why.empty()) quitf(_wa, "%s", why.c_str());
  quitf(_ok, "%d pieces", pieces);
}
