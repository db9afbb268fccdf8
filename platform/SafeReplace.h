// Replacing a file so that no reader ever sees it half-written: the new bytes go to a fresh
// temporary file beside it, which is then renamed over the old one. The two halves may run
// apart, so that many files are written at once and put into place in a chosen order.
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quembly {

// Makes the file at `path` hold exactly `content`, keeping an existing file's permission bits.
// On failure throws EInOutError naming `path`; the old file then keeps its bytes and no temporary
// file is left. Where the folder allows no new file but the file itself is writable, it is
// rewritten in place instead.
void ReplaceFile(FileSystem& fs, const std::string& path, std::string_view content);

// The file that replacing `path` writes: `path` with the links of its last name followed, to a
// file that may not exist yet. Throws EInOutError naming `path` where a link cannot be followed.
[[nodiscard]] std::string ReplacedFile(FileSystem& fs, const std::string& path);
// The same as a value: 0 with the file in `file`, or the code of the step that cannot be taken.
[[nodiscard]] int FindReplacedFile(FileSystem& fs, const std::string& path, std::string& file);

// The start of a temporary's name that names the file it replaces: the file's name, cut short
// where the temporary's name would be too long.
[[nodiscard]] std::string TemporaryNameStem(const std::string& fileName);
// Of a name of a temporary's form (".qb.out." and kRandomNameSize letters and digits), the stem
// of the file it replaces ("qb.out"); "" for any other name.
[[nodiscard]] std::string ReplacedNameOf(const std::string& name);

// What the writer already knows of the file at a path. `Absent` is for a name that a listing of
// its folder just showed free (a batch's cases in a folder that holds none of them): it is not
// looked up again, since a lookup of a missing name waits for every writer of the folder.
enum class FileExpected { Unknown, Absent };

// A replacement whose new bytes are written but not yet in place: no reader sees them, and one
// dropped uncommitted leaves no file behind.
class PendingReplacement {
 public:
  // Writes `content` for the file at `path` as ReplaceFile does, all but the last step. Throws
  // EInOutError naming `path`; nothing has changed then. A file made at an `Absent` path since is
  // replaced as one that another writer makes between the look and the naming: not followed.
  PendingReplacement(FileSystem& fs, const std::string& path, std::string_view content,
                     FileExpected expected = FileExpected::Unknown);
  ~PendingReplacement();
  PendingReplacement(PendingReplacement&& other) noexcept;
  PendingReplacement& operator=(PendingReplacement&&) = delete;
  PendingReplacement(const PendingReplacement&) = delete;
  PendingReplacement& operator=(const PendingReplacement&) = delete;

  // Finishes writing the new bytes, so that their last errors are known and putting them in
  // place takes nothing but naming steps; Commit does it where it was not done. Throws
  // EInOutError naming the path; nothing has changed then.
  void Finish();
  // Puts the new bytes in place, at most once. Throws EInOutError naming the path; the old file
  // then keeps its bytes and no temporary file is left. With `keepOld`, the old file is held
  // open, without a name, until Settle or Undo.
  void Commit(bool keepOld = false);
  // Lets go of the old file that Commit kept.
  void Settle();
  // Puts back what was at the path before Commit: the kept old file's bytes, or no file where
  // there was none. False where that cannot be: the file was written in place, the old file
  // could not be read, or the folder refuses the step now.
  [[nodiscard]] bool Undo();
  // True while a named temporary file exists for it, which a killed program would leave.
  [[nodiscard]] bool HoldsNamedFile() const { return named_; }
  // True for a FIFO or a device, written in place: its Commit waits for as long as the program
  // reading it takes, so it is never made under a lock.
  [[nodiscard]] bool WritesStream() const { return inPlace_ && !regularFile_; }
  // The file finally replaced, links followed: its temporary is named in that file's folder.
  [[nodiscard]] const std::string& Target() const { return target_; }

 private:
  void Discard();
  // Makes the named temporary `name` and takes its lock; EEXIST where the name is taken.
  int CreateLockedTemporary(const std::string& name);

  FileSystem* fs_;
  std::string path_;    // as the user gave it, for the messages
  std::string target_;  // the file finally replaced, links followed
  bool exists_ = false;
  bool inPlace_ = false;      // written into the file itself when committed
  bool regularFile_ = false;  // of an in-place write: a regular file, not a device or FIFO
  std::string content_;       // an in-place write's bytes, kept until then
  int fd_ = -1;               // the new file, or its naming handle, open until dropped
  int lockFd_ = -1;           // holds the lock of a temporary named from the start
  bool unnamed_ = false;      // the new file has no name yet
  bool named_ = false;        // `temporary_` exists
  int oldFd_ = -1;            // committed, with the old file held open
  bool madeTarget_ = false;   // committed where there was no file
  bool undoable_ = false;     // committed, and Undo can put the old state back
  bool finished_ = false;     // written, and closed where closing may report an error
  bool committed_ = false;
  std::string temporary_;
};

}  // namespace quembly
