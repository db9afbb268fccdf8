// Writes the source of BuiltTestSetTable: the classes and the suggested list that
// MakeTestSetTable makes from every board, so that quembly-gen gives them at once.
// Usage: make_testset_table OUTPUT.cpp [THREADS]   (THREADS 0, the default: every core)
#include <fstream>
#include <iostream>
#include <string>

#include "testset/TestSet.h"

namespace {

// `text` as a C++ string literal.
std::string Literal(const std::string& text) {
  std::string literal = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') literal += '\\';
    literal += c;
  }
  return literal + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: make_testset_table OUTPUT.cpp [THREADS]\n";
    return 2;
  }
  const quembly::TestSetTable table =
      quembly::MakeTestSetTable(argc == 3 ? static_cast<unsigned>(std::stoul(argv[2])) : 0);
  std::ofstream out(argv[1]);
  out << "// Made by the build with MakeTestSetTable; not edited by hand.\n"
         "#include \"testset/TestSet.h\"\n\n"
         "namespace quembly {\n\n"
         "const TestSetTable& BuiltTestSetTable() {\n"
         "  static const TestSetTable table = {\n"
         "      {\n";
  for (const std::string& name : table.classes)
    out << "          " << Literal(name) << ",\n";
  out << "      },\n"
         "      {\n";
  for (const quembly::SuggestedCase& c : table.cases) {
    out << "          {{" << c.input.m << ", " << c.input.n << ", " << c.input.k << "}, "
        << Literal(c.covers) << "},\n";
  }
  out << "      }};\n"
         "  return table;\n"
         "}\n\n"
         "}  // namespace quembly\n";
  out.close();
  if (!out) {
    std::cerr << "make_testset_table: " << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
