// Quembly's speed, each figure beside the floor that the same work cannot go below, measured in
// the same run: the generator, the drawing, the formatting, the files, one change of a box, the
// batch of every board (on disk and on tmpfs), the same work in memory only, and one quembly-gen
// process. The floors are plain memset, memcpy and system calls, so that they mean the same in
// any build. Run with `make bench`; the summary at the end gives the ratios and the targets.
#include <fcntl.h>
#include <spawn.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch/BatchWriter.h"
#include "bench/FloorReport.h"
#include "cli/QuemblyGen.h"
#include "judging/Stress.h"
#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "picture/PartitionDrawing.h"
#include "platform/Bitmap.h"
#include "run/Regenerate.h"
#include "testfiles/TestFileFormat.h"
#include "testfiles/WriteTestFiles.h"
#include "testing/ScratchDir.h"
#include "testset/TestSet.h"

extern char** environ;

namespace quembly::bench {
namespace {

namespace fs = std::filesystem;

// --- Where the files go --------------------------------------------------------------------

// The disk: a fresh folder in the current directory (the build folder under `make bench`),
// which, unlike /tmp on some machines, is never in memory.
ScratchDir& DiskFolder() {
  static ScratchDir folder(fs::current_path());
  return folder;
}

bool IsTmpfs(const fs::path& path) {
  struct statfs info;
  constexpr long kTmpfsMagic = 0x01021994;
  return statfs(path.c_str(), &info) == 0 && info.f_type == kTmpfsMagic;
}

// tmpfs, where the machine has one mounted at /dev/shm for everyone; nothing otherwise.
ScratchDir* MemoryFolder() {
  static std::unique_ptr<ScratchDir> folder = IsTmpfs("/dev/shm") && access("/dev/shm", W_OK) == 0
                                                  ? std::make_unique<ScratchDir>("/dev/shm")
                                                  : nullptr;
  return folder.get();
}

// --- The floors: plain memset, memcpy and system calls -------------------------------------

// Writing a file safely with nothing else: its bytes to a new named file with one write, then
// a rename over the target.
void WriteAndRename(const std::string& temporary, const std::string& target,
                    const std::string& bytes) {
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      close(fd) != 0 || rename(temporary.c_str(), target.c_str()) != 0) {
    std::abort();
  }
}

// The same with a file that has no name until it is linked in place: on ext4 the faster way
// for several threads, as the names of one folder are then changed once per file, not twice.
void WriteAndLink(const std::string& folder, const std::string& target, const std::string& bytes) {
  const int fd = open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0 ||
      close(fd) != 0) {
    std::abort();
  }
}

// Writing each cell of the board once: all that the answer needs. (BuildPartition also clears
// the whole grid first, which the answer does not need: its ratio shows what that costs.)
void BM_FloorBuild(benchmark::State& state, int m, int n) {
  PieceBoard board;
  for (auto _ : state) {
    for (int c = 0; c < m; ++c)
      std::memset(board.cells[c], 1, n * sizeof(std::int32_t));
    benchmark::DoNotOptimize(&board);
    benchmark::ClobberMemory();
  }
}

