#pragma once
// What a message box says for an error: the settings store's own errors in the program's
// language, any other error in its own words.

#include "platform/UserFile.h"

#include <QString>
#include <exception>

class LanguageTexts;
struct SetAsideStore;

namespace lang {

// In `texts` when given, else in the program's language file.
QString errorText(const std::exception &error, const LanguageTexts *texts = nullptr);

// Why a file the person named could not be read, in the program's language; and as the windows
// that speak only Spanish say it.
QString fileFault(userfile::Fault fault);
QString fileFaultInSpanish(userfile::Fault fault);

// The notice that an unreadable settings file was kept under another name.
QString setAsideTitle();
QString setAsideText(const SetAsideStore &store);

} // namespace lang
