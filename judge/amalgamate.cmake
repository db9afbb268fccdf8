cmake_minimum_required(VERSION 3.22)
# Makes a one-file source from the project's own sources: its opening comment (the files HEAD,
# a ,-list, with @VERSION@ filled in), the standard headers the sources name, once, then the headers and the
# sources, each with its includes taken out. Also writes it as a C++ string that the function
# FUNCTION returns, for quembly-gen to print.
# Called with -DSOURCE_ROOT=... -DFILES=a,b,... -DHEAD=x,y,... -DVERSION=... -DOUT=name.cpp
#   -DEMBEDDED=Name.cpp -DFUNCTION=NameSource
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

# The opening comment, from one or more files, so that several sources share a part of it.
string(REPLACE "," ";" HEAD "${HEAD}")
set(head "")
foreach(part IN LISTS HEAD)
  file(READ "${part}" text)
  string(APPEND head "${text}")
endforeach()
string(REPLACE "@VERSION@" "${VERSION}" head "${head}")
set(source "${head}${system_includes}

${body}")
file(WRITE "${OUT}" "${source}")

# The raw string's delimiter cannot occur in the sources: they never end a string with it.
file(WRITE "${EMBEDDED}" "// Made by the build from a one-file source; not edited by hand.
#include \"judge/EmittedSources.h\"

namespace quembly {
namespace {
const char kSource[] = R\"quembly_source(${source})quembly_source\";
}  // namespace

const std::string& ${FUNCTION}() {
  static const std::string source(kSource, sizeof kSource - 1);
  return source;
}

}  // namespace quembly
")
