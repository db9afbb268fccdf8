// The checks a case's picture passes before anything is written: it must not be one of the
// case's own files, by its name or through a link, which writing it would destroy; a PDF's
// stamp of time must be one it can carry.
#pragma once

#include <optional>

#include "platform/FileSystem.h"
#include "run/Refusal.h"
#include "testfiles/CaseWriter.h"

namespace quembly {

// A refusal, for `option`, where the picture of `paths` would be written over the case's answer
// or input. Without `links`, no file of the case is a symbolic link, and the names decide.
[[nodiscard]] std::optional<Refusal> PictureIsOwnFile(FileSystem& fs, const CasePaths& paths,
                                                      const char* option, bool links = true);

// Whether any file in the folders of `paths` is a symbolic link (true where a folder cannot be
// read): where none is, a batch's thousands of pictures are told from their cases' files by
// their names, with no system call.
[[nodiscard]] bool FoldersHoldLinks(FileSystem& fs, const CasePaths& paths);

// Nothing when SOURCE_DATE_EPOCH is unset or a whole number of seconds, which a PDF then
// carries as its creation time; else why not. Asked before any PDF is made.
[[nodiscard]] std::optional<Refusal> CheckSourceDateEpoch();

}  // namespace quembly
