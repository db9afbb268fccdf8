// What the window says of a box whose value it does not use: the note in the message bar
// ("n 150 is not used: rows go from 2 to 100; the board shows n 15") and the box's frame, so
// that a refused value is never silent while the board and qb.in are for another.
#pragma once

#include <optional>

#include <QLineEdit>
#include <QString>

#include "run/BoardInput.h"

namespace quembly {

// The note for the refused box `field` ("N", "M" or "K") holding `typed`, beside the value the
// board on show was made with, where there is one.
[[nodiscard]] QString RefusalNote(const QString& field, const QString& typed,
                                  std::optional<std::int32_t> shown);

// Frames `box` as refused, or takes the frame away.
void MarkRefused(QLineEdit* box, bool refused);

// Whether `box` is framed as refused.
[[nodiscard]] bool IsMarkedRefused(const QLineEdit* box);

}  // namespace quembly
