// The picture as a screen reader meets it: a graphic named by its board and described by the
// folder and the class, with one child, the cell under the cell cursor, which takes the
// reader's focus as the cursor moves (a reader speaks a new focus, and no changed name or
// description of one, as the toolkit's bridge sends those).
#pragma once

#include <QAccessibleWidget>

#include "app/TImage.h"

namespace quembly {

class AccessiblePicture final : public QAccessibleWidget {
 public:
  explicit AccessiblePicture(TImage* image);
  ~AccessiblePicture() override;

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  // Makes the cursor's cell anew: a screen reader speaks a focus that moves to another object,
  // and says nothing of the same object focused again.
  void RenewCell();

 private:
  TImage* image_;
  mutable QAccessible::Id cell_ = 0;  // the cursor's cell, made when first asked for
};

// Tells a screen reader that the cell cursor of `image` moved: its cell takes the focus.
void AnnounceCursor(TImage* image);

}  // namespace quembly
