// Test support: every operating-system code the user may be shown, with its message, as the
// messages are promised to users. Shared by the tests of the mapping and of the file steps.
#pragma once

#include <cerrno>

namespace quembly {

struct InOutMessageCase {
  int code;
  const char* message;
};

inline constexpr InOutMessageCase kInOutMessageCases[] = {
    {ENOENT, "File not found"},
    {ENOTDIR, "File not found"},
    {ENAMETOOLONG, "Invalid filename"},
    {EINVAL, "Invalid filename"},
    {EMFILE, "Too many open files"},
    {ENFILE, "Too many open files"},
    {EACCES, "File access denied"},
    {EPERM, "File access denied"},
    {EROFS, "File access denied"},
    {EISDIR, "File access denied"},
    {ETXTBSY, "File access denied"},
    {ENXIO, "No program reads this file"},
    {ENOSPC, "I/O error 28"},
    {EIO, "I/O error 5"},
    {EFBIG, "I/O error 27"},
    {EDQUOT, "I/O error 122"},
};

}  // namespace quembly
