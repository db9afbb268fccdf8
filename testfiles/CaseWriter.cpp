#include "testfiles/CaseWriter.h"

#include <cerrno>
#include <map>
#include <unordered_set>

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

namespace {

// The stems of the temporaries to look for, by the folder they are in.
using StemsByFolder = std::map<std::string, std::unordered_set<std::string>>;

// Sweeps each folder for the temporaries of files whose names have these stems, under the lock
// of `lockFolder`, which every writer of those files holds while it names a temporary. A
// temporary named from the start holds its own lock while its writer lives.
std::size_t RemoveLeftTemporariesUnder(FileSystem& fs, const std::string& lockFolder,
                                       const StemsByFolder& stems) {
  int lockFd = -1;
  if (fs.LockFolder(lockFolder, true, lockFd) != 0) return 0;
  std::size_t removed = 0;
  for (const auto& [folder, names] : stems) {
    std::vector<FolderEntry> entries;
    if (fs.ListFolder(folder, entries) != 0) continue;
    for (const FolderEntry& entry : entries) {
      if (entry.kind != FileKind::Regular || names.count(ReplacedNameOf(entry.name)) == 0) continue;
      const std::string path = (std::filesystem::path(folder) / entry.name).string();
      int fd = -1;
      if (fs.OpenForReading(path, fd) != 0) continue;
      if (fs.TryLockFile(fd) == 0 && fs.Remove(path) == 0) ++removed;
      fs.Close(fd);
    }
  }
  fs.Close(lockFd);
  return removed;
}

}  // namespace

std::size_t RemoveLeftTemporaries(FileSystem& fs, const std::vector<CasePaths>& cases) {
  // A case's files are named under the lock of its answer's folder (CommitCases), wherever they
  // are; so each is looked for under that lock.
  std::map<std::string, StemsByFolder> stems;
  for (const CasePaths& paths : cases) {
    StemsByFolder& byFolder = stems[FolderOf(paths.answer)];
    for (const std::string* file : {&paths.answer, &paths.input, &paths.picture}) {
      if (file->empty()) continue;
      byFolder[FolderOf(*file)].insert(
          TemporaryNameStem(std::filesystem::path(*file).filename().string()));
    }
  }
  std::size_t removed = 0;
  for (const auto& [lockFolder, byFolder] : stems)
    removed += RemoveLeftTemporariesUnder(fs, lockFolder, byFolder);
  return removed;
}

void WriteCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files) {
  PreparedCase prepared(fs, paths, files);
  CommitCases(fs, prepared, [] { return nullptr; });
  prepared.WriteStreams();
}

}  // namespace quembly
