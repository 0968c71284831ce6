#pragma once
// The language the user chose, the file it names, where that file is looked for, and where the
// choice is kept: the registry value "Idioma" under the options key.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class LanguageTexts;

namespace lang {

// The numbers are the values stored.
enum class Language { Spanish = 1, English = 2, Other = 3 };

QString fileName(Language language);
// The language a stored value names; none for any other value.
std::optional<Language> languageOf(int32_t stored);
// With no choice stored: Spanish when the system's language is, English otherwise.
Language systemLanguage();

// The stored value; none when there is none, when it is no integer, or when the options key is
// not there (a store that cannot be read among them). Creates nothing.
std::optional<int32_t> storedChoice();
// Throws RegistryError when it cannot be stored.
void storeChoice(Language language);

// The stored choice, for use before any language is applied: Spanish when none is stored; none
// when the value names no language or cannot be read. Creates nothing.
std::optional<Language> storedLanguage();
// The file storedLanguage() names; empty when it names none.
QString storedChoiceFile();

// Where a language file is looked for, in this order: beside the executable in
// `executableFolder`, in the user's data folder (where a user can write a language of his own,
// since an installed program's folder is read-only), in the installed data folder.
QStringList languageFolders(const QString &executableFolder);
// The user's data folder: "korvalen" in the user's generic data location.
QString userDataFolder();

// The first readable file `fileName` in `folders` (one without entries when there is none).
std::unique_ptr<LanguageTexts> readLanguageFile(const QStringList &folders, const QString &fileName);
// Makes that file the program's language file.
void loadLanguageFile(const QStringList &folders, const QString &fileName);

} // namespace lang
