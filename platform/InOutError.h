// File errors as the user sees them: the file, the operating system's error code and one
// short message chosen by that code ("File access denied", "I/O error 28", ...).
#pragma once

#include <stdexcept>
#include <string>

namespace quembly {

// The message shown for an operating-system error code (an errno value).
[[nodiscard]] std::string InOutMessage(int code);

// The operating system's own description of an errno value: "Permission denied".
[[nodiscard]] std::string SystemReason(int code);

// The code of a file error after a step of the C or C++ library failed: errno, or EIO where the
// step set none (a stream that failed without saying why).
[[nodiscard]] int LastErrorCode();

// A file that could not be created, written, closed or put in place.
class EInOutError : public std::runtime_error {
 public:
  // `file` is the name the user knows the file by; `code` is the errno that the step failed with.
  EInOutError(std::string file, int code);
  // A file whose bytes could not be made, with the maker's own reason as its message.
  EInOutError(std::string file, int code, const std::string& message);

  const std::string& File() const { return file_; }
  int Code() const { return code_; }
  // The operating system's own description of the code, for the details of a report.
  [[nodiscard]] std::string SystemDescription() const;

 private:
  std::string file_;
  int code_;
};

}  // namespace quembly
