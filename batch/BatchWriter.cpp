#include "batch/BatchWriter.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "batch/BuildCase.h"
#include "batch/PictureChecks.h"
#include "batch/StopSignals.h"
#include "platform/InOutError.h"
#include "platform/ProcessLimits.h"
#include "testfiles/CaseWriter.h"

namespace quembly {

void CheckOutput(std::ostream& out) {
  if (out) {
    errno = 0;
    out.flush();
  }
  if (!out) throw EInOutError("standard output", LastErrorCode());
}

namespace {

// One case made ready by a worker: its files written beside their places, or why not.
struct ReadyCase {
  // Held while a named temporary exists, so that a stop signal waits until it is gone; declared
  // first, so that it ends after the files.
  std::unique_ptr<CaseInProgress> namedFiles;
  std::optional<PreparedCase> prepared;
  std::int32_t count = 0;
  std::exception_ptr failure;
};

// The cases between the last one put in place and the furthest one a worker may start: each
// sits in slot (index mod size) until the main thread takes it.
class ReadyWindow {
 public:
  ReadyWindow(std::size_t cases, std::size_t size) : cases_(cases), slots_(size) {}

  // The next case for a worker to make, or nothing when all are taken or the batch stops;
  // waits while the window is full.
  std::optional<std::size_t> NextCase() {
    std::unique_lock lock(mutex_);
    ++waitingForRoom_;
    room_.wait(lock, [&] { return stopped_ || next_ >= cases_ || next_ < taken_ + slots_.size(); });
    --waitingForRoom_;
    if (stopped_ || next_ >= cases_ || StopRequested()) return std::nullopt;
    return next_++;
  }

  void Put(std::size_t index, ReadyCase ready) {
    {
      const std::lock_guard lock(mutex_);
      slots_[index % slots_.size()].emplace(std::move(ready));
    }
    filled_.notify_all();
  }

  // Case `index` once it is ready; the cases before it must all have been taken.
  ReadyCase Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    std::optional<ReadyCase>& slot = slots_[index % slots_.size()];
    filled_.wait(lock, [&] { return slot.has_value(); });
    ReadyCase ready = std::move(*slot);
    slot.reset();
    ++taken_;
    // Workers that wait for room are woken together once half the window is free, not one by
    // one for every case: each waking costs the thread putting cases in place a system call.
    const bool wake = waitingForRoom_ > 0 && next_ - taken_ <= slots_.size() / 2;
    lock.unlock();
    if (wake) room_.notify_all();
    return ready;
  }

  // Puts case `index` into `ready` if it is ready now, and says whether it was; the cases
  // before it must all have been taken.
  bool TakeIfReady(std::size_t index, std::optional<ReadyCase>& ready) {
    {
      const std::lock_guard lock(mutex_);
      if (!slots_[index % slots_.size()].has_value()) return false;
    }
    ready.emplace(Take(index));
    return true;
  }

  // No worker starts another case.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    room_.notify_all();
  }

 private:
  const std::size_t cases_;
  std::mutex mutex_;
  std::condition_variable room_, filled_;
  std::vector<std::optional<ReadyCase>> slots_;
  std::size_t next_ = 0;
  std::size_t taken_ = 0;
  unsigned waitingForRoom_ = 0;
  bool stopped_ = false;
};

// The writers' turns: at most `count` threads inside the file steps at once; the others sleep
// (a semaphore's waiting may spin, and spinning workers starve the writers on a small machine).
class WriterTurns {
 public:
  explicit WriterTurns(unsigned count) : free_(count) {}

  void Acquire() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return free_ > 0; });
    --free_;
  }
  void Release() {
    {
      const std::lock_guard lock(mutex_);
      ++free_;
    }
    freed_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  unsigned free_;
};

// The most cases put in place under one folder lock, so that another writer of the folder
// waits no longer than a few milliseconds.
constexpr std::size_t kLongestRun = 64;

// Builds and formats a case as a board of its own, then, holding one of the writers'
// turns where there are any, writes its files beside their places.
ReadyCase MakeReady(const BoardInput& input, const CasePaths& paths, LineEnd eol,
                    const std::optional<BatchPictures>& pictures, FileSystem& fs,
                    WriterTurns* writerTurns) {
  ReadyCase ready;
  try {
    const BuiltCase built = pictures
                                ? BuildCase(input, paths, eol, pictures->size, pictures->options)
                                : BuildCase(input, paths, eol);
    ready.count = built.count;
    ready.namedFiles = std::make_unique<CaseInProgress>();
    if (writerTurns != nullptr) writerTurns->Acquire();
    struct Release {
      WriterTurns* turns;
      ~Release() {
        if (turns != nullptr) turns->Release();
      }
    } release{writerTurns};
    ready.prepared.emplace(fs, paths, built.files);
    if (!ready.prepared->HoldsNamedFile()) ready.namedFiles.reset();
  } catch (...) {
    ready.failure = std::current_exception();
    ready.prepared.reset();
    ready.namedFiles.reset();
  }
  return ready;
}

