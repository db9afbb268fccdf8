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
#include "batch/StopSignals.h"
#include "platform/InOutError.h"
#include "platform/ProcessLimits.h"
#include "testfiles/CaseWriter.h"
#include "testfiles/FolderLocks.h"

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

// One case as its worker left it: in place, failed, or untouched (the batch stopped first, or
// it followed a failing case of its worker's run).
struct DoneCase {
  enum class State { Untouched, Placed, Failed };
  State state = State::Untouched;
  std::int32_t count = 0;
  std::exception_ptr failure;
};

// The cases between the first not yet listed and the furthest one a worker may start: workers
// take runs of consecutive cases and put each done case in slot (index mod size), where the
// main thread takes them in case order to list them.
class DoneWindow {
 public:
  DoneWindow(std::size_t cases, std::size_t size, std::size_t run)
      : cases_(cases), run_(std::min(run, size)), slots_(size) {}

  // The next run of cases for a worker, from its first case up to before its end, or nothing
  // when all are taken or the batch stops; waits while the window has no room for it.
  std::optional<std::pair<std::size_t, std::size_t>> NextRun() {
    std::unique_lock lock(mutex_);
    ++waitingForRoom_;
    room_.wait(lock, [&] {
      return stopped_ || next_ >= cases_ || next_ + run_ <= taken_ + slots_.size();
    });
    --waitingForRoom_;
    if (stopped_ || next_ >= cases_ || StopRequested()) return std::nullopt;
    const std::size_t first = next_;
    next_ = std::min(cases_, next_ + run_);
    return std::pair{first, next_};
  }

  // Puts a worker's run, from case `first`, into its slots at once: the main thread is woken
  // once for the run, not for each case.
  void PutRun(std::size_t first, std::vector<DoneCase> done) {
    {
      const std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < done.size(); ++i)
        slots_[(first + i) % slots_.size()].emplace(std::move(done[i]));
    }
    filled_.notify_all();
  }

  // Whether case `index` is done; the cases before it must all have been taken.
  bool IsDone(std::size_t index) {
    const std::lock_guard lock(mutex_);
    return slots_[index % slots_.size()].has_value();
  }

  // Case `index` once it is done; the cases before it must all have been taken.
  DoneCase Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    std::optional<DoneCase>& slot = slots_[index % slots_.size()];
    filled_.wait(lock, [&] { return slot.has_value(); });
    DoneCase done = std::move(*slot);
    slot.reset();
    ++taken_;
    // Workers that wait for room are woken together once half the window is free, not one by
    // one for every case: each waking costs the thread listing the cases a system call.
    const bool wake = waitingForRoom_ > 0 && next_ - taken_ <= slots_.size() / 2;
    lock.unlock();
    if (wake) room_.notify_all();
    return done;
  }

  // No worker starts another run; says how many cases the workers were given, every one of
  // which will be put in its slot.
  std::size_t Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    room_.notify_all();
    const std::lock_guard lock(mutex_);
    return next_;
  }

 private:
  const std::size_t cases_;
  const std::size_t run_;
  std::mutex mutex_;
  std::condition_variable room_, filled_;
  std::vector<std::optional<DoneCase>> slots_;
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

// The most cases a worker takes at once and puts in place under one hold of the folder lock, so
// that another writer of the folder waits no longer than a few milliseconds.
constexpr std::size_t kLongestRun = 16;

// Builds and formats a case as a board of its own, then, holding one of the writers'
// turns where there are any, writes its files beside their places.
ReadyCase MakeReady(const BoardInput& input, const CasePaths& paths, LineEnd eol,
                    const std::optional<BatchPictures>& pictures, FileSystem& fs,
                    FileExpected expected, WriterTurns* writerTurns) {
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
    ready.prepared.emplace(fs, paths, built.files, expected);
    if (!ready.prepared->HoldsNamedFile()) ready.namedFiles.reset();
  } catch (...) {
    ready.failure = std::current_exception();
    ready.prepared.reset();
    ready.namedFiles.reset();
  }
  return ready;
}

// How many threads a batch runs and how far they may run ahead of the cases listed.
struct Crew {
  unsigned workers = 1;
  unsigned writers = 1;
  std::size_t run = 1;     // the cases a worker takes at once, their files open until in place
  std::size_t window = 1;  // the cases that may be taken but not yet listed
};

