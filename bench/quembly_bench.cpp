// Quembly's speed, each figure beside the floor that the same work cannot go below: the
// generator, the drawing, the file writing, the whole run of one change and a batch of every
// board. Run with `make bench`; the summary at the end gives the ratios and the targets.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/PartitionDrawing.h"
#include "app/Regenerate.h"
#include "bench/FloorReport.h"
#include "cli/QuemblyGen.h"
#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/Bitmap.h"
#include "testfiles/TestFileFormat.h"
#include "testfiles/WriteTestFiles.h"
#include "testing/ScratchDir.h"

namespace quembly::bench {
namespace {

namespace fs = std::filesystem;

// A fresh folder for the benchmarks' files, removed at the end.
ScratchDir& Folder() {
  static ScratchDir folder;
  return folder;
}

// The floor of writing a file safely: its bytes to a new file with one write, then a rename.
void WriteAndRename(const std::string& temporary, const std::string& target,
                    const std::string& bytes) {
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      close(fd) != 0 || rename(temporary.c_str(), target.c_str()) != 0) {
    std::abort();
  }
}

// --- The generator -----------------------------------------------------------------------

void BM_BuildPartition(benchmark::State& state, int m, int n, int k) {
  for (auto _ : state) {
    BuildPartition(m, n, k);
    benchmark::ClobberMemory();
  }
}

void BM_FloorBuild(benchmark::State& state, int m, int n) {
  for (auto _ : state) {
    PieceGrid = PieceBoard{};
    for (int c = 1; c <= m; ++c) {
      for (int r = 1; r <= n; ++r)
        PieceGrid.at(c, r) = c + r;
    }
    benchmark::ClobberMemory();
  }
}

// --- The drawing ---------------------------------------------------------------------------

void BM_DrawPartition(benchmark::State& state, int width, int height) {
  BuildPartition(100, 100, 5000);
  Bitmap bitmap;
  for (auto _ : state) {
    DrawBoard(PieceGrid, 100, 100, width, height, bitmap);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}

void BM_FloorDraw(benchmark::State& state, int width, int height) {
  const int a = CellSize(100, 100, width, height);
  Bitmap bitmap;
  bitmap.SetWidth(a * 100 + 1);
  bitmap.SetHeight(a * 100 + 1);
  for (auto _ : state) {
    bitmap.FillRect(0, 0, bitmap.Width(), bitmap.Height());
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}

// --- The files -----------------------------------------------------------------------------

CasePaths CaseFiles() {
  return CasePathsIn(Folder().Path());
}

void BM_WriteTestFiles(benchmark::State& state) {
  BuildPartition(100, 100, 5000);
  const CasePaths paths = CaseFiles();
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteTestFiles(100, 100, 5000, paths));
}

void BM_FloorWrite(benchmark::State& state) {
  BuildPartition(100, 100, 5000);
  const std::string answer = FormatAnswer(PieceGrid, 100, 100);
  const std::string input = FormatInput(100, 100, 5000);
  const CasePaths paths = CaseFiles();
  for (auto _ : state) {
    WriteAndRename(paths.answer + ".floor", paths.answer, answer);
    WriteAndRename(paths.input + ".floor", paths.input, input);
  }
}

// --- One change in the window: build, draw, write, count -----------------------------------

void BM_WholeRun(benchmark::State& state, int width, int height) {
  Bitmap bitmap;
  const PaintStep paint = [&](std::int32_t m, std::int32_t n) {
    DrawBoard(PieceGrid, m, n, width, height, bitmap);
  };
  const CasePaths paths = CaseFiles();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Regenerate("100", "100", "5000", paint, paths));
  }
}

// --- quembly-gen --batch of every board ----------------------------------------------------

std::string EveryBoardList() {
  std::string list;
  for (int n = 2; n <= GridSize; ++n) {
    for (int m = 3; m <= GridSize; ++m) {
      list += std::to_string(n) + ' ' + std::to_string(m) + " 5000\n";
    }
  }
  return list;
}

// Each iteration writes into a new, empty folder; making and removing it is not timed.
template <typename WriteAll>
void InEmptyFolders(benchmark::State& state, WriteAll writeAll) {
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = Folder().Path() / ("batch" + std::to_string(round++));
    fs::create_directory(folder);
    state.ResumeTiming();
    writeAll(folder.string());
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
}