// How many threads a batch runs and how far they may run ahead of the cases put in place.
struct Crew {
  unsigned workers = 1;
  unsigned writers = 1;
  std::size_t window = 1;  // the cases that may wait to be put in place
};

// The crew for `cases` cases: as many workers as writers, or cores if fewer, and every core for
// pictures, unless told; a window that keeps within the files the process may still open.
Crew CrewFor(BatchThreads threads, bool pictures, std::size_t cases) {
  Crew crew;
  const unsigned cores = UsableCores();
  crew.writers = threads.writers != 0 ? threads.writers : kDefaultWriters;
  // Drawing and encoding a picture takes longer than writing the case: with pictures every core
  // draws, and the writers take turns.
  const unsigned defaultWorkers = pictures ? cores : std::min(cores, crew.writers);
  crew.workers = static_cast<unsigned>(
      std::min<std::size_t>(threads.workers != 0 ? threads.workers : defaultWorkers, cases));
  // Room for every worker and writer to run ahead a few cases while one is put in place; each
  // case waiting holds two open files, three with its picture, and the cases waiting keep
  // within the files the process may still open, a few kept for the rest of the run.
  const std::size_t filesPerCase = pictures ? 3 : 2, kept = 16;
  const std::size_t ahead = 4 * static_cast<std::size_t>(crew.workers + crew.writers);
  const std::size_t left = OpenFilesLeft(ahead * filesPerCase + kept);
  const std::size_t room = left > kept ? (left - kept) / filesPerCase : 1;
  crew.window = std::max<std::size_t>(1, std::min(ahead, room));
  return crew;
}

// The line a case is listed by once it is in place: "NN n m k count".
std::string CaseLine(const CaseNaming& naming, std::size_t index, std::size_t cases,
                     const BoardInput& input, std::int32_t count) {
  return CaseNumber(naming, index, cases) + ' ' + std::to_string(input.n) + ' ' +
         std::to_string(input.m) + ' ' + std::to_string(input.k) + ' ' + std::to_string(count) +
         '\n';
}

