#pragma once
// Association of ".krv" program files with the program: the classes-root registry values, and
// their real effect on this desktop through XDG (a shared-mime-info package and a desktop entry
// under $XDG_DATA_HOME, refreshed with update-mime-database / update-desktop-database when present).

#include <QString>

// Writes every value and file again each time; never fails towards the caller.
void registerProgramFileType(const QString &executablePath);
