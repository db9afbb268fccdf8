#include "platform/InOutError.h"

#include <cerrno>
#include <cstring>

namespace quembly {

int LastErrorCode() {
  return errno != 0 ? errno : EIO;
}

std::string InOutMessage(int code) {
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      return "File not found";
    case ENAMETOOLONG:
    case EINVAL:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return "File access denied";
    case ENXIO:  // a FIFO opened for writing that no program reads
      return "No program reads this file";
    default:
      return "I/O error " + std::to_string(code);
  }
}

EInOutError::EInOutError(std::string file, int code)
    : std::runtime_error(InOutMessage(code)), file_(std::move(file)), code_(code) {}

EInOutError::EInOutError(std::string file, int code, const std::string& message)
    : std::runtime_error(message), file_(std::move(file)), code_(code) {}

std::string SystemReason(int code) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not live in `buffer`.
  return strerror_r(code, buffer, sizeof buffer);
}

std::string EInOutError::SystemDescription() const {
  return SystemReason(code_);
}

}  // namespace quembly
