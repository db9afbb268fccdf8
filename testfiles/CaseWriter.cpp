#include "testfiles/CaseWriter.h"

#include "platform/InOutError.h"

namespace quembly {
namespace {

// The advisory lock on the folder of `file`, held while a case's files are put in place, so that
// two writers (two windows, a window and quembly-gen) always leave one case's pair. Best effort:
// where the folder cannot be opened, the file steps report what is wrong.
class FolderLock {
 public:
  FolderLock(FileSystem& fs, const std::string& file) : fs_(fs) {
    if (fs_.LockFolder(FolderOf(file), true, fd_) != 0) fd_ = -1;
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
