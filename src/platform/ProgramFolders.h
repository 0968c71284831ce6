#pragma once
// Where the program finds the files it reads (language files, the help manual): beside the
// executable when run from its build folder, under <prefix>/share/korvalen once installed.

#include <QString>

// The folder of the installed data for an executable in `executableFolder` (its
// ../share/korvalen); empty when there is none, as for a program run from its build folder.
QString installedDataFolder(const QString &executableFolder);

// The installed data folder when there is one, else `executableFolder` itself.
QString dataFolder(const QString &executableFolder);

// The desktop entry that installing puts beside the installed data, for the executable at
// `executablePath`; empty when the program was not installed with one.
QString installedDesktopEntry(const QString &executablePath);

// The manual's contents page in a language folder ("es", "en") under `dataFolder`.
QString helpIndexPath(const QString &dataFolder, const QString &languageFolder);
