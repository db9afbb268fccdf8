// A text from outside (an argument, a list line, a typed box) as it is shown inside a message:
// in single quotes, with every byte that a terminal would act on written as an escape.
#pragma once

#include <string>

namespace quembly {

// `text` in single quotes; control bytes, DEL, C1 controls, bytes that are not UTF-8, the quote
// and the backslash are escaped (\0, \t, \n, \r, \e, \', \\, \xHH), and so are the characters
// that print nothing or reorder a line (\u{feff}, \u{202e}), so that "4\0" shows as '4\0' and
// neither an escape sequence nor a hidden mark reaches the terminal. C++14, as the one-file
// sources are made of it.
[[nodiscard]] std::string Quoted(const std::string& text);

}  // namespace quembly
