#include "app/TopRow.h"

#include <algorithm>
#include <limits>

#include <QStyle>
#include <QStyleOptionFrame>

namespace quembly {

QFont FormFont() {
  QFont font;
  // Where the design's font is missing, Liberation Sans (Debian's fonts-liberation, which the
  // package depends on): at bold 13 pixels its "n=", "m=" and "k=" come within 2 pixels of the
  // design's widths, and "5000" fits its box.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);  // where both are missing
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

namespace {

// The design's width of a box, and the widest texts a box is read with: the design's boxes are
// widened, in the current font and style, until these fit.
constexpr int kDesignBoxWidth = 41;
const char* const kWidestTexts[] = {"-2147483648", "$FFFFFFFF"};
// Where the row starts, from the window's left edge.
constexpr int kRowLeft = 24;

// The width a box needs to show every one of kWidestTexts whole, with its frame and margins as
// the style draws them, and never less than the design's.
int BoxWidth(const QLineEdit* edit) {
  int text = 0;
  for (const char* widest : kWidestTexts)
    text = std::max(text, edit->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)));
  const QMargins margins = edit->textMargins();
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
  // QLineEdit keeps two pixels on either side of its text, and a pixel for the cursor.
  const QSize contents(text + 2 * 2 + 1 + margins.left() + margins.right(),
                       edit->fontMetrics().height());
  const int needed =
      edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
  return std::max(kDesignBoxWidth, needed);
}

}  // namespace

void FitToText(QLabel* label) {
  label->resize(label->sizeHint().width(), label->height());
}

QLabel* MakeRowLabel(QWidget* form, const QString& caption, int left, int top, int height) {
  auto* label = new QLabel(caption, form);
  label->setGeometry(left, top, 0, height);
  FitToText(label);
  return label;
}

QLineEdit* MakeRowBox(QWidget* form, const QString& text, int left, int top) {
  auto* edit = new QLineEdit(text, form);
  edit->setGeometry(left, top, kDesignBoxWidth, 24);
  // A box takes a text of any length, as quembly-gen takes an argument: a number pasted with
  // 40 000 leading zeros is still that number, not its first 32 767 characters.
  edit->setMaxLength(std::numeric_limits<int>::max());
  return edit;
}

void LayOutTopRow(const std::vector<RowPair>& pairs, QLabel* last) {
  int width = 0;
  for (const RowPair& pair : pairs)
    width = std::max(width, BoxWidth(pair.box));
  int left = kRowLeft;
  for (const RowPair& pair : pairs) {
    pair.label->move(left, pair.label->y());
    // A larger font moves the box on, so that the label's text stays clear of it.
    const int toBox =
        std::max(pair.toBox, pair.label->fontMetrics().horizontalAdvance(pair.label->text()));
    pair.box->setGeometry(left + toBox, pair.box->y(), width, pair.box->height());
    left += toBox + width + pair.after;
  }
  last->move(left, last->y());
}

}  // namespace quembly
