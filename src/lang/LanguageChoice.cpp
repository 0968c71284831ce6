/*
 * Maps a language to its file name, reads and writes the choice under the registry's options key,
 * lists the folders searched for a language file and loads it into LanguageFile. storedChoice
 * returns the raw integer and lets errors it meets propagate, while storedLanguage checks the
 * value against the enum, defaults to Spanish when no integer is stored, and turns a RegistryError
 * into no result. Only storeChoice creates the key.
 */
#include "lang/LanguageChoice.h"

#include "lang/LanguageFile.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/ProgramFolders.h"
#include "platform/SystemLocale.h"

#include <QStandardPaths>

namespace lang {

QString fileName(Language language)
{
    switch (language) {
    case Language::Spanish:
        break;
    case Language::English:
        return QStringLiteral("krvl_eng.lng");
    case Language::Other:
        return QStringLiteral("krvl_oth.lng");
    }
    // Spanish, and any value outside the enum, name krvl_esp.lng.
    return QStringLiteral("krvl_esp.lng");
}

std::optional<Language> languageOf(int32_t stored)
{
    // Only 1 to 3 are accepted; for example, 0 or 4 give no language.
    if (stored < int32_t(Language::Spanish) || stored > int32_t(Language::Other))
        return std::nullopt;
    return Language(stored);
}

Language systemLanguage()
{
    // The system gives at most 100 characters of the name.
    const QString name = SystemLocale::languageName().left(100);
    // The checks are plain substring matches, so "Español" matches through "Espa", and any other
    // name gives English.
    return name.contains(QLatin1String("Espa")) || name.contains(QLatin1String("Spanish")) ? Language::Spanish
                                                                                           : Language::English;
}

std::optional<int32_t> storedChoice()
{
    Registry registry;
    // A store that cannot be read holds no choice either: the system's language decides.
    // A value that is no integer counts as none stored.
    if (!registry.openKey(regkey::Options, false) || !registry.holdsInteger(regkey::Language))
        return std::nullopt;
    return registry.readInteger(regkey::Language);
}

void storeChoice(Language language)
{
    Registry registry;
    // Unlike the readers, this creates the options key when it is absent.
    registry.openOrCreate(regkey::Options);
    registry.writeInteger(regkey::Language, int32_t(language));
}

std::optional<Language> storedLanguage()
{
    try {
        Registry registry;
        if (!registry.openKey(regkey::Options, true))
            return std::nullopt;
        // The key is open but the value is no integer or is absent, so Spanish is the default; an
        // integer outside 1 to 3 gives none through languageOf.
        if (!registry.holdsInteger(regkey::Language))
            return Language::Spanish;
        return languageOf(registry.readInteger(regkey::Language));
    } catch (const RegistryError &) {
        // An unreadable store gives no choice here, rather than the Spanish default.
        return std::nullopt;
    }
}

QString storedChoiceFile()
{
    const std::optional<Language> language = storedLanguage();
    return language ? fileName(*language) : QString();
}

QStringList languageFolders(const QString &executableFolder)
{
    // The order is the search order, because loadFirst takes the first readable file.
    QStringList folders = {executableFolder, userDataFolder()};
    const QString installed = installedDataFolder(executableFolder);
    // An empty installed folder is left out of the list.
    if (!installed.isEmpty())
        folders << installed;
    return folders;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/korvalen");
}

std::unique_ptr<LanguageTexts> readLanguageFile(const QStringList &folders, const QString &fileName)
{
    QStringList paths;
    for (const QString &folder : folders)
        paths << folder + QLatin1Char('/') + fileName;
    return LanguageTexts::loadFirst(paths);
}

void loadLanguageFile(const QStringList &folders, const QString &fileName)
{
    // The old texts are freed first; while the new file is read, LanguageFile is null, so langText
    // returns its fallbacks.
    LanguageFile.reset();
    LanguageFile = readLanguageFile(folders, fileName);
}

} // namespace lang
