/*
 * Copies a template into a new string, going from one @ to the next and putting in a value where a
 * listed name stands.
 */
#include "package/PackageTemplates.h"

#include <algorithm>

namespace quembly {

std::string Filled(std::string_view text,
                   const std::vector<std::pair<std::string, std::string>>& values) {
  std::string filled;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t place = text.find('@', at);
    if (place == std::string_view::npos) break;
    filled.append(text.substr(at, place - at));
    at = place;
    for (const auto& [name, value] : values) {
      // The first match in list order wins, so a name that begins another must come after it.
      if (text.compare(place, name.size(), name) == 0) {
        filled += value;
        at = place + name.size();
        break;
      }
    }
    if (at == place) filled += text[at++];  // an @ that starts no place
  }
  filled.append(text.substr(std::min(at, text.size())));
  return filled;
}

}  // namespace quembly
