# Makes the one-file reference solution from the generator's own sources: the headers, then the
# sources, each with its project includes taken out, and the standard headers they name once at
# the top. Also writes it as a C++ string for quembly-gen --emit-solution to print.
# Called with -DSOURCE_ROOT=... -DFILES=a,b,... -DVERSION=... -DOUT=quembly-solution.cpp
#   -DEMBEDDED=EmittedSolution.cpp
string(REPLACE "," ";" FILES "${FILES}")
set(body "")
set(system_includes "")
foreach(file IN LISTS FILES)
  file(READ "${SOURCE_ROOT}/${file}" content)
  string(REGEX MATCHALL "#include <[^>\n]+>" includes "${content}")
  list(APPEND system_includes ${includes})
  string(REGEX REPLACE "#pragma once\n" "" content "${content}")
  string(REGEX REPLACE "#include [<\"][^>\"\n]+[>\"][^\n]*\n" "" content "${content}")
  # Blank lines left where the includes stood collapse to one.
  string(REGEX REPLACE "\n\n\n+" "\n\n" content "${content}")
  string(APPEND body "// ---- ${file}\n${content}\n")
endforeach()
list(REMOVE_DUPLICATES system_includes)
list(SORT system_includes)
string(REPLACE ";" "\n" system_includes "${system_includes}")

set(solution "// quembly-solution.cpp: the reference solution of the board-cutting task, made by
// Quembly ${VERSION} from the sources of its own generator. Reads one case on standard input,
// \"n m\" and then \"k\", and writes the board on standard output, one line per row, the piece
// number of every cell separated by blanks, LF after every line: the bytes that
// `quembly-gen --solve` writes. A refused input is one line on standard error and exit status 2.
// Build: g++ -std=c++17 -O2 -Wall -Wextra quembly-solution.cpp -o quembly-solution
${system_includes}

${body}")
file(WRITE "${OUT}" "${solution}")

# The raw string's delimiter cannot occur in the sources: they never end a string with it.
file(WRITE "${EMBEDDED}" "// Made by the build from the one-file solution; not edited by hand.
#include \"cli/EmittedSolution.h\"

namespace quembly {
namespace {
const char kSolution[] = R\"quembly_solution(${solution})quembly_solution\";
}  // namespace

std::string_view SolutionSource() {
  return {kSolution, sizeof kSolution - 1};
}

}  // namespace quembly
")
