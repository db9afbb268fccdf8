#include "testfiles/CaseWriter.h"

#include <algorithm>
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

// The advisory locks (flock) held while a case's files are put in place, so that two writers (two
// windows, a window and quembly-gen) always leave one case's pair: that of the answer's own
// folder, where readers take theirs, and that of each folder the case's files are named in,
// links followed, so that a sweep of any of those folders (under its lock) never takes a
// temporary of the case. A folder whose lock cannot be taken (one the writer may write but not
// read) is refused rather than written unlocked.
class FolderLocks {
 public:
  // Locks `folders`, the answer's first; where they are more than one, each once, in the order
  // of their real paths, so that two writers of the same folders never wait for each other.
  FolderLocks(FileSystem& fs, std::vector<std::string> folders) : fs_(fs), folders_(folders) {
    if (folders.size() > 1) {
      std::map<std::string, std::string> byRealPath;
      for (const std::string& folder : folders) {
        std::string real;
        byRealPath.emplace(fs_.RealPath(folder, real) == 0 ? real : folder, folder);
      }
      folders.clear();
      for (const auto& [real, folder] : byRealPath)
        folders.push_back(folder);
    }
    try {
      for (const std::string& folder : folders)
        Lock(folder);
    } catch (...) {
      Unlock();
      throw;
    }
  }
  ~FolderLocks() { Unlock(); }
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

  // The folders as they were asked for.
  [[nodiscard]] const std::vector<std::string>& Folders() const { return folders_; }

 private:
  void Lock(const std::string& folder) {
    int fd = -1;
    const int code = fs_.LockFolder(folder, true, fd);
    if (code == 0) {
      fds_.push_back(fd);
      return;
    }
    if (LocksUnsupported(code)) return;
    throw EInOutError(folder, code,
                      code == EACCES ? "The folder may be written but not read, so it cannot be "
                                       "locked, and no case is put in place unlocked"
                                     : "The folder cannot be locked: " + InOutMessage(code));
  }
  void Unlock() {
    for (const int fd : fds_)
      fs_.Close(fd);
    fds_.clear();
  }

  FileSystem& fs_;
  std::vector<std::string> folders_;
  std::vector<int> fds_;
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

// The folders whose locks the case is put in place under: its answer's own, then each folder
// that one of its files is named in, each once.
std::vector<std::string> LockFoldersOf(const PreparedCase& prepared,
                                       const std::optional<PendingReplacement>& answer,
                                       const std::optional<PendingReplacement>& input,
                                       const std::optional<PendingReplacement>& picture) {
  std::vector<std::string> folders = {FolderOf(prepared.Paths().answer)};
  for (const std::optional<PendingReplacement>* file : {&answer, &input, &picture}) {
    if (!*file || (*file)->WritesStream()) continue;
    std::string folder = FolderOf((*file)->Target());
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  }
  return folders;
}

}  // namespace

void CommitCases(FileSystem& fs, PreparedCase& first, const std::function<PreparedCase*()>& next) {
  // Cases that are ready at once go in place under one hold of their folders' locks; a case
  // whose files are named in other folders lets go of those and takes its own.
  std::optional<FolderLocks> locks;
  for (PreparedCase* prepared = &first; prepared != nullptr; prepared = next()) {
    std::vector<std::string> folders =
        LockFoldersOf(*prepared, prepared->answer_, prepared->input_, prepared->picture_);
    if (!locks || locks->Folders() != folders) {
      locks.reset();
      locks.emplace(fs, std::move(folders));
    }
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

// Sweeps `folder` for the temporaries of files whose names have these stems, under the folder's
// own lock, which every writer holds while it names a temporary there. A temporary named from
// the start holds its own lock while its writer lives.
std::size_t RemoveLeftTemporariesIn(FileSystem& fs, const std::string& folder,
                                    const std::unordered_set<std::string>& stems) {
  int lockFd = -1;
  if (fs.LockFolder(folder, true, lockFd) != 0) return 0;
  std::size_t removed = 0;
  std::vector<FolderEntry> entries;
  if (fs.ListFolder(folder, entries) != 0) entries.clear();
  for (const FolderEntry& entry : entries) {
    if (entry.kind != FileKind::Regular || stems.count(ReplacedNameOf(entry.name)) == 0) continue;
    const std::string path = (std::filesystem::path(folder) / entry.name).string();
    int fd = -1;
    if (fs.OpenForReading(path, fd) != 0) continue;
    if (fs.TryLockFile(fd) == 0 && fs.Remove(path) == 0) ++removed;
    fs.Close(fd);
  }
  fs.Close(lockFd);
  return removed;
}

}  // namespace

std::size_t RemoveLeftTemporaries(FileSystem& fs, const std::vector<CasePaths>& cases) {
  // A file's temporaries are named beside the file it finally replaces, links followed, under
  // the lock of that file's folder (CommitCases); so each is looked for there, under that lock.
  std::map<std::string, std::unordered_set<std::string>> stems;
  for (const CasePaths& paths : cases) {
    for (const std::string* file : {&paths.answer, &paths.input, &paths.picture}) {
      std::string target;
      if (file->empty() || FindReplacedFile(fs, *file, target) != 0) continue;
      stems[FolderOf(target)].insert(
          TemporaryNameStem(std::filesystem::path(target).filename().string()));
    }
  }
  std::size_t removed = 0;
  for (const auto& [folder, names] : stems)
    removed += RemoveLeftTemporariesIn(fs, folder, names);
  return removed;
}

void WriteCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files) {
  PreparedCase prepared(fs, paths, files);
  CommitCases(fs, prepared, [] { return nullptr; });
  prepared.WriteStreams();
}

}  // namespace quembly
