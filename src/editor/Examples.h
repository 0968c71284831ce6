#pragma once
// The example programs the source text editor offers. Their texts are the files of the source
// tree's examples/ folder, built into the program, so the menu, the tests and the runner read the
// same bytes.

#include <QString>
#include <QStringList>

namespace examples {

constexpr int Count = 6;

// The file name of example `number` (1 to Count), as it stands in examples/.
QString fileName(int number);

// The text of example `number` as the editor shows it: its first line is the header line made
// from the About box's version caption of this moment.
QStringList lines(int number, const QString &versionCaption);

} // namespace examples