void BM_Batch(benchmark::State& state) {
  const std::string list = EveryBoardList();
  InEmptyFolders(state, [&](const std::string& folder) {
    std::istringstream in(list);
    std::ostringstream out, err;
    if (QuemblyGenMain({"--batch", "-", "--dir", folder}, in, out, err) != 0) std::abort();
  });
}

void BM_FloorBatch(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  int index = 0;
  for (int n = 2; n <= GridSize; ++n) {
    for (int m = 3; m <= GridSize; ++m) {
      ++index;
      const std::string number = (index < 10 ? "0" : "") + std::to_string(index);
      BuildPartition(m, n, 5000);
      files.emplace_back("qb." + number + ".out", FormatAnswer(PieceGrid, m, n));
      files.emplace_back("qb." + number + ".in", FormatInput(m, n, 5000));
    }
  }
  InEmptyFolders(state, [&](const std::string& folder) {
    for (const auto& [name, bytes] : files) {
      WriteAndRename(folder + "/." + name, folder + "/" + name, bytes);
    }
  });
}

constexpr int kRepetitions = 5;

void Register() {
  auto repeated = [](benchmark::internal::Benchmark* b) {
    b->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
  };
  repeated(benchmark::RegisterBenchmark("BuildPartition 100x100 k5000", BM_BuildPartition, 100, 100,
                                        5000));
  repeated(benchmark::RegisterBenchmark("floor: clear and fill 100x100", BM_FloorBuild, 100, 100));
  repeated(benchmark::RegisterBenchmark("BuildPartition 7x9 k16", BM_BuildPartition, 9, 7, 16));
  repeated(benchmark::RegisterBenchmark("floor: clear and fill 7x9", BM_FloorBuild, 9, 7));
  repeated(
      benchmark::RegisterBenchmark("DrawPartition 100x100 at 833x409", BM_DrawPartition, 833, 409));
  repeated(
      benchmark::RegisterBenchmark("floor: fill the bitmap of 833x409", BM_FloorDraw, 833, 409));
  repeated(benchmark::RegisterBenchmark("DrawPartition 100x100 at 3840x2160", BM_DrawPartition,
                                        3840, 2160));
  repeated(benchmark::RegisterBenchmark("floor: fill the bitmap of 3840x2160", BM_FloorDraw, 3840,
                                        2160));
  repeated(benchmark::RegisterBenchmark("WriteTestFiles 100x100", BM_WriteTestFiles));
  repeated(benchmark::RegisterBenchmark("floor: one write and a rename each", BM_FloorWrite));
  repeated(benchmark::RegisterBenchmark("whole run 100x100 at 833x409", BM_WholeRun, 833, 409));
  repeated(benchmark::RegisterBenchmark("whole run 100x100 at 3840x2160", BM_WholeRun, 3840, 2160));
  benchmark::RegisterBenchmark("quembly-gen --batch, 9801 boards", BM_Batch)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("floor: the same bytes to the same files", BM_FloorBatch)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
}

const std::vector<FloorRow> kRows = {
    {"BuildPartition 100x100 k5000", {"floor: clear and fill 100x100"}},
    {"BuildPartition 7x9 k16", {"floor: clear and fill 7x9"}},
    {"DrawPartition 100x100 at 833x409", {"floor: fill the bitmap of 833x409"}},
    {"DrawPartition 100x100 at 3840x2160", {"floor: fill the bitmap of 3840x2160"}},
    {"WriteTestFiles 100x100", {"floor: one write and a rename each"}},
    {"whole run 100x100 at 833x409",
     {"floor: clear and fill 100x100", "floor: fill the bitmap of 833x409",
      "floor: one write and a rename each"},
     2.0,
     1e-3},
    {"whole run 100x100 at 3840x2160",
     {"floor: clear and fill 100x100", "floor: fill the bitmap of 3840x2160",
      "floor: one write and a rename each"},
     2.0},
    {"quembly-gen --batch, 9801 boards", {"floor: the same bytes to the same files"}, 1.5},
};

}  // namespace
}  // namespace quembly::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quembly::bench::Register();
  quembly::bench::FloorReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool met = reporter.PrintSummary(quembly::bench::kRows);
  std::printf("%s\n", met ? "every target met" : "a target was missed");
  benchmark::Shutdown();
  return 0;
}
