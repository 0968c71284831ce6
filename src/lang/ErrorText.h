#pragma once
// What a message box says for an error: the settings store's own errors in the program's
// language, any other error in its own words.

#include <QString>
#include <exception>

class LanguageTexts;
struct SetAsideStore;

namespace lang {

// In `texts` when given, else in the program's language file.
QString errorText(const std::exception &error, const LanguageTexts *texts = nullptr);

// The notice that an unreadable settings file was kept under another name.
QString setAsideTitle();
QString setAsideText(const SetAsideStore &store);

} // namespace lang
