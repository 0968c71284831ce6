#pragma once
// What a screen's pixel ratio is made of. Qt folds two things into it: the screen's own font
// resolution (large fonts, which outgrow a layout drawn in pixels) and the whole-window scale a
// user asks for (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), which grows the layout with the fonts.

#include <QByteArray>
#include <QString>

class QScreen;

// The whole-window scale requested for the screen named `name`, at `index` among the screens,
// by the two variables' texts: 1 where neither asks for one.
double requestedScale(const QByteArray &scaleFactor, const QByteArray &screenFactors, const QString &name, int index);
// The same, by this process's environment.
double requestedScale(const QScreen &screen);

// The screen's font resolution in dots per inch, without the requested whole-window scale.
int fontDpi(const QScreen &screen);
// The screen's width in its own pixels, whatever the scale.
int devicePixelWidth(const QScreen &screen);
