// The window's top row: the labels and boxes of n, m and k and the count after them, each box as
// wide as its widest text needs in the current font and style, with the design's gaps.
#pragma once

#include <vector>

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace quembly {

// The form's font: the design's bold 13 pixels, in Liberation Sans where the design's is missing.
[[nodiscard]] QFont FormFont();

// A label sizes itself to its text, keeping its place and height.
void FitToText(QLabel* label);

// A label of the row at the design's place, as wide as its text.
[[nodiscard]] QLabel* MakeRowLabel(QWidget* form, const QString& caption, int left, int top,
                                   int height);

// A box of the row at the design's place and width, taking a text of any length.
[[nodiscard]] QLineEdit* MakeRowBox(QWidget* form, const QString& text, int left, int top);

// A label and its box, with the design's gaps: from the label to its box, and from the box to
// the next label.
struct RowPair {
  QLabel* label;
  QLineEdit* box;
  int toBox;
  int after;
};

// Places `pairs` from the left, every box as wide as the widest needs, and `last` after them.
void LayOutTopRow(const std::vector<RowPair>& pairs, QLabel* last);

}  // namespace quembly
