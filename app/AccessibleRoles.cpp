#include "app/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "app/AccessibleMenuItem.h"
#include "app/AccessiblePicture.h"
#include "app/MessageBar.h"
#include "app/Unit1.h"

namespace quembly {
namespace {

// The count as a screen reader meets it: a notification read by its text, which the reader speaks
// each time it shows again, wherever the focus is. (The toolkit's bridge hands a reader a changed
// name or description as the object itself, which it cannot speak, and carries no announcement;
// a notification's showing is what Orca speaks.)
class CountAccessible final : public QAccessibleWidget {
 public:
  explicit CountAccessible(QLabel* label)
      : QAccessibleWidget(label, QAccessible::Notification), label_(label) {}
  QString text(QAccessible::Text t) const override {
    // Said in full each time: what was written, counted in pieces ("7 by 9, 15 pieces"), and
    // no tooltip after it; the label's own text ("Tükke: 15") until a case is written.
    if (t != QAccessible::Name) return QString();
    return label_->accessibleName().isEmpty() ? label_->text() : label_->accessibleName();
  }

 private:
  QLabel* label_;
};

// What a screen reader is told the window, the picture and the message bar are: a frame, a
// picture and a notification (Qt would call the first two a plain filler, the bar a frame); and
// the menu's check items, with their state.
QAccessibleInterface* AccessibleRoles(const QString&, QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object); action && action->isCheckable()) {
    if (QMenu* menu = MenuOf(action)) return new AccessibleCheckItem(menu, action);
    return nullptr;
  }
  if (auto* bar = qobject_cast<QWidget*>(object); bar && dynamic_cast<MessageBar*>(bar)) {
    return new QAccessibleWidget(bar, QAccessible::Notification);
  }
  if (auto* label = qobject_cast<QLabel*>(object);
      label && label->objectName() == QLatin1String(kCountName)) {
    return new CountAccessible(label);
  }
  if (auto* image = qobject_cast<QWidget*>(object); image && dynamic_cast<TImage*>(image)) {
    return new AccessiblePicture(static_cast<TImage*>(image));
  }
  if (auto* form = qobject_cast<QWidget*>(object); form && dynamic_cast<TForm1*>(form)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = (QAccessible::installFactory(AccessibleRoles), true);
  static_cast<void>(installed);
}

void DescribeParts(QLineEdit* rows, QLineEdit* columns, QLineEdit* limit, TImage* picture) {
  const struct {
    QWidget* widget;
    const char* name;
    const char* description;
  } parts[] = {
      {rows, "n, rows", "The number of rows of the board, from 2 to 100."},
      {columns, "m, columns", "The number of columns of the board, from 3 to 100."},
      {limit, "k, piece limit", "The largest number of pieces, any whole number."},
      {picture, "Board picture",
       "The board cut into numbered pieces; its menu copies or saves the picture."},
  };
  for (const auto& part : parts) {
    part.widget->setAccessibleName(QString::fromUtf8(part.name));
    part.widget->setAccessibleDescription(QString::fromUtf8(part.description));
  }
}

namespace {

// "n by m", the words between, then the count in pieces.
QString BoardWords(const BoardInput& input, const char* between, std::int32_t count) {
  return QStringLiteral("%1 by %2%3%4 %5")
      .arg(input.n)
      .arg(input.m)
      .arg(QLatin1String(between))
      .arg(count)
      .arg(count == 1 ? QStringLiteral("piece") : QStringLiteral("pieces"));
}

}  // namespace

QString WrittenName(const BoardInput& input, std::int32_t count) {
  return BoardWords(input, ", ", count);
}

QString BoardName(const BoardInput& input, std::int32_t count) {
  return BoardWords(input, " board in ", count);
}

}  // namespace quembly
