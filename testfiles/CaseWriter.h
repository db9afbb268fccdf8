// Writing one case, or many in a row, so that a reader who takes the folder's shared lock only
// ever sees one case's files together: each file's new bytes are written beside its place
// first, then all are put in place under the folder's exclusive lock, the answer first.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/SafeReplace.h"

namespace quembly {

class SharedFolderLocks;  // testfiles/FolderLocks.h

// Where a case goes: by default "qb.out" and "qb.in" in the current directory, and its
// picture, when it has one.
struct CasePaths {
  std::string answer = "qb.out";
  std::string input = "qb.in";
  std::string picture;  // "" for a case without a picture
};

// STEM.out and STEM.in inside `folder` ("" is the current directory), with no picture.
[[nodiscard]] CasePaths CasePathsIn(const std::filesystem::path& folder,
                                    const std::string& stem = "qb");

// The bytes of a case's files; `picture` is written only where the paths name a picture.
struct CaseFiles {
  std::string answer;
  std::string input;
  std::string picture;
};

// A case whose files are written beside their places but not yet in place: no reader sees
// them, and one dropped uncommitted leaves no file behind.
class PreparedCase {
 public:
  // Writes and finishes every file of the case beside its place, the answer first, so that all
  // write errors are known before anything is put in place. Throws EInOutError naming the file
  // that failed; nothing has changed then. `expected` is what the writer knows of every file's
  // name (PendingReplacement).
  PreparedCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files,
               FileExpected expected = FileExpected::Unknown);

  [[nodiscard]] const CasePaths& Paths() const { return paths_; }
  // True while a named temporary file of the case exists, which a killed program would leave.
  [[nodiscard]] bool HoldsNamedFile() const;
  // True where a file of the case is a FIFO or a device, which CommitCases leaves to WriteStreams.
  [[nodiscard]] bool HasStreams() const;
  // Writes the case's FIFOs and devices, after CommitCases and outside any lock: a program that
  // reads a FIFO slowly, or never, keeps no other writer of the folder waiting. Throws
  // EInOutError naming the file that failed.
  void WriteStreams();

 private:
  friend void CommitCases(FileSystem& fs, PreparedCase& first,
                          const std::function<PreparedCase*()>& next, SharedFolderLocks* shared);

  CasePaths paths_;
  std::optional<PendingReplacement> answer_, input_, picture_;
};

// Puts `first`, then every case that `next` gives, in place under the exclusive locks (flock) of
// the folder of each case's answer and of every folder its files are named in, links followed,
// held over a run of cases in the same folders: of each case the answer, then the input, then
// the picture; a FIFO or a device among them is left for WriteStreams. `next` is asked after each
// case is whole, and ends the run with null. Where the folder cannot be locked (the writer may
// not read it), throws EInOutError naming the folder before anything is in place. Throws
// EInOutError at the first failing step: the cases before are in place, the later ones
// untouched, and the failing case's answer and input both old, or, where its picture failed,
// both new. Only where the old answer cannot be put back (it was written in place, the file
// system swaps no files, the folder refuses every step now) is a new answer left beside an old
// input. With `shared`, the locks are a share of the hold that the writer's other threads take.
void CommitCases(FileSystem& fs, PreparedCase& first, const std::function<PreparedCase*()>& next,
                 SharedFolderLocks* shared = nullptr);

// Removes the temporaries that runs killed while putting the cases' files in place left beside
// them, each folder under its own lock: only names of their own form, of regular files that no
// live writer holds. Returns how many went; a folder that cannot be read or locked is left as it
// is. Files replaced through a link are looked for beside the file it names.
std::size_t RemoveLeftTemporaries(FileSystem& fs, const std::vector<CasePaths>& cases);
// The same for other files that are replaced whole under their folder's lock (the window's
// cases.txt).
std::size_t RemoveLeftFileTemporaries(FileSystem& fs, const std::vector<std::string>& files);
// What a sweep of folders found: how many temporaries went, whether any of the files whose
// temporaries it looked for is there itself, and whether a folder holds a link (either, where a
// folder could not be read, since it may).
struct SweptFolders {
  std::size_t removed = 0;
  bool filesThere = false;
  bool linksThere = false;
};
// The same for files too many to name one by one (a batch's), each in one of `folders`: the
// temporaries in those folders of each file that `ours` takes by its folder and name, in the
// same listing that tells whether such a file, or a link, is there. A file replaced through a
// link has its temporaries beside the file it names, which the caller then sweeps.
SweptFolders RemoveLeftTemporariesWhere(
    FileSystem& fs, const std::vector<std::string>& folders,
    const std::function<bool(const std::string& folder, const std::string& name)>& ours);

// Writes the case's files and puts them in place, as PreparedCase, CommitCases and WriteStreams
// do.
void WriteCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files,
               FileExpected expected = FileExpected::Unknown);

}  // namespace quembly