// The runs a window holds for each worker: enough that a worker seldom waits for a slower one's
// run to be listed.
constexpr std::size_t kRunsAhead = 8;

// The crew for `cases` cases: as many workers as writers, or cores if fewer, and every core for
// pictures, unless told; runs that keep within the files the process may still open.
Crew CrewFor(BatchThreads threads, bool pictures, std::size_t cases) {
  Crew crew;
  const unsigned cores = UsableCores();
  crew.writers = threads.writers != 0 ? threads.writers : kDefaultWriters;
  // Drawing and encoding a picture takes longer than writing the case: with pictures every core
  // draws, and the writers take turns.
  const unsigned defaultWorkers = pictures ? cores : std::min(cores, crew.writers);
  crew.workers = static_cast<unsigned>(
      std::min<std::size_t>(threads.workers != 0 ? threads.workers : defaultWorkers, cases));
  // Each case of a worker's run holds two open files, three with its picture, until the run is
  // in place; the runs of all workers keep within the files the process may still open, a few
  // kept for the rest of the run, with fewer workers where even a case each is more. A case done
  // keeps no file, only what its line needs.
  const std::size_t filesPerCase = pictures ? 3 : 2, kept = 16;
  const std::size_t left = OpenFilesLeft(crew.workers * kLongestRun * filesPerCase + kept);
  const std::size_t room = std::max<std::size_t>(1, left > kept ? (left - kept) / filesPerCase : 1);
  crew.workers = static_cast<unsigned>(std::min<std::size_t>(crew.workers, room));
  crew.run = std::clamp<std::size_t>(room / std::max(1u, crew.workers), 1, kLongestRun);
  crew.window = std::max(1u, crew.workers) * crew.run * kRunsAhead;
  return crew;
}

// The line a case is listed by once it is in place: "NN n m k count".
std::string CaseLine(const CaseNaming& naming, std::size_t index, std::size_t cases,
                     const BoardInput& input, std::int32_t count) {
  return CaseNumber(naming, index, cases) + ' ' + std::to_string(input.n) + ' ' +
         std::to_string(input.m) + ' ' + std::to_string(input.k) + ' ' + std::to_string(count) +
         '\n';
}

// Puts the worker's run of `ready` cases in place, in order, under one hold of their folders'
// locks, and says of each whether it is in place: up to the first that failed, or the stop
// signal. A case with a FIFO or a device ends a hold, and its bytes then go outside the lock
// and with no case in progress: the FIFO's reader may take its time, and a stop signal ends the
// program meanwhile.
std::vector<DoneCase> PlaceRun(std::vector<ReadyCase>& ready, FileSystem& fs,
                               SharedFolderLocks& locks) {
  std::vector<DoneCase> done(ready.size());
  for (std::size_t i = 0; i < ready.size(); ++i)
    done[i].count = ready[i].count;
  std::size_t whole = 0;  // the cases in place, from the run's first
  const auto fail = [&](std::exception_ptr failure) {
    done[whole].state = DoneCase::State::Failed;
    done[whole].failure = std::move(failure);
  };
  while (whole < ready.size() && !StopRequested()) {
    if (ready[whole].failure) {
      fail(ready[whole].failure);
      break;
    }
    bool streams = false;
    try {
      const CaseInProgress placing;
      CommitCases(
          fs, *ready[whole].prepared,
          [&]() -> PreparedCase* {
            done[whole].state = DoneCase::State::Placed;
            streams = ready[whole].prepared->HasStreams();
            ready[whole].namedFiles.reset();  // its named files are in place by now
            ++whole;
            if (streams || whole == ready.size() || StopRequested() || ready[whole].failure)
              return nullptr;
            return &*ready[whole].prepared;
          },
          &locks);
    } catch (...) {
      fail(std::current_exception());
      break;
    }
    if (streams) {
      try {
        ready[whole - 1].prepared->WriteStreams();
      } catch (...) {
        --whole;
        fail(std::current_exception());
        break;
      }
    }
  }
  return done;
}

