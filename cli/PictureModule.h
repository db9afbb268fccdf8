// The PNG encoder of quembly-gen --picture, in a module of its own that is loaded only when a
// picture is asked for: Qt takes several milliseconds to load, which every other use of
// quembly-gen (a judge system runs --solve once per test) would pay for nothing.
#pragma once

#include <string>

#include "platform/Bitmap.h"

// The module's one entry point: puts the PNG bytes of `bitmap` into `png`; false when the
// encoder fails.
extern "C" bool QuemblyEncodePng(const quembly::Bitmap* bitmap, std::string* png);

namespace quembly {

// The file name of the module.
inline constexpr const char* kPictureModule = "quembly-picture.so";

// Loads the module now, so that a missing one is reported before anything is written. Throws
// EInOutError naming the module.
void LoadPictureModule();

// The PNG bytes of `bitmap`, by the module that sits beside the running program (in a build
// folder) or in its installed place. Throws EInOutError naming the module when it cannot be
// loaded, or `path` when the encoder fails.
[[nodiscard]] std::string EncodePngByModule(const Bitmap& bitmap, const std::string& path);

}  // namespace quembly
