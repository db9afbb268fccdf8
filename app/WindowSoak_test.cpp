// The window through 100 000 random edits and resizes, valid and not: after each one the files
// and the count label hold what the generator makes of the boxes, and the process's memory
// stops growing once the first thousand are done.
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "partition/BuildPartition.h"
#include "picture/PartitionDrawing.h"
#include "run/BoardInput.h"
#include "testfiles/TestFileFormat.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

namespace fs = std::filesystem;

constexpr int kActions = 100000;
constexpr int kWarmUp = 1000;
constexpr int kMeasureEvery = 5000;
const QSize kLargest(1400, 900);

// The heap in use with the window in one fixed state (the defaults at the first size), so that
// two measurements differ only by what was kept from the actions between them.
std::size_t HeapInUse(TForm1& form) {
  form.edtN->setText("2");
  form.edtM->setText("3");
  form.Edit1->setText("5000");
  form.resize(862, 466);
  QApplication::processEvents();
  return mallinfo2().uordblks;
}

// Texts a user might leave in a box: mostly numbers in range, some not, some not numbers.
class TextMaker {
 public:
  explicit TextMaker(unsigned seed) : rng_(seed) {}

  std::string Size(int low, int high) {
    const int pick = Uniform(0, 19);
    const int value = Uniform(low, high);
    if (pick < 12) return std::to_string(value);
    if (pick == 12) return std::string("$").append(Hex(value));
    if (pick == 13) return std::string("  ").append(std::to_string(value));
    if (pick == 14) return std::to_string(value) + " ";
    if (pick == 15) return "";
    if (pick == 16) return std::to_string(Uniform(-5, low - 1));
    if (pick == 17) return std::to_string(Uniform(high + 1, 1000));
    if (pick == 18) return std::string("0x").append(Hex(value));
    return std::string("1e").append(std::to_string(value));
  }

  std::string Limit() {
    const int pick = Uniform(0, 9);
    if (pick < 5) return std::to_string(Uniform(1, 40));
    if (pick == 5) return "5000";
    if (pick == 6) return std::to_string(Uniform(-3, 0));
    if (pick == 7) return std::to_string(static_cast<std::int32_t>(rng_()));
    if (pick == 8) return std::string("$").append(Hex(Uniform(1, 4000)));
    return "k";
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  static std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
  }
  std::mt19937 rng_;
};

TEST(WindowSoakTest, RandomEditsAndResizes) {
  // A memory-backed folder where there is one: the soak is about the window, not the disk.
  const fs::path parent =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  ScratchDir dir(parent);
  const CasePaths paths = CasePathsIn(dir.Path());
  auto Read = [&](const char* name) { return ReadFile(dir / name); };

  int reports = 0;
  TApplication application([&](const ExceptionReport&, QWidget*) { ++reports; });
  TForm1 form(application, paths);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  std::string answer = Read("qb.out"), input = Read("qb.in");
  QString label = form.lblPieces->text();
  TextMaker texts(20261221);
  std::vector<std::size_t> heap;  // every kMeasureEvery actions after the warm-up
  // The largest window first: the picture's bitmap keeps the memory of its largest size.
  form.resize(kLargest);
  form.resize(862, 466);

  for (int action = 1; action <= kActions; ++action) {
    bool ran = false;
    const int what = texts.Uniform(0, 9);
    if (what < 8) {
      QLineEdit* box = what < 3 ? form.edtN : what < 6 ? form.edtM : form.Edit1;
      const std::string text = box == form.edtN   ? texts.Size(MinRows, GridSize)
                               : box == form.edtM ? texts.Size(MinColumns, GridSize)
                                                  : texts.Limit();
      ran = box->text().toStdString() != text;
      box->setText(QString::fromStdString(text));
    } else {
      const QSize size(texts.Uniform(300, kLargest.width()), texts.Uniform(150, kLargest.height()));
      ran = form.size() != size;
      form.resize(size);
    }

    if (ran) {
      const auto read =
          ReadBoardInput(form.edtN->text().toStdString(), form.edtM->text().toStdString(),
                         form.Edit1->text().toStdString());
      if (!read.refusal) {
        const BoardInput& board = read.input;
        const PieceBoard built = BuiltBoard(board.m, board.n, board.k);
        answer = FormatAnswer(built, board.m, board.n);
        input = FormatInput(board.m, board.n, board.k);
        label = PieceCountCaption(LargestPiece(built, board.m, board.n));
        const int a = CellSize(board.m, board.n, form.Image1->width(), form.Image1->height());
        ASSERT_EQ(form.Image1->Picture.Width(), a * board.m + 1) << "action " << action;
      }
    }
    ASSERT_EQ(Read("qb.out"), answer) << "action " << action;
    ASSERT_EQ(Read("qb.in"), input) << "action " << action;
    ASSERT_EQ(form.lblPieces->text(), label) << "action " << action;

    if (action % 16 == 0) QApplication::processEvents();  // let the picture be painted
    if (action == kWarmUp || action % kMeasureEvery == 0) {
      heap.push_back(HeapInUse(form));
      answer = Read("qb.out"), input = Read("qb.in"), label = form.lblPieces->text();
    }
  }
  EXPECT_EQ(reports, 0);

  // Qt's caches make the figure wander by some hundred kilobytes either way; what was leaked
  // would raise its lowest value from the first half of the run to the second.
  const std::size_t half = heap.size() / 2;
  const std::size_t firstLow = *std::min_element(heap.begin(), heap.begin() + half);
  const std::size_t secondLow = *std::min_element(heap.begin() + half, heap.end());
  std::fprintf(stderr, "heap in use, lowest: %zu bytes in the first half, %zu in the second\n",
               firstLow, secondLow);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps its own heap, which the allocator's figures do not describe.
#else
  EXPECT_LT(static_cast<long>(secondLow) - static_cast<long>(firstLow), 256 * 1024);
#endif
}

}  // namespace
}  // namespace quembly
