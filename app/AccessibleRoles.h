// What a screen reader is told each part of the window is: the window a frame, the picture a
// graphic with its cell, the message bar and the count notifications, the menu's check items
// with their state; and the names and descriptions of the boxes and the picture.
#pragma once

#include <cstdint>

#include <QLineEdit>
#include <QString>

#include "app/TImage.h"
#include "run/BoardInput.h"

namespace quembly {

// The objectName that marks the count label, which a screen reader hears as it changes.
inline constexpr char kCountName[] = "count";

// Makes every part of the window known by its role from now on; to be called before any part is
// asked for its accessible interface, which Qt then keeps.
void InstallAccessibleRoles();

// Names and describes the three boxes and the picture, as a screen reader reads them.
void DescribeParts(QLineEdit* rows, QLineEdit* columns, QLineEdit* limit, TImage* picture);

// What the count tells a screen reader of the case just written: "7 by 9, 15 pieces".
[[nodiscard]] QString WrittenName(const BoardInput& input, std::int32_t count);

// The picture's name: the board it shows, as "4 by 7 board in 9 pieces".
[[nodiscard]] QString BoardName(const BoardInput& input, std::int32_t count);

}  // namespace quembly