// Puts case `index` and every case ready after it in place under one hold of the folder lock,
// a run of at most kLongestRun, a case with a FIFO or a device last, whose bytes then go
// outside the lock; prints their lines together and moves `index` past them. Rethrows the
// failure of the first case that failed, after the lines of those before it.
void PutRunInPlace(const std::vector<BoardInput>& cases, const CaseNaming& naming,
                   std::size_t& index, ReadyWindow& window, FileSystem& fs, std::ostream& out) {
  std::optional<ReadyCase> ready(window.Take(index));
  std::string lines;
  // A case with a FIFO or a device ends its run and is listed once they are written too.
  std::optional<ReadyCase> streaming;
  std::string streamingLine;
  std::exception_ptr failure = ready->failure;
  if (!failure) {
    const CaseInProgress writing;
    std::size_t run = 0;
    // Each case is listed once it is whole; the run goes on while the next case is ready.
    const auto placed = [&]() -> PreparedCase* {
      const std::string line = CaseLine(naming, index, cases.size(), cases[index], ready->count);
      const bool runEnds = ++index == cases.size() || run++ == kLongestRun || StopRequested();
      if (ready->prepared->HasStreams()) {
        streamingLine = line;
        streaming.emplace(std::move(*ready));
        streaming->namedFiles.reset();  // its named files are in place by now
        ready.reset();
        return nullptr;
      }
      lines += line;
      ready.reset();
      if (runEnds || !window.TakeIfReady(index, ready)) return nullptr;
      if (ready->failure) {
        failure = ready->failure;
        return nullptr;
      }
      return &*ready->prepared;
    };
    try {
      CommitCases(fs, *ready->prepared, placed);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // Outside the folder's lock and with no case in progress: the FIFO's reader may take its
  // time, and a stop signal ends the program meanwhile.
  if (streaming && !failure) {
    try {
      streaming->prepared->WriteStreams();
      lines += streamingLine;
    } catch (...) {
      failure = std::current_exception();
    }
  }
  streaming.reset();
  out << lines;
  CheckOutput(out);
  if (failure) std::rethrow_exception(failure);
}

// Stops the workers and waits for them, however the batch ends.
class Workers {
 public:
  explicit Workers(ReadyWindow& window) : window_(window) {}
  ~Workers() {
    window_.Stop();
    threads_.clear();  // joins; the cases made but not taken vanish with the window
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  template <typename Work>
  void Start(unsigned count, const Work& work) {
    for (unsigned i = 0; i < count; ++i)
      threads_.emplace_back(work);
  }

 private:
  ReadyWindow& window_;
  std::vector<std::jthread> threads_;
};

// Whether `name` in `folder` names a file of one of the batch's `count` cases: its digits read
// as the case's number, and that case's files named again.
bool NamesCaseFile(const std::string& folder, const std::string& name, std::size_t count,
                   Numbering numbering, const std::function<CasePaths(std::size_t)>& pathsOf) {
  const std::size_t digits = name.find_first_of("0123456789");
  if (digits == std::string::npos) return false;
  std::size_t number = 0, at = digits;
  for (; at < name.size() && at - digits < 12 && name[at] >= '0' && name[at] <= '9'; ++at)
    number = number * 10 + static_cast<std::size_t>(name[at] - '0');
  const std::size_t index = numbering == Numbering::FromZero ? number : number - 1;
  if ((numbering != Numbering::FromZero && number == 0) || index >= count) return false;
  const CasePaths paths = pathsOf(index);
  for (const std::string* file : {&paths.answer, &paths.input, &paths.picture}) {
    if (!file->empty() && FolderOf(*file) == folder &&
        std::filesystem::path(*file).filename() == name) {
      return true;
    }
  }
  return false;
}

// Removes the temporaries that a batch killed before left beside the files of these cases.
// Where no file of the batch's folders is a link, each folder is swept once for the names of the
// batch's own cases, read back to their numbers, so that nothing is kept for each case: a
// batch of millions costs no more memory for it than one case. A link sends a case's
// temporaries beside the file it names, so there each case's files are looked up.
void RemoveLeftBatchTemporaries(FileSystem& fs, std::size_t count, Numbering numbering,
                                const std::function<CasePaths(std::size_t)>& pathsOf) {
  if (count == 0) return;
  const CasePaths first = pathsOf(0);
  if (FoldersHoldLinks(fs, first)) {
    std::vector<CasePaths> all;
    for (std::size_t index = 0; index < count; ++index)
      all.push_back(pathsOf(index));
    RemoveLeftTemporaries(fs, all);
    return;
  }
  std::vector<std::string> folders;
  for (const std::string* file : {&first.answer, &first.input, &first.picture}) {
    if (file->empty()) continue;
    const std::string folder = FolderOf(*file);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  RemoveLeftTemporariesWhere(fs, folders, [&](const std::string& folder, const std::string& name) {
    return NamesCaseFile(folder, name, count, numbering, pathsOf);
  });
}

}  // namespace

std::string BatchPicturePath(const CasePaths& paths, PictureFormat format) {
  return std::filesystem::path(paths.input).replace_extension(PictureSuffix(format)).string();
}

CasePaths BatchCasePaths(Layout layout, const std::string& dir, std::size_t index,
                         std::size_t count, std::optional<PictureFormat> pictures) {
  const CaseNaming& naming = NamingOf(layout);
  CasePaths paths = CaseFilePaths(naming, dir, CaseNumber(naming, index, count));
  if (pictures) paths.picture = BatchPicturePath(paths, *pictures);
  return paths;
}

void WriteBatch(const std::vector<BoardInput>& cases, Layout layout, const std::string& dir,
                LineEnd eol, std::ostream& out, FileSystem& fs, BatchThreads threads,
                const std::optional<BatchPictures>& pictures,
                const std::function<void(std::size_t)>& progress) {
  const Crew crew = CrewFor(threads, pictures.has_value(), cases.size());
  ReadyWindow window(cases.size(), crew.window);
  // Only more workers than writers need turns to write.
  std::optional<WriterTurns> writerTurns;
  if (crew.workers > crew.writers) writerTurns.emplace(crew.writers);

  std::optional<PictureFormat> pictureFormat;
  if (pictures) pictureFormat = pictures->format;
  const auto pathsOf = [&](std::size_t index) {
    return BatchCasePaths(layout, dir, index, cases.size(), pictureFormat);
  };
  RemoveLeftBatchTemporaries(fs, cases.size(), NamingOf(layout).numbering, pathsOf);
  Workers pool(window);
  pool.Start(crew.workers, [&] {
    while (const std::optional<std::size_t> index = window.NextCase()) {
      window.Put(*index, MakeReady(cases[*index], pathsOf(*index), eol, pictures, fs,
                                   writerTurns ? &*writerTurns : nullptr));
    }
  });
  // The cases are put in place in runs: every case ready when one is put in place follows it
  // under the same folder lock, and their lines are printed together after it.
  const CaseNaming& naming = NamingOf(layout);
  for (std::size_t index = 0; index < cases.size() && !StopRequested();) {
    PutRunInPlace(cases, naming, index, window, fs, out);
    if (progress) progress(index);
  }
}

}  // namespace quembly
