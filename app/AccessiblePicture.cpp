/*
 * Presents the picture to a screen reader as a graphic with at most one child, the cell under the
 * cursor. The child exists while the cursor has words; child() makes it on first request,
 * registers it with Qt and keeps only its id. When the cursor moves, AnnounceCursor drops that
 * cell and sends a focus event for child 0, so looking the child up again yields a new object.
 */
#include "app/AccessiblePicture.h"

#include <utility>

#include <QPointer>
#include <QWidget>

namespace quembly {
namespace {

// The cell under the cursor: named by the cell's words, placed where the cursor is drawn,
// focused while the picture is.
class AccessibleCursorCell final : public QAccessibleInterface {
 public:
  explicit AccessibleCursorCell(TImage* image) : image_(image) {}

  bool isValid() const override { return image_ != nullptr; }
  QObject* object() const override { return nullptr; }  // no object of its own
  QWindow* window() const override { return image_ ? image_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(image_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && image_ ? image_->CursorText : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    // An empty rectangle contains no point, so childAt finds no cell while there is no cursor.
    if (!image_ || image_->Cursor.isEmpty()) return {};
    return QRect(image_->mapToGlobal(image_->Cursor.topLeft()), image_->Cursor.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = image_ && image_->hasFocus();
    state.invisible = !image_ || !image_->isVisible() || image_->Cursor.isEmpty();
    state.readOnly = true;
    return state;
  }

 private:
  // Becomes null when the widget is destroyed, which isValid and the other queries check for.
  QPointer<TImage> image_;
};

}  // namespace

AccessiblePicture::AccessiblePicture(TImage* image)
    : QAccessibleWidget(image, QAccessible::Graphic), image_(image) {}

AccessiblePicture::~AccessiblePicture() {
  if (cell_ != 0) QAccessible::deleteAccessibleInterface(cell_);
}

QString AccessiblePicture::text(QAccessible::Text t) const {
  if (t == QAccessible::Description && image_->Describe) return image_->Describe();
  return QAccessibleWidget::text(t);
}

int AccessiblePicture::childCount() const {
  return image_->CursorText.isEmpty() ? 0 : 1;
}

QAccessibleInterface* AccessiblePicture::child(int index) const {
  if (index != 0 || childCount() == 0) return nullptr;
  // A null answer for a kept id falls through, and a new cell is made.
  if (QAccessibleInterface* made = cell_ != 0 ? QAccessible::accessibleInterface(cell_) : nullptr)
    return made;
  auto* cell = new AccessibleCursorCell(image_);
  // Qt's registry owns the cell from here; it is freed through deleteAccessibleInterface by its
  // id, not by delete.
  cell_ = QAccessible::registerAccessibleInterface(cell);
  return cell;
}

// Compares with the registered cell only and never makes one, unlike child().
int AccessiblePicture::indexOfChild(const QAccessibleInterface* child) const {
  return child != nullptr && cell_ != 0 && child == QAccessible::accessibleInterface(cell_) ? 0
                                                                                            : -1;
}

QAccessibleInterface* AccessiblePicture::childAt(int x, int y) const {
  QAccessibleInterface* cell = child(0);
  return cell != nullptr && cell->rect().contains(x, y) ? cell : nullptr;
}

void AccessiblePicture::RenewCell() {
  // The id is zeroed before the deletion runs, so cell_ never names a cell that is being deleted.
  if (cell_ != 0) QAccessible::deleteAccessibleInterface(std::exchange(cell_, 0));
}

void AnnounceCursor(TImage* image) {
  // Without focus or words there is nothing to announce, and with no words there would be no child
  // 0.
  if (!image->hasFocus() || image->CursorText.isEmpty()) return;
  // Renewing comes before the event, so that child 0 resolves to the new cell and not the one
  // already focused.
  if (auto* picture =
          dynamic_cast<AccessiblePicture*>(QAccessible::queryAccessibleInterface(image)))
    picture->RenewCell();
  QAccessibleEvent moved(image, QAccessible::Focus);
  moved.setChild(0);
  QAccessible::updateAccessibility(&moved);
}

}  // namespace quembly
