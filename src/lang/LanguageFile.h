#pragma once
// A language file parsed whole into memory: Windows-1252 text (a UTF-8 byte-order mark skipped), lines stripped of characters up
// to code 32, ";" comment lines, "[section]" headers, "key=value" entries; names compared without
// regard to case; the last section of a name and the last occurrence of a key win.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class LanguageTexts {
public:
    LanguageTexts() = default;
    // A missing or unreadable file gives a file without entries.
    static std::unique_ptr<LanguageTexts> load(const QString &path);
    // The first of `paths` that can be read; without entries when none can.
    static std::unique_ptr<LanguageTexts> loadFirst(const QStringList &paths);
    static std::unique_ptr<LanguageTexts> parse(const QByteArray &bytes);

    // The value of `key` in `section`, or `fallback` when either is missing.
    QString read(const QString &section, const QString &key, const QString &fallback) const;

private:
    QHash<QString, QHash<QString, QString>> sections_; // lower-cased names
};

// The one language file of the program (none until a language is applied).
extern std::unique_ptr<LanguageTexts> LanguageFile;

// Message lookup: the current file's text, or the built-in Spanish `fallback` when no file is
// loaded or the section or key is missing.
QString langText(const QString &section, const QString &key, const QString &fallback);
