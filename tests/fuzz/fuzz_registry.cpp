// The settings store's file as a person may have edited it: read, queried as the program
// queries it, and written back; what the store writes must read back to the same store.

#include "FuzzSupport.h"

#include "platform/Registry.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void useStore(const QString &path)
{
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(path));
}

void query(RegRoot root, const QString &key)
{
    Registry reg(root);
    if (!reg.openKey(key, false))
        return;
    for (const char *name : {"", "sDecimal", "Idioma", "Color Lectura"}) {
        const QString n = QString::fromLatin1(name);
        reg.valueExists(n);
        try {
            reg.readString(n);
        } catch (const RegistryError &) {
        }
        try {
            reg.readBool(n);
        } catch (const RegistryError &) {
        }
    }
}

// Stores one value; the store then writes its whole copy. Returns the file's bytes, or empty
// when the write was refused.
QByteArray storeOneValue()
{
    Registry reg(RegRoot::CurrentUser);
    try {
        if (!reg.openKey(QStringLiteral("Fuzz\\Written"), true))
            return {};
        reg.writeString(QStringLiteral("Value"), QStringLiteral("v"));
    } catch (const RegistryError &) {
        return {};
    }
    return fileBytes(Registry::storePath());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTemporaryDir &dir = fuzz::setUp();
    // Two names in turn: a new name makes the store read its file again.
    const QString input = dir.filePath(QStringLiteral("input.ini"));
    const QString copy = dir.filePath(QStringLiteral("copy.ini"));
    QFile::remove(input);
    {
        QFile file(input);
        fuzz::expect(file.open(QIODevice::WriteOnly), "the input file opens");
        fuzz::expect(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                     "the input file is written");
    }
    useStore(input);

    query(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena"));
    query(RegRoot::CurrentUser, QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena\\Opciones"));
    query(RegRoot::CurrentUser, QStringLiteral("Control Panel\\International"));
    query(RegRoot::ClassesRoot, QStringLiteral(".krv"));
    query(RegRoot::CurrentUser, QStringLiteral("SOFTWARE"));
    // An input with nothing readable is renamed aside; the next input must not find it there.
    if (const std::optional<SetAsideStore> setAside = Registry::takeSetAside()) {
        fuzz::expect(fileBytes(setAside->keptAs) == QByteArray(reinterpret_cast<const char *>(data), qint64(size)),
                     "the unreadable file is kept whole");
        QFile::remove(setAside->keptAs);
    }

    const QByteArray first = storeOneValue();
    if (!first.isEmpty()) {
        QFile::remove(copy);
        {
            QFile file(copy);
            fuzz::expect(file.open(QIODevice::WriteOnly) && file.write(first) == first.size(), "the copy is written");
        }
        useStore(copy);
        fuzz::expect(storeOneValue() == first, "the store reads back what it wrote");
    }
    useStore(copy);
    return 0;
}
