#include "testfiles/CaseWriter.h"

#include <cerrno>
#include <map>
#include <unordered_set>

#include "platform/InOutError.h"
#include "testfiles/FolderLocks.h"

namespace quembly {

CasePaths CasePathsIn(const std::filesystem::path& folder, const std::string& stem) {
  return {(folder / (stem + ".out")).string(), (folder / (stem + ".in")).string(), ""};
}

PreparedCase::PreparedCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files,
                           FileExpected expected)
    : paths_(paths) {
  answer_.emplace(fs, paths.answer, files.answer, expected);
  input_.emplace(fs, paths.input, files.input, expected);
  if (!paths.picture.empty()) picture_.emplace(fs, paths.picture, files.picture, expected);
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
// that one of its files is named in (a FIFO or a device names none).
std::vector<std::string> LockFoldersOf(const PreparedCase& prepared,
                                       const std::optional<PendingReplacement>& answer,
                                       const std::optional<PendingReplacement>& input,
                                       const std::optional<PendingReplacement>& picture) {
  std::vector<std::string> targets;
  for (const std::optional<PendingReplacement>* file : {&answer, &input, &picture}) {
    if (*file && !(*file)->WritesStream()) targets.push_back((*file)->Target());
  }
  return FoldersToLock(FolderOf(prepared.Paths().answer), targets);
}

}  // namespace

void CommitCases(FileSystem& fs, PreparedCase& first, const std::function<PreparedCase*()>& next,
                 SharedFolderLocks* shared) {
  // Cases that are ready at once go in place under one hold of their folders' locks; a case
  // whose files are named in other folders lets go of those and takes its own.
  std::optional<FolderLocks> locks;
  std::optional<SharedFolderLocks::Hold> share;
  std::vector<std::string> held;
  for (PreparedCase* prepared = &first; prepared != nullptr; prepared = next()) {
    std::vector<std::string> folders =
        LockFoldersOf(*prepared, prepared->answer_, prepared->input_, prepared->picture_);
    if (folders != held) {
      locks.reset();
      share.reset();
      held.clear();
      if (shared != nullptr) {
        share.emplace(*shared, folders);
      } else {
        locks.emplace(fs, folders);
      }
      held = std::move(folders);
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

// Sweeps `folder` for the temporaries of the files that `ours` names, under the folder's own
// lock, which every writer holds while it names a temporary there. A temporary named from the
// start holds its own lock while its writer lives. Only the temporaries are listed.
// Where `swept` is given, it is also told whether a file that `ours` names is there itself, and
// whether the folder holds a link.
std::size_t RemoveLeftTemporariesIn(FileSystem& fs, const std::string& folder,
                                    const std::function<bool(const std::string&)>& ours,
                                    SweptFolders* swept = nullptr) {
  const auto unknown = [&] {
    if (swept != nullptr) swept->filesThere = swept->linksThere = true;
  };
  int lockFd = -1;
  if (fs.LockFolder(folder, true, lockFd) != 0) {
    unknown();  // nothing known of the folder
    return 0;
  }
  std::size_t removed = 0;
  std::vector<FolderEntry> entries;
  const auto temporary = [&](const FolderEntry& entry) {
    if (!ReplacedNameOf(entry.name).empty()) return entry.kind == FileKind::Regular;
    if (swept == nullptr) return false;
    if (entry.kind == FileKind::Symlink) swept->linksThere = true;
    if (!swept->filesThere && ours(entry.name)) swept->filesThere = true;
    return false;
  };
  if (fs.ListFolder(folder, entries, temporary) != 0) {
    entries.clear();
    unknown();
  }
  for (const FolderEntry& entry : entries) {
    if (!ours(ReplacedNameOf(entry.name))) continue;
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
  std::vector<std::string> files;
  for (const CasePaths& paths : cases) {
    for (const std::string* file : {&paths.answer, &paths.input, &paths.picture}) {
      if (!file->empty()) files.push_back(*file);
    }
  }
  return RemoveLeftFileTemporaries(fs, files);
}

std::size_t RemoveLeftFileTemporaries(FileSystem& fs, const std::vector<std::string>& files) {
  // A file's temporaries are named beside the file it finally replaces, links followed, under
  // the lock of that file's folder (FolderLocks); so each is looked for there, under that lock.
  // A folder that holds neither a link nor a temporary (a package's, made afresh) needs no look
  // at its files: one listing tells.
  std::map<std::string, std::vector<const std::string*>> byFolder;
  for (const std::string& file : files)
    byFolder[FolderOf(file)].push_back(&file);
  std::vector<const std::string*> looked;
  for (const auto& [folder, inside] : byFolder) {
    std::vector<FolderEntry> found;
    const int code = fs.ListFolder(folder, found, [](const FolderEntry& entry) {
      return entry.kind == FileKind::Symlink || !ReplacedNameOf(entry.name).empty();
    });
    if (code == 0 && found.empty()) continue;
    looked.insert(looked.end(), inside.begin(), inside.end());
  }
  std::map<std::string, std::unordered_set<std::string>> stems;
  for (const std::string* each : looked) {
    const std::string& file = *each;
    std::string target;
    if (FindReplacedFile(fs, file, target) != 0) continue;
    stems[FolderOf(target)].insert(
        TemporaryNameStem(std::filesystem::path(target).filename().string()));
  }
  std::size_t removed = 0;
  for (const auto& [folder, names] : stems) {
    const std::unordered_set<std::string>& ours = names;
    removed += RemoveLeftTemporariesIn(
        fs, folder, [&ours](const std::string& stem) { return ours.count(stem) != 0; });
  }
  return removed;
}

SweptFolders RemoveLeftTemporariesWhere(
    FileSystem& fs, const std::vector<std::string>& folders,
    const std::function<bool(const std::string& folder, const std::string& name)>& ours) {
  SweptFolders swept;
  for (const std::string& folder : folders) {
    swept.removed += RemoveLeftTemporariesIn(
        fs, folder, [&](const std::string& name) { return ours(folder, name); }, &swept);
  }
  return swept;
}

void WriteCase(FileSystem& fs, const CasePaths& paths, const CaseFiles& files,
               FileExpected expected) {
  PreparedCase prepared(fs, paths, files, expected);
  CommitCases(fs, prepared, [] { return nullptr; });
  prepared.WriteStreams();
}

}  // namespace quembly
