#pragma once
// The monospaced font of the grids and register fields, where digits and mnemonics must line up.

#include <QFont>
#include <QString>

// DejaVu Sans Mono (installed with the program) at `pixelSize`, or the system's fixed-pitch font
// where that family is missing.
QFont monospaceFont(int pixelSize);

// The monospaced font at the largest pixel size (at most `maxPixelSize`) at which `sample` fits in
// `width` pixels.
QFont monospaceFontFitting(const QString &sample, int width, int maxPixelSize);
