// The one-file checker's start for testlib (Polygon, Codeforces): `checker INPUT OUTPUT ANSWER`;
// the output and the answer are read as tokens and judged by the task's rules.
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
  if (const std::optional<std::string> why = quembly::CheckAnswer(n, m, pieces, Tokens(ouf))) {
    quitf(_wa, "%s", why->c_str());
  }
  quitf(_ok, "%d pieces", pieces);
}
