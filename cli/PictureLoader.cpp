// Finding and loading the picture module. Its place is derived from the running program's own
// file, never from the environment, so that no variable can make quembly-gen load other code.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "cli/PictureModule.h"
#include "platform/InOutError.h"

namespace quembly {
namespace {

using EncodeFunction = bool (*)(const Bitmap*, std::string*);

// Beside the program in a build folder, or where the package installs it, relative to the
// installed program.
std::filesystem::path FindModule() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path beside = program.parent_path() / kPictureModule;
  if (!error && access(beside.c_str(), R_OK) == 0) return beside;
  return (program.parent_path() / QUEMBLY_PICTURE_MODULE_DIR / kPictureModule).lexically_normal();
}

EncodeFunction LoadEncoder() {
  static EncodeFunction encode = nullptr;
  if (encode != nullptr) return encode;
  const std::filesystem::path module = FindModule();
  if (access(module.c_str(), R_OK) != 0) throw EInOutError(module.string(), errno);
  // The module stays loaded until the program ends: Qt cannot be unloaded cleanly.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw EInOutError(module.string(), ELIBBAD);
  encode = reinterpret_cast<EncodeFunction>(dlsym(handle, "QuemblyEncodePng"));
  if (encode == nullptr) throw EInOutError(module.string(), ELIBBAD);
  return encode;
}

}  // namespace

void LoadPictureModule() {
  (void)LoadEncoder();
}

std::string EncodePngByModule(const Bitmap& bitmap, const std::string& path) {
  std::string png;
  if (!LoadEncoder()(&bitmap, &png)) throw EInOutError(path, EIO);
  return png;
}

}  // namespace quembly