// Stops the workers and waits for them, however the batch ends.
class Workers {
 public:
  explicit Workers(DoneWindow& window) : window_(window) {}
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
  DoneWindow& window_;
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

// Removes the temporaries that a batch killed before left beside the files of these cases, and
// says what is known of the cases' names. Each folder is swept once for the names of the
// batch's own cases, read back to their numbers, so that nothing is kept for each case: a batch
// of millions costs no more memory for it than one case; that listing also tells whether the
// folders hold none of the cases' files yet, and whether they hold a link. A link sends a case's
// temporaries beside the file it names, so there each case's files are then looked up.
FileExpected RemoveLeftBatchTemporaries(FileSystem& fs, std::size_t count, Numbering numbering,
                                        const std::function<CasePaths(std::size_t)>& pathsOf) {
  if (count == 0) return FileExpected::Unknown;
  const CasePaths first = pathsOf(0);
  std::vector<std::string> folders;
  for (const std::string* file : {&first.answer, &first.input, &first.picture}) {
    if (file->empty()) continue;
    const std::string folder = FolderOf(*file);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  const SweptFolders swept = RemoveLeftTemporariesWhere(
      fs, folders, [&](const std::string& folder, const std::string& name) {
        return NamesCaseFile(folder, name, count, numbering, pathsOf);
      });
  if (swept.linksThere) {
    std::vector<CasePaths> all;
    for (std::size_t index = 0; index < count; ++index)
      all.push_back(pathsOf(index));
    RemoveLeftTemporaries(fs, all);
    return FileExpected::Unknown;
  }
  return swept.filesThere ? FileExpected::Unknown : FileExpected::Absent;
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
  DoneWindow window(cases.size(), crew.window, crew.run);
  // Only more workers than writers need turns to write.
  std::optional<WriterTurns> writerTurns;
  if (crew.workers > crew.writers) writerTurns.emplace(crew.writers);

  std::optional<PictureFormat> pictureFormat;
  if (pictures) pictureFormat = pictures->format;
  const auto pathsOf = [&](std::size_t index) {
    return BatchCasePaths(layout, dir, index, cases.size(), pictureFormat);
  };
  // In a folder that holds none of the cases yet, their names are not looked up one by one.
  const FileExpected expected =
      RemoveLeftBatchTemporaries(fs, cases.size(), NamingOf(layout).numbering, pathsOf);
  // Each worker makes a run of cases ready, puts it in place itself under its share of the
  // folders' locks, and hands the main thread what became of each; a failing case stops every
  // worker from starting another run.
  SharedFolderLocks folderLocks(fs);
  Workers pool(window);
  pool.Start(crew.workers, [&] {
    while (const auto taken = window.NextRun()) {
      std::vector<ReadyCase> ready;
      for (std::size_t index = taken->first; index < taken->second; ++index) {
        ready.push_back(MakeReady(cases[index], pathsOf(index), eol, pictures, fs, expected,
                                  writerTurns ? &*writerTurns : nullptr));
      }
      std::vector<DoneCase> done = PlaceRun(ready, fs, folderLocks);
      ready.clear();  // the files of the cases not in place go before their slots are seen
      const bool failed = std::any_of(done.begin(), done.end(), [](const DoneCase& each) {
        return each.state == DoneCase::State::Failed;
      });
      window.PutRun(taken->first, std::move(done));
      if (failed) (void)window.Stop();
    }
  });
  // The main thread lists the cases in case order, the lines of those done together; after a
  // failing case, or a stop signal, only the cases already given to a worker are waited for,
  // and those of them in place are listed after the failure.
  const CaseNaming& naming = NamingOf(layout);
  std::string lines, later;
  std::exception_ptr failure;
  std::size_t given = cases.size();
  bool stopped = false;
  const auto flush = [&](std::size_t listed) {
    if (lines.empty()) return;
    out << lines;
    lines.clear();
    CheckOutput(out);
    if (progress) progress(listed);
  };
  for (std::size_t index = 0; index < given; ++index) {
    if ((failure || StopRequested()) && !stopped) {
      given = window.Stop();
      stopped = true;
    }
    if (index >= given) break;
    if (!window.IsDone(index)) flush(index);
    DoneCase done = window.Take(index);
    if (done.state == DoneCase::State::Placed) {
      (failure ? later : lines) += CaseLine(naming, index, cases.size(), cases[index], done.count);
    } else if (done.state == DoneCase::State::Failed && !failure) {
      failure = done.failure;
    }
  }
  flush(given);
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const EInOutError& error) {
    if (later.empty()) throw;
    throw EBatchFailed(error, std::move(later));
  }
}

}  // namespace quembly
