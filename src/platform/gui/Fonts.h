#pragma once
// The monospaced font of the grids and register fields, where digits and mnemonics must line up.
//
// The windows are laid out for the faces the set-up installs (DejaVu Sans, Sans Condensed and
// Sans Mono, Nimbus Sans Narrow and Nimbus Mono PS). Where they ask for a family by a generic or
// a Windows name ("Sans Serif", Qt's default; "Monospace"; "Courier New"), the installed face
// stands for it as the application starts, before fontconfig's choice, which prefers whatever
// else a desktop has (Noto Sans, Liberation Mono) and would change every window's measure.

#include <QFont>
#include <QString>

// DejaVu Sans Mono (installed with the program) at `pixelSize`, or the system's fixed-pitch font
// where that family is missing.
QFont monospaceFont(int pixelSize);

// The monospaced font at the largest pixel size (at most `maxPixelSize`) at which `sample` fits in
// `width` pixels.
QFont monospaceFontFitting(const QString &sample, int width, int maxPixelSize);
