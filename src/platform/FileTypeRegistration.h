#pragma once
// Association of ".krv" program files with the program: the classes-root registry values, and
// their real effect on this desktop through XDG (a shared-mime-info package and a desktop entry
// under $XDG_DATA_HOME, refreshed with update-mime-database / update-desktop-database when present).
// An installed program's own desktop entry takes the place of the one under $XDG_DATA_HOME.

#include <QString>

// Writes every value and file again each time; never fails towards the caller. A place that
// cannot be written is skipped; the refresh tools' failures are ignored.
void registerProgramFileType(const QString &executablePath);

// The MIME type that the desktop files give to ".krv" files.
inline constexpr char ProgramMimeType[] = "application/x-korvalen-program";

// `path` as one argument of a desktop entry's Exec key, escaped so that blanks, quotes, "$",
// "%" and backslashes reach the program as they are.
QString desktopExecArgument(const QString &path);