// Setting every pixel of the bitmap once.
void BM_FloorFill(benchmark::State& state, int width, int height) {
  const std::size_t a = CellSize(100, 100, width, height);
  std::vector<Color> pixels((a * 100 + 1) * (a * 100 + 1));
  for (auto _ : state) {
    std::memset(pixels.data(), 0xFF, pixels.size() * sizeof(Color));
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}

// A new string holding a copy of the answer's bytes.
void BM_FloorFormat(benchmark::State& state) {
  BuildPartition(100, 100, 5000);
  const std::string answer = FormatAnswer(PieceGrid, 100, 100);
  for (auto _ : state) {
    std::string copy(answer.size(), '\0');
    std::memcpy(copy.data(), answer.data(), answer.size());
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_FloorWrite(benchmark::State& state, ScratchDir* folder) {
  if (folder == nullptr) return state.SkipWithError("no tmpfs");
  BuildPartition(100, 100, 5000);
  const std::string answer = FormatAnswer(PieceGrid, 100, 100);
  const std::string input = FormatInput(100, 100, 5000);
  const CasePaths paths = CasePathsIn(folder->Path());
  for (auto _ : state) {
    WriteAndRename(paths.answer + ".floor", paths.answer, answer);
    WriteAndRename(paths.input + ".floor", paths.input, input);
  }
}

// --- The parts of one change ---------------------------------------------------------------

void BM_BuildPartition(benchmark::State& state, int m, int n, int k) {
  for (auto _ : state) {
    BuildPartition(m, n, k);
    benchmark::ClobberMemory();
  }
}

void BM_DrawBoard(benchmark::State& state, int width, int height) {
  BuildPartition(100, 100, 5000);
  Bitmap bitmap;
  for (auto _ : state) {
    DrawBoard(PieceGrid, 100, 100, width, height, bitmap);
    benchmark::DoNotOptimize(bitmap.Bits());
    benchmark::ClobberMemory();
  }
}

void BM_FormatAnswer(benchmark::State& state) {
  BuildPartition(100, 100, 5000);
  for (auto _ : state)
    benchmark::DoNotOptimize(FormatAnswer(PieceGrid, 100, 100));
}

void BM_WriteTestFiles(benchmark::State& state) {
  BuildPartition(100, 100, 5000);
  const CasePaths paths = CasePathsIn(DiskFolder().Path());
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteTestFiles(BuiltBoard(100, 100, 5000), 100, 100, 5000, paths));
}

// One change of a box in the window: read the boxes, build, draw, write, count.
void BM_OneChange(benchmark::State& state, ScratchDir* folder, int width, int height) {
  if (folder == nullptr) return state.SkipWithError("no tmpfs");
  Bitmap bitmap;
  const PaintStep paint = [&](const PieceBoard& board, std::int32_t m, std::int32_t n) {
    DrawBoard(board, m, n, width, height, bitmap);
  };
  const CasePaths paths = CasePathsIn(folder->Path());
  for (auto _ : state)
    benchmark::DoNotOptimize(Regenerate(ReadBoardInput("100", "100", "5000"), paint, paths));
}

// --- Every board ---------------------------------------------------------------------------

std::string EveryBoardList() {
  std::string list;
  for (int n = 2; n <= GridSize; ++n) {
    for (int m = 3; m <= GridSize; ++m)
      list += std::to_string(n) + ' ' + std::to_string(m) + " 5000\n";
  }
  return list;
}

std::vector<BoardInput> EveryBoard() {
  std::vector<BoardInput> boards;
  for (int n = 2; n <= GridSize; ++n) {
    for (int m = 3; m <= GridSize; ++m)
      boards.push_back({m, n, 5000});
  }
  return boards;
}

// The files of the plain batch of every board: name and bytes.
const std::vector<std::pair<std::string, std::string>>& EveryBoardFiles() {
  static const auto files = [] {
    std::vector<std::pair<std::string, std::string>> all;
    const std::vector<BoardInput> boards = EveryBoard();
    for (std::size_t i = 0; i < boards.size(); ++i) {
      const BoardInput& b = boards[i];
      const std::string number = CaseNumber(kPlainCases, i, boards.size());
      BuildPartition(b.m, b.n, b.k);
      all.emplace_back("qb." + number + ".out", FormatAnswer(PieceGrid, b.m, b.n));
      all.emplace_back("qb." + number + ".in", FormatInput(b.m, b.n, b.k));
    }
    return all;
  }();
  return files;
}

// Runs `count` threads, each calling work() until it returns false.
template <typename Work>
void OnThreads(unsigned count, const Work& work) {
  std::vector<std::jthread> threads;
  for (unsigned t = 0; t < count; ++t)
    threads.emplace_back([&] {
      while (work()) {
      }
    });
}

// Each iteration writes into a new, empty folder, after the disk has taken the last one's
// files; making, syncing and removing are not timed.
template <typename WriteAll>
void InEmptyFolders(benchmark::State& state, ScratchDir* parent, WriteAll writeAll) {
  if (parent == nullptr) return state.SkipWithError("no tmpfs");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = parent->Path() / ("batch" + std::to_string(round++));
    fs::create_directory(folder);
    sync();
    state.ResumeTiming();
    writeAll(folder.string());
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
}

// quembly-gen --batch of every board, as a setter runs it.
void BM_Batch(benchmark::State& state, ScratchDir* parent) {
  const std::string list = EveryBoardList();
  InEmptyFolders(state, parent, [&](const std::string& folder) {
    std::istringstream in(list);
    std::ostringstream out, err;
    if (QuemblyGenMain({"--batch", "-", "--dir", folder}, in, out, err) != 0) std::abort();
  });
}

// The same with a chosen number of writers, for choosing the default.
void BM_BatchWriters(benchmark::State& state, ScratchDir* parent, unsigned writers) {
  const std::vector<BoardInput> boards = EveryBoard();
  InEmptyFolders(state, parent, [&](const std::string& folder) {
    std::ostringstream out;
    WriteBatch(boards, Layout::Plain, folder, LineEnd::CrLf, out, RealFileSystem(), {0, writers});
  });
}

// The batch's bytes written safely, and nothing else, by `threads` threads.
void BM_FloorBatch(benchmark::State& state, ScratchDir* parent, unsigned threads, bool link) {
  const auto& files = EveryBoardFiles();
  InEmptyFolders(state, parent, [&](const std::string& folder) {
    std::atomic<std::size_t> next{0};
    OnThreads(threads, [&] {
      const std::size_t i = next++;
      if (i >= files.size()) return false;
      const auto& [name, bytes] = files[i];
      if (link) {
        WriteAndLink(folder, folder + "/" + name, bytes);
      } else {
        WriteAndRename(folder + "/." + name, folder + "/" + name, bytes);
      }
      return true;
    });
  });
}

// Building and formatting every board in memory, on every core.
void BM_ComputeAll(benchmark::State& state) {
  const std::vector<BoardInput> boards = EveryBoard();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (auto _ : state) {
    std::atomic<std::size_t> next{0}, bytes{0};
    OnThreads(cores, [&] {
      const std::size_t i = next++;
      if (i >= boards.size()) return false;
      const BoardInput& b = boards[i];
      BuildPartition(b.m, b.n, b.k);
      bytes += FormatAnswer(PieceGrid, b.m, b.n).size() + FormatInput(b.m, b.n, b.k).size();
      return true;
    });
    benchmark::DoNotOptimize(bytes.load());
  }
}

// Copying the same bytes once, each file's bytes into a string of its own as the formatting
// makes them, on as many threads.
void BM_FloorComputeAll(benchmark::State& state) {
  const auto& files = EveryBoardFiles();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (auto _ : state) {
    std::atomic<std::size_t> next{0}, bytes{0};
    OnThreads(cores, [&] {
      const std::size_t i = next++;
      if (i >= files.size()) return false;
      std::string copy = files[i].second;
      benchmark::DoNotOptimize(copy.data());
      bytes += copy.size();
      return true;
    });
    benchmark::DoNotOptimize(bytes.load());
  }
}

// --- One process ---------------------------------------------------------------------------

// Runs `program` with `args`, standard input from `input` and standard output to /dev/null,
// and waits for it.
void RunProcess(const std::string& program, std::vector<std::string> args, const std::string& input,
                int expectedStatus = 0, std::vector<std::string> environment = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // The given environment, or the benchmark's own.
  std::vector<char*> env;
  for (std::string& variable : environment)
    env.push_back(variable.data());
  env.push_back(nullptr);
  char** envp = environment.empty() ? environ : env.data();
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != expectedStatus) {
    std::abort();
  }
  posix_spawn_file_actions_destroy(&actions);
}

// quembly-gen --batch of every board as a whole process, with a picture of each case beside it
// in `format`, or none where it is "", and its numbers with `numbers`.
void BM_BatchProcess(benchmark::State& state, ScratchDir* parent, const std::string& format,
                     bool numbers) {
  const std::string list = (DiskFolder().Path() / "every-board.txt").string();
  WriteFile(list, EveryBoardList());
  InEmptyFolders(state, parent, [&](const std::string& folder) {
    std::vector<std::string> args = {"--batch", list, "--dir", folder};
    if (!format.empty()) args.insert(args.end(), {"--pictures", format});
    if (numbers) args.push_back("--numbers");
    RunProcess(QUEMBLY_GEN_PATH, args, "/dev/null");
  });
}

// quembly-gen --package FORMAT without a list, as a whole process into a folder of its own each
// time, with no TeX on the PATH: the package's own work, not pdflatex's.
void BM_PackageProcess(benchmark::State& state, ScratchDir* parent, const std::string& format) {
  InEmptyFolders(state, parent, [&](const std::string& folder) {
    RunProcess(QUEMBLY_GEN_PATH, {"--package", format, "--dir", folder + "/p"}, "/dev/null", 0,
               {"PATH=/nonexistent"});
  });
}

// A whole process that exits with `expectedStatus`, its standard input a case.
void BM_ProcessExiting(benchmark::State& state, const std::string& program,
                       const std::vector<std::string>& args, int expectedStatus) {
  const std::string input = (DiskFolder().Path() / "solve.in").string();
  WriteFile(input, "100 100\n5000\n");
  for (auto _ : state)
    RunProcess(program, args, input, expectedStatus);
}

void BM_Process(benchmark::State& state, const std::string& program,
                const std::vector<std::string>& args) {
  BM_ProcessExiting(state, program, args, 0);
}

// The answer --solve writes for 100 100 5000, in a file for the floor to copy out.
std::string SolveAnswerFile() {
  const std::string file = (DiskFolder().Path() / "solve.ans").string();
  BuildPartition(100, 100, 5000);
  WriteFile(file, FormatAnswer(PieceGrid, 100, 100));
  return file;
}

// --- Running programs against the data ------------------------------------------------------

// The suggested list's inputs, each in a file of its own, for the judge's floor.
std::vector<std::string> SuggestedInputFiles() {
  std::vector<std::string> files;
  const fs::path folder = DiskFolder().Path() / "suggested";
  fs::create_directories(folder);
  for (const SuggestedCase& c : SuggestCases()) {
    const std::string file = (folder / (std::to_string(files.size()) + ".in")).string();
    WriteFile(file, FormatInput(c.input.m, c.input.n, c.input.k, LineEnd::Lf));
    files.push_back(file);
  }
  return files;
}

// The stress search on the reference, which never fails, for two seconds on four jobs: the
// cases it tries in a second.
void BM_StressRate(benchmark::State& state) {
  const JudgedProgram reference{QUEMBLY_REFERENCE_PATH, {QUEMBLY_REFERENCE_PATH}, Verdict::AC};
  for (auto _ : state) {
    const StressFinding found = StressSearch(reference, JudgeLimits(1, 256), 4, 2.0, 0);
    state.counters["cases/s"] = static_cast<double>(found.index) / 2.0;
  }
}

// --- Memory --------------------------------------------------------------------------------

// The most memory a batch of `cases` cases of 2 3 5 takes as a whole process, in bytes, its
// files written on disk.
long long BatchPeakBytes(std::size_t cases) {
  const fs::path list = DiskFolder().Path() / ("cases-" + std::to_string(cases) + ".txt");
  {
    std::string lines;
    lines.reserve(6 * cases);
    for (std::size_t i = 0; i < cases; ++i)
      lines += "2 3 5\n";
    WriteFile(list.string(), lines);
  }
  const fs::path folder = DiskFolder().Path() / "memory";
  fs::create_directory(folder);
  // The peak comes back on the helper's standard error, in KiB.
  const fs::path figure = DiskFolder().Path() / "peak.txt";
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(figure.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 2);
    execl(QUEMBLY_PEAK_MEMORY_PATH, QUEMBLY_PEAK_MEMORY_PATH, QUEMBLY_GEN_PATH, "--batch",
          list.c_str(), "--dir", folder.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::abort();
  const long long kib = std::stoll(ReadFile(figure.string()));
  fs::remove_all(folder);
  fs::remove(list);
  fs::remove(figure);
  return kib * 1024;
}

// What a batch keeps for each case, from the peaks of one case and of many: at most 32 bytes,
// which puts a 1,000,000-case batch under 64 MB and a 10,000,000-case one under 400 MB. Many is
// 250,000 cases, whose half a million files a scratch folder on disk takes in seconds.
bool PrintBatchMemory() {
  const std::size_t many = 250'000;
  const long long one = BatchPeakBytes(1), peak = BatchPeakBytes(many);
  const double perCase = static_cast<double>(peak - one) / static_cast<double>(many - 1);
  const double million = (static_cast<double>(one) + perCase * 1e6) / (1 << 20);
  const bool met = perCase <= 32 && million < 64;
  std::printf(
      "\nMemory: a batch of 1 case peaks at %.1f MB, of %zu cases at %.1f MB: %.1f bytes a case "
      "(target 32), so 1,000,000 cases in %.1f MB (target 64)%s\n",
      static_cast<double>(one) / (1 << 20), many, static_cast<double>(peak) / (1 << 20), perCase,
      million, met ? "" : "  MISSED");
  return met;
}

// --- The run -------------------------------------------------------------------------------

std::string Threads(unsigned count) {
  return std::to_string(count) + (count == 1 ? " thread" : " threads");
}

void Register() {
  auto repeated = [](benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->Unit(benchmark::kMicrosecond);
  };
  // Whole batches: one iteration each, five repetitions, interleaved at random with the other
  // benchmarks (main asks for that), so that a noisy moment of the disk does not fall on one
  // row; the summary shows the median and the spread.
  auto batch = [](benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  ScratchDir* disk = &DiskFolder();
  ScratchDir* memory = MemoryFolder();

  repeated(benchmark::RegisterBenchmark("BuildPartition 100x100 k5000", BM_BuildPartition, 100, 100,
                                        5000));
  repeated(benchmark::RegisterBenchmark("floor: write the 100x100 cells", BM_FloorBuild, 100, 100));
  repeated(benchmark::RegisterBenchmark("BuildPartition 7x9 k16", BM_BuildPartition, 9, 7, 16));
  repeated(benchmark::RegisterBenchmark("floor: write the 7x9 cells", BM_FloorBuild, 9, 7));
  repeated(benchmark::RegisterBenchmark("DrawBoard 100x100 at 833x409", BM_DrawBoard, 833, 409));
  repeated(
      benchmark::RegisterBenchmark("floor: fill the bitmap of 833x409", BM_FloorFill, 833, 409));
  repeated(
      benchmark::RegisterBenchmark("DrawBoard 100x100 at 3840x2160", BM_DrawBoard, 3840, 2160));
  repeated(benchmark::RegisterBenchmark("floor: fill the bitmap of 3840x2160", BM_FloorFill, 3840,
                                        2160));
  repeated(benchmark::RegisterBenchmark("FormatAnswer 100x100", BM_FormatAnswer));
  repeated(benchmark::RegisterBenchmark("floor: copy the answer's bytes", BM_FloorFormat));
  repeated(benchmark::RegisterBenchmark("WriteTestFiles 100x100 on disk", BM_WriteTestFiles));
  repeated(
      benchmark::RegisterBenchmark("floor: write and rename each, on disk", BM_FloorWrite, disk));
  repeated(benchmark::RegisterBenchmark("floor: write and rename each, on tmpfs", BM_FloorWrite,
                                        memory));
  repeated(benchmark::RegisterBenchmark("one change 100x100 at 833x409, on disk", BM_OneChange,
                                        disk, 833, 409));
  repeated(benchmark::RegisterBenchmark("one change 100x100 at 833x409, on tmpfs", BM_OneChange,
                                        memory, 833, 409));
  repeated(benchmark::RegisterBenchmark("one change 100x100 at 3840x2160, on disk", BM_OneChange,
                                        disk, 3840, 2160));

  for (const auto& [where, folder] : {std::pair{"disk", disk}, std::pair{"tmpfs", memory}}) {
    const std::string on = std::string(", on ") + where;
    batch(benchmark::RegisterBenchmark(("quembly-gen --batch, 9702 boards" + on).c_str(), BM_Batch,
                                       folder));
    for (unsigned writers = 1; writers <= 8; writers *= 2) {
      batch(benchmark::RegisterBenchmark(
          ("batch with " + std::to_string(writers) + " writers" + on).c_str(), BM_BatchWriters,
          folder, writers));
    }
    for (unsigned threads = 1; threads <= 8; threads *= 2) {
      batch(benchmark::RegisterBenchmark(
          ("floor: write and rename, " + Threads(threads) + on).c_str(), BM_FloorBatch, folder,
          threads, false));
      if (threads > 1) {
        batch(benchmark::RegisterBenchmark(
            ("floor: write and link, " + Threads(threads) + on).c_str(), BM_FloorBatch, folder,
            threads, true));
      }
    }
  }
  batch(benchmark::RegisterBenchmark("build and format 9702 boards in memory", BM_ComputeAll));
  batch(benchmark::RegisterBenchmark("floor: copy their bytes once, as many threads",
                                     BM_FloorComputeAll));
  for (const char* format : {"", "png", "svg", "pdf"}) {
    for (const bool numbers : {false, true}) {
      if (numbers && *format == 0) continue;
      batch(benchmark::RegisterBenchmark(
          (std::string("quembly-gen --batch") + (*format != 0 ? " --pictures " : "") + format +
           (numbers ? " --numbers" : "") + ", whole process, on tmpfs")
              .c_str(),
          BM_BatchProcess, memory, std::string(format), numbers));
    }
  }
  for (const char* format : {"kattis", "icpc"}) {
    batch(benchmark::RegisterBenchmark(
        (std::string("quembly-gen --package ") + format + ", no list, whole process, on tmpfs")
            .c_str(),
        BM_PackageProcess, memory, std::string(format)));
  }

  const std::vector<std::string> solve = {"--solve"};
  const std::string folder = DiskFolder().Path().string();
  const std::vector<std::string> oneCase = {"100", "100", "5000", "--dir", folder};
  std::vector<benchmark::internal::Benchmark*> processes = {
      benchmark::RegisterBenchmark("quembly-gen --solve 100x100, whole process", BM_Process,
                                   QUEMBLY_GEN_PATH, solve),
      benchmark::RegisterBenchmark("quembly-gen 100 100 5000, whole process", BM_Process,
                                   QUEMBLY_GEN_PATH, oneCase),
      benchmark::RegisterBenchmark("floor: /bin/true, whole process", BM_Process, "/bin/true",
                                   std::vector<std::string>{}),
      benchmark::RegisterBenchmark("floor: a C program writing the answer, whole process",
                                   BM_Process, QUEMBLY_SOLVE_FLOOR_PATH,
                                   std::vector<std::string>{SolveAnswerFile()})};
  // The test set: the suggested list, and the coverage of a list of ten cases.
  const std::string tenCases = folder + "/ten-cases.txt";
  WriteFile(tenCases,
            "2 3 5000\n7 9 16\n4 4 4\n7 7 1\n9 3 6\n5 5 4\n7 5 10\n100 100 5000\n"
            "15 7 35\n2 5 -2147483648\n");
  processes.push_back(benchmark::RegisterBenchmark("quembly-gen --suggest, whole process",
                                                   BM_Process, QUEMBLY_GEN_PATH,
                                                   std::vector<std::string>{"--suggest"}));
  const int someMissing = 4;  // ten cases cannot meet every class
  processes.push_back(benchmark::RegisterBenchmark(
      "quembly-gen --coverage of ten cases, whole process", BM_ProcessExiting, QUEMBLY_GEN_PATH,
      std::vector<std::string>{"--coverage", tenCases}, someMissing));
  for (const char* format : {"png", "svg", "pdf"}) {
    for (const bool numbers : {false, true}) {
      std::vector<std::string> withPicture = oneCase;
      withPicture.insert(withPicture.end(), {"--picture", folder + "/board." + format});
      if (numbers) withPicture.push_back("--numbers");
      processes.push_back(
          benchmark::RegisterBenchmark((std::string("quembly-gen 100 100 5000 --picture .") +
                                        format + (numbers ? " --numbers" : "") + ", whole process")
                                           .c_str(),
                                       BM_Process, QUEMBLY_GEN_PATH, withPicture));
    }
  }
  for (auto* b : processes) {
    b->Iterations(100)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
  }
  // The local judge: the reference over the suggested list on 4 jobs, against the same runs by a
  // plain C loop of fork, exec and wait; and the stress search's rate.
  std::vector<std::string> floorArgs = {"4", QUEMBLY_REFERENCE_PATH};
  for (const std::string& file : SuggestedInputFiles())
    floorArgs.push_back(file);
  for (auto* b : {benchmark::RegisterBenchmark(
                      "quembly-gen --judge the reference, suggested list, 4 jobs", BM_Process,
                      QUEMBLY_GEN_PATH,
                      std::vector<std::string>{"--judge", QUEMBLY_REFERENCE_PATH, "--jobs", "4"}),
                  benchmark::RegisterBenchmark("floor: fork, exec and wait them, 4 processes",
                                               BM_Process, QUEMBLY_JUDGE_FLOOR_PATH, floorArgs)}) {
    b->Iterations(10)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("quembly-gen --stress the reference, 4 jobs", BM_StressRate)
      ->Iterations(1)
      ->Repetitions(3)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

std::vector<FloorRow> Rows() {
  const std::vector<std::string> change = {"floor: write the 100x100 cells",
                                           "floor: fill the bitmap of 833x409",
                                           "floor: copy the answer's bytes"};
  auto plus = [](std::vector<std::string> floors, const std::string& more) {
    floors.push_back(more);
    return floors;
  };
  std::vector<FloorRow> rows = {
      {"BuildPartition 100x100 k5000", {"floor: write the 100x100 cells"}},
      {"BuildPartition 7x9 k16", {"floor: write the 7x9 cells"}},
      {"DrawBoard 100x100 at 833x409", {"floor: fill the bitmap of 833x409"}, 1.5},
      {"DrawBoard 100x100 at 3840x2160", {"floor: fill the bitmap of 3840x2160"}, 1.5},
      {"FormatAnswer 100x100", {"floor: copy the answer's bytes"}, 3.0},
      {"WriteTestFiles 100x100 on disk", {"floor: write and rename each, on disk"}},
      {"one change 100x100 at 833x409, on disk",
       plus(change, "floor: write and rename each, on disk"), 1.15},
      {"one change 100x100 at 833x409, on tmpfs",
       plus(change, "floor: write and rename each, on tmpfs"), 1.5},
      {"one change 100x100 at 3840x2160, on disk",
       {"floor: write the 100x100 cells", "floor: fill the bitmap of 3840x2160",
        "floor: copy the answer's bytes", "floor: write and rename each, on disk"}},
  };
  const std::string writers = Threads(kDefaultWriters);
  // The targets that the batch's naming on one thread, in case order, keeps it from (see the
  // README): 1.3 on disk, 1.5 on tmpfs.
  for (const auto& [where, bound] : {std::pair{"disk", 1.3}, std::pair{"tmpfs", 1.5}}) {
    const std::string on = std::string(", on ") + where;
    const std::string measured = "quembly-gen --batch, 9702 boards" + on;
    // The floor: the batch's own system calls (an unnamed file, written, linked) on as many
    // threads as the batch has writers.
    rows.push_back({measured,
                    {"floor: write and link, " + writers + on},
                    bound,
                    false,
                    "batch" + on + ", against the same calls on " + writers});
    for (unsigned count = 1; count <= 8; count *= 2) {
      rows.push_back({"batch with " + std::to_string(count) + " writers" + on,
                      {count == 1 ? "floor: write and rename, 1 thread" + on
                                  : "floor: write and link, " + Threads(count) + on}});
    }
  }
  // Pictures, with numbers or without: against the batch without them, in the same run.
  for (const char* format : {"png", "svg", "pdf"}) {
    for (const char* numbers : {"", " --numbers"}) {
      rows.push_back({std::string("quembly-gen --batch --pictures ") + format + numbers +
                          ", whole process, on tmpfs",
                      {"quembly-gen --batch, whole process, on tmpfs"},
                      2.0});
      rows.push_back({std::string("quembly-gen 100 100 5000 --picture .") + format + numbers +
                          ", whole process",
                      {"quembly-gen 100 100 5000, whole process"},
                      1.5});
    }
  }
  // A package is the samples, the suggested list's hundred cases and the texts: at most three
  // times one case.
  for (const char* format : {"kattis", "icpc"}) {
    rows.push_back(
        {std::string("quembly-gen --package ") + format + ", no list, whole process, on tmpfs",
         {"quembly-gen 100 100 5000, whole process"},
         format == std::string("kattis") ? 3.0 : 0.0});
  }
  rows.push_back({"build and format 9702 boards in memory",
                  {"floor: copy their bytes once, as many threads"}});
  rows.push_back({"quembly-gen --solve 100x100, whole process",
                  {"floor: a C program writing the answer, whole process"},
                  1.3});
  rows.push_back({"quembly-gen 100 100 5000, whole process", {"floor: /bin/true, whole process"}});
  rows.push_back({"quembly-gen --judge the reference, suggested list, 4 jobs",
                  {"floor: fork, exec and wait them, 4 processes"},
                  1.2});
  // The test set is made by the build: choosing it costs no more than a case.
  for (const char* testSet : {"quembly-gen --suggest, whole process",
                              "quembly-gen --coverage of ten cases, whole process"}) {
    rows.push_back({testSet, {"quembly-gen 100 100 5000, whole process"}, 5.0});
  }
  return rows;
}

}  // namespace
}  // namespace quembly::bench

int main(int argc, char** argv) {
  // The repetitions of every benchmark interleaved at random with the others'.
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  quembly::bench::Register();
  quembly::bench::FloorReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Every row and its floors run again, interleaved as before, five repetitions a round, until
  // each median is known to within 3 % (the standard error), or 40 repetitions are made: on a
  // busy machine a median of five moved by a fifth from one run to the next.
  const std::vector<quembly::bench::FloorRow> rows = quembly::bench::Rows();
  for (int round = 1; round < 8; ++round) {
    const std::vector<std::string> again = reporter.Unsettled(rows, 0.03, 40);
    if (again.empty()) break;
    std::printf("\nRound %d: %zu benchmarks again\n", round + 1, again.size());
    benchmark::RunSpecifiedBenchmarks(&reporter, quembly::bench::ExactlyThese(again));
  }
  const bool timesMet = reporter.PrintSummary(rows);
  const bool met = quembly::bench::PrintBatchMemory() && timesMet;
  std::printf("%s\n", met ? "every target met" : "a target was missed");
  benchmark::Shutdown();
  return 0;
}
