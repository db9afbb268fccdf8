/*
 * Joins a program's name, the build's QUEMBLY_VERSION and fixed licence lines into one text.
 */
#include "run/VersionText.h"

namespace quembly {

const char* VersionNumber() {
  return QUEMBLY_VERSION;
}

std::string VersionText(const std::string& program) {
  // `program`, a std::string, must come first so that each + concatenates; the result already ends
  // in a newline.
  return program + " (Quembly) " + VersionNumber() +
         "\n"
         "Copyright (C) 2026 the Quembly developers.\n"
         "License MIT: <https://opensource.org/license/mit>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace quembly
