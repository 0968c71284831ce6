#pragma once
// The shifts and rotations of a text taken as bits, in closed form: a count as large as the
// 32-bit range costs no more than a count of one.

#include <QChar>
#include <QString>
#include <cstdint>

namespace shiftrule {

enum class Kind { Rol, Ror, Shl, Shr };

struct Moved {
    QString value; // without leading zeros
    QChar out;     // the character moved out by the last step; null when none moved
};

// `count` steps of the rule on `value` padded with "0" in front to 16 characters. ROL turns
// the whole text; the others work on its first 16 characters. A count of 0 or less moves
// nothing.
Moved apply(Kind kind, const QString &value, int32_t count);

} // namespace shiftrule
