#pragma once
// Qt's own texts (standard buttons, file dialogs, the texts of edit menus) in the program's
// language, from the translation catalogues that come with Qt.

#include "lang/LanguageChoice.h"

#include <QString>

namespace lang {

// Replaces the catalogue installed for the previous language: Qt's Spanish or English one for
// those languages; none for another, whose file gives no name Qt would know. Where Qt's
// catalogue is missing Qt speaks its own English.
void installQtTranslations(Language language);

// The folder of Qt's catalogues.
QString qtTranslationsFolder();

} // namespace lang
