// Finding and loading the picture module. Its place is derived from the running program's own
// file, never from the environment, so that no variable can make quembly-gen load other code.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "picture/PlainPicture.h"
#include "picturemodule/PictureModule.h"
#include "platform/InOutError.h"
#include "platform/Quote.h"

namespace quembly {
namespace {

using StartFunction = void (*)();
using EncodeFunction = bool (*)(const QuemblyPictureJob*, std::string*);
using TextPdfFunction = bool (*)(const QuemblyStatement*, std::string*);

// Beside the program in a build folder, or where the package installs it, relative to the
// installed program.
std::filesystem::path FindModule() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path beside = program.parent_path() / kPictureModule;
  if (!error && access(beside.c_str(), R_OK) == 0) return beside;
  return (program.parent_path() / QUEMBLY_PICTURE_MODULE_DIR / kPictureModule).lexically_normal();
}

StartFunction start = nullptr;
TextPdfFunction textPdf = nullptr;

EncodeFunction LoadEncoder() {
  static EncodeFunction encode = nullptr;
  if (encode != nullptr) return encode;
  // Only the main thread loads the module: LoadPictureModule comes before any worker starts.
  const std::filesystem::path module = FindModule();
  if (access(module.c_str(), R_OK) != 0) throw EInOutError(module.string(), errno);
  // The module stays loaded until the program ends: Qt cannot be unloaded cleanly.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The loader's own reason, such as memory it could not map under a limit.
  if (handle == nullptr) throw EInOutError(module.string(), ELIBBAD, dlerror());
  start = reinterpret_cast<StartFunction>(dlsym(handle, "QuemblyStartFonts"));
  const auto found = reinterpret_cast<EncodeFunction>(dlsym(handle, "QuemblyEncodePicture"));
  textPdf = reinterpret_cast<TextPdfFunction>(dlsym(handle, "QuemblyTextPdf"));
  if (start == nullptr || found == nullptr || textPdf == nullptr) {
    throw EInOutError(module.string(), ELIBBAD);
  }
  encode = found;
  return encode;
}

}  // namespace

std::optional<Refusal> CheckSourceDateEpoch() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return std::nullopt;
  const std::string text(epoch);
  // Digits only, up to the year 9999, as the reproducible-builds convention has it.
  const bool digits = !text.empty() && text.size() <= 12 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || std::stoll(text) > 253402300799LL) {
    return Refusal{"SOURCE_DATE_EPOCH", Quoted(text) + " is not a whole number of seconds", ""};
  }
  return std::nullopt;
}

void LoadPictureModule(bool numbers) {
  // Pictures without numbers are made here, without the module.
  if (!numbers) return;
  (void)LoadEncoder();
  // A PDF made for a reproducible package carries its stamp in UTC, whatever TZ says; set here,
  // before any worker draws, since the environment is not the workers' to change.
  if (std::getenv("SOURCE_DATE_EPOCH") != nullptr) {
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  start();
}

std::string BoardPictureBytes(const PieceBoard& grid, std::int32_t m, std::int32_t n, int width,
                              int height, PictureOptions options, PictureFormat format,
                              const std::string& path) {
  if (std::optional<std::string> plain = PlainPicture(grid, m, n, width, height, options, format))
    return std::move(*plain);
  const QuemblyPictureJob job{&grid, m, n, width, height, options, format};
  std::string bytes;
  if (!LoadEncoder()(&job, &bytes)) throw EInOutError(path, EIO, bytes);
  return bytes;
}

std::string StatementPdfByModule(const std::string& text,
                                 const std::vector<StatementSample>& samples,
                                 const std::string& path) {
  (void)LoadEncoder();
  const QuemblyStatement statement{text.c_str(), samples.data(), samples.size()};
  std::string bytes;
  if (!textPdf(&statement, &bytes)) throw EInOutError(path, EIO, bytes);
  return bytes;
}

}  // namespace quembly
