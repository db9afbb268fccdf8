/*
 * Words the note for a box whose value is not used, and switches the box's red frame on and off.
 * The refused state lives on the box itself as a dynamic property, which IsMarkedRefused reads
 * back.
 */
#include "app/BoxRefusal.h"

#include <QVariant>

#include "partition/BuildPartition.h"
#include "partition/PieceBoard.h"

namespace quembly {
namespace {

// The frame of a refused box: red on any palette, wide enough to see at a glance.
constexpr char kRefusedFrame[] = "QLineEdit { border: 2px solid #d01c1c; border-radius: 2px; }";
constexpr char kRefusedProperty[] = "quemblyRefused";

}  // namespace

QString RefusalNote(const QString& field, const QString& typed, std::optional<std::int32_t> shown) {
  const QString name = field.toLower();
  QString range;
  // The match is on capitals; any other field gets the limit's range.
  if (field == QLatin1String("N")) {
    range = QStringLiteral("rows go from %1 to %2").arg(MinRows).arg(GridSize);
  } else if (field == QLatin1String("M")) {
    range = QStringLiteral("columns go from %1 to %2").arg(MinColumns).arg(GridSize);
  } else {
    range = QStringLiteral("the limit is a whole number from -2147483648 to 2147483647");
  }
  const QString what = typed.isEmpty()
                           ? name + QStringLiteral(" is empty")
                           : name + QLatin1Char(' ') + typed + QStringLiteral(" is not used");
  QString note = what + QStringLiteral(": ") + range;
  // For "M", "2" and 15: "m 2 is not used: columns go from 3 to 100; the board shows m 15".
  if (shown) note += QStringLiteral("; the board shows %1 %2").arg(name).arg(*shown);
  return note;
}

void MarkRefused(QLineEdit* box, bool refused) {
  // An unset property reads as false, so a new box counts as unmarked, and an unchanged state sets
  // no style sheet again.
  if (IsMarkedRefused(box) == refused) return;
  box->setProperty(kRefusedProperty, refused);
  box->setStyleSheet(refused ? QString::fromLatin1(kRefusedFrame) : QString());
}

bool IsMarkedRefused(const QLineEdit* box) {
  return box->property(kRefusedProperty).toBool();
}

}  // namespace quembly
