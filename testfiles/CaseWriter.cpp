#include "testfiles/CaseWriter.h"

#include <cerrno>

#include "platform/InOutError.h"

namespace quembly {
namespace {

// Where the file system keeps no locks at all, no writer can lock the folder, and the case is
// put in place unlocked as before rather than never.
bool LocksUnsupported(int code) {
  return code == EOPNOTSUPP || code == ENOLCK || code == ENOSYS;
}

// The advisory lock on the folder of `file`, held while a case's files are put in place, so that
// two writers (two windows, a window and quembly-gen) always leave one case's pair. A folder
// whose lock cannot be taken (one the writer may write but not read) is refused rather than
// written unlocked.
class FolderLock {
 public:
  FolderLock(FileSystem& fs, const std::string& file) : fs_(fs) {
    const std::string folder = FolderOf(file);
    const int code = fs_.LockFolder(folder, true, fd_);
    if (code == 0) return;
    fd_ = -1;
    if (LocksUnsupported(code)) return;
    throw EInOutError(folder, code,
                      code == EACCES ? "The folder may be written but not read, so it cannot be "
                                       "locked, and no case is put in place unlocked"
                                     : "The folder cannot be locked: " + InOutMessage(code));
  }
  ~FolderLock() {
    if (fd_ >= 0) fs_.Close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  FileSystem& fs_;
  int fd_ = -1;
};

}  // namespace

CasePaths CasePathsIn(const std::filesystem::path& folder, const std::string& stem) {
  return {(folder / (stem + ".out")).string(), (folder / (stem + ".in")).string(), ""};
}

PreparedCase::PreparedCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files)
    : paths_(paths) {
  answer_.emplace(fs, paths.answer, files.answer);
  input_.emplace(fs, paths.input, files.input);
  if (!paths.picture.empty()) picture_.emplace(fs, paths.picture, files.picture);
  // Finished here rather than when put in place: a batch prepares its cases on many threads and
  // puts them in place from one, which is then left with the naming steps alone.
  answer_->Finish();
  input_->Finish();
  if (picture_) picture_->Finish();
}

bool PreparedCase::HoldsNamedFile() const {
  for (const std::optional<PendingReplacement>* file : {&answer_, &input_, &picture_}) {
    if (*file && (*file)->HoldsNamedFile()) return true;
  }
  return false;
}

bool PreparedCase::HasStreams() const {
  for (const std::optional<PendingReplacement>* file : {&answer_, &input_, &picture_}) {
    if (*file && (*file)->WritesStream()) return true;
  }
  return false;
}

void PreparedCase::WriteStreams() {
  for (std::optional<PendingReplacement>* file : {&answer_, &input_, &picture_}) {
    if (*file && (*file)->WritesStream()) (*file)->Commit();
  }
}

namespace {

// Puts one file in place under the lock, unless it is a stream, which waits for its reader.
void CommitUnlessStream(std::optional<PendingReplacement>& file, bool keepOld = false) {
  if (file && !file->WritesStream()) file->Commit(keepOld);
}

}  // namespace

void CommitCases(FileSystem& fs, PreparedCase& first, const std::function<PreparedCase*()>& next) {
  const FolderLock lock(fs, first.paths_.answer);
  for (PreparedCase* prepared = &first; prepared != nullptr; prepared = next()) {
    // Both files were finished when prepared, so that nothing but naming steps lies between
    // putting the answer in place and putting the input in place. The answer's old file is kept
    // until the input is in place, so that a failing input puts it back: the pair changes
    // together or not at all.
    CommitUnlessStream(prepared->answer_, true);
    try {
      CommitUnlessStream(prepared->input_);
    } catch (const EInOutError&) {
      static_cast<void>(prepared->answer_->Undo());
      throw;
    }
    prepared->answer_->Settle();
    CommitUnlessStream(prepared->picture_);
  }
}

void WriteCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files) {
  PreparedCase prepared(fs, paths, files);
  CommitCases(fs, prepared, [] { return nullptr; });
  prepared.WriteStreams();
}

}  // namespace quembly
