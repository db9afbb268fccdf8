// The fixed text of the package's metadata and statements, kept as the files in
// package/templates/ and built into the program, with places marked @NAME@ that the package
// fills in.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quembly {

// The templates, each a file of package/templates/.
[[nodiscard]] std::string_view PolygonProblemXml();     // problem.xml
[[nodiscard]] std::string_view IcpcStatement();         // statement-icpc.tex
[[nodiscard]] std::string_view KattisStatement();       // statement-kattis.tex
[[nodiscard]] std::string_view PolygonStatementText();  // statement-polygon.tex
[[nodiscard]] std::string_view TpsStatementText();      // statement-tps.md
[[nodiscard]] std::string_view PlainStatementText();    // statement.txt
[[nodiscard]] std::string_view StatementInputLatex();   // input.tex
[[nodiscard]] std::string_view StatementOutputLatex();  // output.tex
[[nodiscard]] std::string_view TpsMakefile();           // tps-Makefile
[[nodiscard]] std::string_view IcpcSolutionSlide();     // solution-icpc.tex
[[nodiscard]] std::string_view PlantedSlips();          // slips.txt

// `text` with each of its places "@NAME@" given in `values` replaced by its value, in one pass:
// a value is never read for places itself, so a setter's title of "@TESTS@" stays that text.
[[nodiscard]] std::string Filled(std::string_view text,
                                 const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace quembly
