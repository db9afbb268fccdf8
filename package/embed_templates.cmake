cmake_minimum_required(VERSION 3.22)
# Writes the package's template files as C++ strings, one function each, so that the fixed text
# of the metadata and statements is kept as the files themselves and not as string literals.
# Called with -DOUT=Templates.cpp -DTEMPLATES=a,b,... (paths) -DNAMES=A,B,... (function names)
string(REPLACE "," ";" TEMPLATES "${TEMPLATES}")
string(REPLACE "," ";" NAMES "${NAMES}")
set(body "")
foreach(file name IN ZIP_LISTS TEMPLATES NAMES)
  file(READ "${file}" text)
  # The raw string's delimiter cannot occur in the templates: they never end a string with it.
  string(APPEND body "std::string_view ${name}() {
  static const char kText[] = R\"quembly_template(${text})quembly_template\";
  return {kText, sizeof kText - 1};
}

")
endforeach()
file(WRITE "${OUT}" "// Made by the build from package/templates/; not edited by hand.
#include \"package/PackageTemplates.h\"

namespace quembly {

${body}}  // namespace quembly
")
