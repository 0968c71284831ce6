/*
 * Checks the file-backed registry: where its store lives, how typed values and keys survive a
 * restart, names and keys matched without case, separate roots, built-in international values, and
 * damaged, foreign or unreadable stores. It also checks that only changes are saved, that the old
 * store is kept when a save fails, and that concurrent writers lose nothing. Each case gets a
 * fresh temporary folder whose registry.ini the KORVALEN_REGISTRY variable points to. restartFrom
 * copies that file and points the variable at the copy, so the next Registry sees only what was
 * saved. Errors come out as RegistryError exceptions that carry a kind, key, name and store path.
 */
#include "platform/Registry.h"
#include "support/StoredKeys.h"
#include "platform/SystemLocale.h"

#include <QFile>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Key paths shared by many cases. International is present, with locale values, even in an empty
// store.
const QString Product = QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena");
const QString International = QStringLiteral("Control Panel\\International");

// Gives the whole file, or empty bytes when the file can't be opened.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points the registry at a copy of the store, so that the next read comes from the file
// alone, as after a restart of the program.
void restartFrom(const QString &store, const QString &copy)
{
    // QFile::copy won't overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(copy);
    QVERIFY(QFile::copy(store, copy));
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(copy));
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storePathFollowsTheEnvironment_data();
    void storePathFollowsTheEnvironment();
    void valuesSurviveARestart_data();
    void valuesSurviveARestart();
    void absentValues();
    void typeMismatch();
    void settingsFallBack_data();
    void settingsFallBack();
    void valueNamesIgnoreCase();
    void keys();
    void rootsAreKeptApart();
    void internationalDefaultsAndOverrides();
    void fileChangedElsewhereIsReadAgain();
    void damagedLinesAreSkipped();
    void deepKeyPath();
    void onlyChangesAreSaved_data();
    void onlyChangesAreSaved();
    void failedSaveKeepsTheOldStore();
    void unwritableFolderKeepsTheOldStore();
    void unreadableStoreIsNeverOverwritten();
    void foreignStoreIsSetAside_data();
    void foreignStoreIsSetAside();
    void errorsNameWhatFailed();
    void concurrentWriters();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }

    // Recreated in each init, so every case starts with an empty store.
    std::unique_ptr<QTemporaryDir> dir_;
    // The path that KORVALEN_REGISTRY points to for the current case.
    QString store_;
};

void TestRegistry::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    store_ = path(QStringLiteral("registry.ini"));
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(store_));
}

void TestRegistry::cleanup()
{
    qunsetenv("KORVALEN_REGISTRY");
    dir_.reset();
}

void TestRegistry::storePathFollowsTheEnvironment_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("expected");

    const QString home = QDir::homePath();
    // The rows show the lookup order. KORVALEN_REGISTRY is used when non-empty. Otherwise the
    // store is XDG_CONFIG_HOME/korvalen/registry.ini when that variable is absolute, else
    // ~/.config/korvalen/registry.ini. An empty variable counts as unset, and a relative one is
    // ignored.
    QTest::newRow("KORVALEN_REGISTRY first") << "/tmp/r.ini" << "/tmp/cfg" << "/tmp/r.ini";
    QTest::newRow("XDG_CONFIG_HOME") << "" << "/tmp/cfg" << "/tmp/cfg/korvalen/registry.ini";
    QTest::newRow("no XDG_CONFIG_HOME") << "" << "" << home + "/.config/korvalen/registry.ini";
    QTest::newRow("relative XDG_CONFIG_HOME ignored") << "" << "cfg" << home + "/.config/korvalen/registry.ini";
}

void TestRegistry::storePathFollowsTheEnvironment()
{
    QFETCH(QString, named);
    QFETCH(QString, configHome);
    QFETCH(QString, expected);

    // XDG_CONFIG_HOME is restored before the comparison, since a failing QCOMPARE returns at once
    // and would skip the restore.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Whether the variable is set is recorded apart from its value, so a set but empty variable is
    // restored as set.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("KORVALEN_REGISTRY", named.toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    const QString actual = Registry::storePath();
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(actual, expected);
}

void TestRegistry::valuesSurviveARestart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");

    // An empty name addresses the key's default value.
    QTest::newRow("default value") << Product << "" << "BRASK" << 0;
    QTest::newRow("name with blanks and dashes") << Product << "-Numero de Ejecuciones-" << "41" << -7;
    QTest::newRow("name with a leading dot") << Product << ".Ultima Ejecucion" << "12/03/2004 10:15:00 p.m." << 1;
    QTest::newRow("accents in key and name") << Product + QString::fromUtf8("\\Configuración") << QString::fromUtf8("Año") << QString::fromUtf8("canción ñ €") << 2;
    // Quotes, brackets, semicolons, equals signs, backslashes, percent signs and # in the key,
    // name and text must all come back unchanged after a restart.
    QTest::newRow("characters of INI syntax") << "a;b\\c=d\\[e]" << "x=y; \"q\" @ [s] \\ # ," << "= ; \" @ [ ] \\ % %25 #" << 3;
    QTest::newRow("line breaks and control characters") << Product << "lines" << "one\ntwo\r\n\tthree\x01" << 4;
    QTest::newRow("blank and empty texts") << Product << "  " << "" << 5;
    // int(0x80000000) is the lowest 32-bit int, -2147483648; the next row uses the highest,
    // 2147483647.
    QTest::newRow("integer extremes") << Product << "Color Lectura" << "x" << int(0x80000000);
    QTest::newRow("integer maximum") << Product << "Color Escritura" << "x" << 0x7FFFFFFF;
}

void TestRegistry::valuesSurviveARestart()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, integer);
    // One name for each value type, so that text, integer and boolean values live side by side in
    // one key.
    const QString textName = name;
    const QString integerName = name + QStringLiteral(" #");
    const QString boolName = name + QStringLiteral(" ?");

    {
        // The writer is destroyed before the first read, so the reads can't depend on its state.
        Registry writer;
        QVERIFY(writer.openKey(key, true));
        writer.writeString(textName, text);
        writer.writeInteger(integerName, integer);
        writer.writeBool(boolName, true);
    }
    auto check = [&] {
        Registry reader;
        QVERIFY(reader.openKey(key, false));
        QCOMPARE(reader.readString(textName), text);
        QCOMPARE(reader.readInteger(integerName), integer);
        QCOMPARE(reader.readBool(boolName), true);
        QVERIFY(reader.valueExists(textName));
    };
    // Checked twice: first in the same process, then from a copy of the file alone.
    check();
    restartFrom(store_, path(QStringLiteral("restarted.ini")));
    check();
}

void TestRegistry::absentValues()
{
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    // An empty name asks for the default value, which a new key doesn't have.
    QVERIFY(!registry.valueExists(QString()));
    QVERIFY(!registry.valueExists(QStringLiteral("Idioma")));
    // Absent text reads as an empty string, while reading an absent integer or boolean throws.
    QCOMPARE(registry.readString(QString()), QString());
    QCOMPARE(registry.readString(QStringLiteral(".Penultima Ejecucion")), QString());
    QVERIFY_THROWS_EXCEPTION(RegistryError, registry.readInteger(QStringLiteral("Idioma")));
    QVERIFY_THROWS_EXCEPTION(RegistryError, registry.readBool(QStringLiteral("Idioma")));

    registry.writeString(QStringLiteral("Idioma"), QStringLiteral("2"));
    QVERIFY(!registry.valueExists(QString())); // a named value is not the default one
}

void TestRegistry::typeMismatch()
{
    Registry registry;
    QVERIFY(registry.openKey(Product + QStringLiteral("\\Opciones"), true));
    registry.writeString(QStringLiteral("Idioma"), QStringLiteral("1"));
    registry.writeInteger(QStringLiteral("Color Lectura"), 0xFFFF00);

    // The text "1" looks like a number but is stored as text, so integer and boolean reads throw.
    // Likewise, an integer is not text.
    QVERIFY_THROWS_EXCEPTION(RegistryError, registry.readInteger(QStringLiteral("Idioma")));
    QVERIFY_THROWS_EXCEPTION(RegistryError, registry.readBool(QStringLiteral("Idioma")));
    QVERIFY_THROWS_EXCEPTION(RegistryError, registry.readString(QStringLiteral("Color Lectura")));

    // Types persist: after a restart the text is still no integer.
    restartFrom(store_, path(QStringLiteral("restarted.ini")));
    Registry restarted;
    QVERIFY(restarted.openKey(Product + QStringLiteral("\\Opciones"), false));
    QVERIFY_THROWS_EXCEPTION(RegistryError, restarted.readInteger(QStringLiteral("Idioma")));
    QVERIFY_THROWS_EXCEPTION(RegistryError, restarted.readString(QStringLiteral("Color Lectura")));

    // A write of the other type replaces the value and its type.
    restarted.writeInteger(QStringLiteral("Idioma"), 3);
    QCOMPARE(restarted.readInteger(QStringLiteral("Idioma")), 3);
    QVERIFY_THROWS_EXCEPTION(RegistryError, restarted.readString(QStringLiteral("Idioma")));
}

void TestRegistry::settingsFallBack_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: absent; a string: text; an int: integer
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("expectedBool");
    QTest::addColumn<bool>("holdsInteger");

    // Read with the fallback 5000 and the range 2..15000; as a boolean with the fallback true.
    QTest::newRow("absent") << QVariant() << 5000 << true << false;
    // Worked cases: 2 and 15000 are inside the range and kept; 1, 15001 and -3 fall outside it and
    // give 5000. Text gives the fallback even when its digits are in range. The boolean read turns
    // any integer except 0 into true, and uses its fallback, true, for text or an absent value.
    QTest::newRow("text") << QVariant(QStringLiteral("300")) << 5000 << true << false;
    QTest::newRow("empty text") << QVariant(QString()) << 5000 << true << false;
    QTest::newRow("lowest") << QVariant(2) << 2 << true << true;
    QTest::newRow("highest") << QVariant(15000) << 15000 << true << true;
    QTest::newRow("below") << QVariant(1) << 5000 << true << true;
    QTest::newRow("above") << QVariant(15001) << 5000 << true << true;
    QTest::newRow("negative") << QVariant(-3) << 5000 << true << true;
    // Zero is outside the range, so the integer read falls back to 5000, but as a boolean it reads
    // false.
    QTest::newRow("zero") << QVariant(0) << 5000 << false << true;
}

void TestRegistry::settingsFallBack()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    QFETCH(bool, expectedBool);
    QFETCH(bool, holdsInteger);
    const QString name = QStringLiteral("Num Lineas en Pantalla");
    Registry registry;
    QVERIFY(registry.openKey(Product + QStringLiteral("\\Opciones"), true));
    // The variant's type picks the write: a string is written as text, any other valid variant as
    // an integer, and an invalid one writes nothing.
    if (stored.typeId() == QMetaType::QString)
        registry.writeString(name, stored.toString());
    else if (stored.isValid())
        registry.writeInteger(name, stored.toInt());

    QCOMPARE(registry.readInteger(name, 5000, 2, 15000), expected);
    QCOMPARE(registry.readBool(name, true), expectedBool);
    // holdsInteger reports the stored type, not whether the value fits the range.
    QCOMPARE(registry.holdsInteger(name), holdsInteger);
    // Without a range every integer is taken.
    if (holdsInteger)
        QCOMPARE(registry.readInteger(name, 5000), stored.toInt());
    // The fallback leaves the stored value as it was.
    QCOMPARE(registry.valueExists(name), stored.isValid());
}

// A second write that differs only in case replaces the value but keeps the spelling first
// written. Case folding covers accented letters too.
void TestRegistry::valueNamesIgnoreCase()
{
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    registry.writeInteger(QStringLiteral("Color Lectura"), 1);
    registry.writeInteger(QStringLiteral("COLOR LECTURA"), 2);
    QCOMPARE(registry.readInteger(QStringLiteral("color lectura")), 2);
    QVERIFY(registry.valueExists(QStringLiteral("cOLOR lECTURA")));
    registry.writeString(QString::fromUtf8("ÚLTIMA"), QStringLiteral("a"));
    QCOMPARE(registry.readString(QString::fromUtf8("última")), QStringLiteral("a"));

    const QByteArray file = contents(store_);
    QVERIFY(file.contains("\"Color Lectura\""));
    QVERIFY(!file.contains("COLOR LECTURA"));
    // "olor" occurs once in the file, so there is one entry, not two.
    QCOMPARE(file.count("olor"), 1);
}

void TestRegistry::keys()
{
    Registry registry;
    QVERIFY(!keyExists(Product));
    QVERIFY(!registry.openKey(Product, false));
    QVERIFY(registry.openKey(Product, true));
    QVERIFY(keyExists(Product));
    // Key paths match without case.
    QVERIFY(keyExists(QStringLiteral("software\\BRASK SOFTWARE")));
    // Leading, trailing and doubled backslashes add no empty parts.
    QVERIFY(keyExists(QStringLiteral("\\Software\\\\Brask Software\\")));
    // A path starts at the root, so the tail of an existing path is not a key. Parents exist once
    // a child does, but a child doesn't exist just because its parent does.
    QVERIFY(!keyExists(QStringLiteral("Brask Software")));
    QVERIFY(!keyExists(Product + QStringLiteral("\\Opciones")));

    // An empty key made with creation is kept across a restart.
    restartFrom(store_, path(QStringLiteral("restarted.ini")));
    Registry restarted;
    QVERIFY(restarted.openKey(QStringLiteral("SOFTWARE\\brask software\\OSTRAVEL DE QUIMBRASENA"), false));
    // The key was opened in other case; closing it and reopening with the stored spelling reaches
    // the same value.
    restarted.writeString(QString(), QStringLiteral("BRASK"));
    restarted.closeKey();
    QVERIFY(restarted.openKey(Product, false));
    QCOMPARE(restarted.readString(QString()), QStringLiteral("BRASK"));

    // A key that may not be created leaves the open key as it was.
    QVERIFY(!restarted.openKey(QStringLiteral("Nada"), false));
    // The failed open left the earlier key open, so its default value still reads.
    QCOMPARE(restarted.readString(QString()), QStringLiteral("BRASK"));
    QVERIFY(!keyExists(QStringLiteral("Nada")));
}

// The same path under ClassesRoot and under CurrentUser names two separate keys, each with its own
// default value.
void TestRegistry::rootsAreKeptApart()
{
    Registry classes(RegRoot::ClassesRoot);
    QVERIFY(classes.openKey(QStringLiteral(".krv"), true));
    classes.writeString(QString(), QStringLiteral("Korvalen"));

    Registry user(RegRoot::CurrentUser);
    // keyExists with no root given doesn't see the class-root key.
    QVERIFY(!keyExists(QStringLiteral(".krv")));
    QVERIFY(user.openKey(QStringLiteral(".krv"), true));
    QCOMPARE(user.readString(QString()), QString());
    user.writeString(QString(), QStringLiteral("other"));

    restartFrom(store_, path(QStringLiteral("restarted.ini")));
    Registry restarted(RegRoot::ClassesRoot);
    QVERIFY(restarted.openKey(QStringLiteral(".krv"), false));
    // The class-root value survives a restart, unaffected by the current-user write to the same
    // path.
    QCOMPARE(restarted.readString(QString()), QStringLiteral("Korvalen"));
}

// The international key supplies values from SystemLocale without any stored value, and only in
// the current-user root. A stored value overrides its own name, while the other names still come
// from the locale.
void TestRegistry::internationalDefaultsAndOverrides()
{
    Registry registry;
    QVERIFY(keyExists(International));
    QVERIFY(registry.openKey(QStringLiteral("control panel\\international"), false));
    QVERIFY(registry.valueExists(QStringLiteral("sCountry")));
    QCOMPARE(registry.readString(QStringLiteral("sDecimal")), SystemLocale::decimalSeparator());
    QCOMPARE(registry.readString(QStringLiteral("SCOUNTRY")), SystemLocale::countryName());
    // Only some names are supplied; sLanguage is not one of them.
    QVERIFY(!registry.valueExists(QStringLiteral("sLanguage")));
    // The supplied values are text, so an integer read throws.
    QVERIFY_THROWS_EXCEPTION(RegistryError, registry.readInteger(QStringLiteral("sDecimal")));

    Registry classes(RegRoot::ClassesRoot);
    QVERIFY(!keyExists(International, RegRoot::ClassesRoot));

    registry.writeString(QStringLiteral("sCountry"), QStringLiteral("Colombia"));
    restartFrom(store_, path(QStringLiteral("restarted.ini")));
    Registry restarted;
    QVERIFY(restarted.openKey(International, false));
    QCOMPARE(restarted.readString(QStringLiteral("sCountry")), QStringLiteral("Colombia"));
    QCOMPARE(restarted.readString(QStringLiteral("sDecimal")), SystemLocale::decimalSeparator());
}

void TestRegistry::fileChangedElsewhereIsReadAgain()
{
    const QString other = path(QStringLiteral("other.ini"));
    // First writes another file elsewhere, so that it can later be moved into place as if another
    // program had saved it.
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(other));
    {
        Registry registry;
        QVERIFY(registry.openKey(Product, true));
        registry.writeString(QStringLiteral("x"), QStringLiteral("from another program"));
    }
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(store_));
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    registry.writeString(QStringLiteral("x"), QStringLiteral("ours"));
    QCOMPARE(registry.readString(QStringLiteral("x")), QStringLiteral("ours"));

    // Removing the store and renaming the other file puts a different file where the store was.
    QVERIFY(QFile::remove(store_));
    QVERIFY(QFile::rename(other, store_));
    // The same Registry object now returns the other file's value.
    QCOMPARE(registry.readString(QStringLiteral("x")), QStringLiteral("from another program"));

    QVERIFY(QFile::remove(store_));
    // With the file deleted, neither the value nor the key remains.
    QVERIFY(!registry.valueExists(QStringLiteral("x")));
    QVERIFY(!keyExists(Product));
}

void TestRegistry::damagedLinesAreSkipped()
{
    // Each line that can't be read is skipped on its own: text before any section, an unknown
    // root, an unknown type, an integer with non-digits, an unclosed quote, an unquoted name, an
    // unclosed section header and invalid UTF-8. The readable lines around them are kept.
    QFile file(store_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("garbage\n\"lost\" = text \"before any key\"\n"
               "[CurrentUser \"A\\B\"]\n"
               "\"ok\" = text \"kept\"\n"
               "\"n\" = integer 12\n"
               "\"bad integer\" = integer 12x\n"
               "\"bad type\" = real 1.5\n"
               "\"unclosed\" = text \"abc\n"
               "no quotes = text \"x\"\n"
               "[Nowhere \"C\"]\n"
               "\"hidden\" = text \"y\"\n"
               "[CurrentUser \"D\"\n"
               "\xff\xfe\n");
    file.close();

    Registry registry;
    QVERIFY(registry.openKey(QStringLiteral("A\\B"), false));
    QCOMPARE(registry.readString(QStringLiteral("ok")), QStringLiteral("kept"));
    QCOMPARE(registry.readInteger(QStringLiteral("n")), 12);
    for (const char *absent : {"bad integer", "bad type", "unclosed", "lost", "hidden"})
        QVERIFY2(!registry.valueExists(QLatin1String(absent)), absent);
    // Values under an unknown root belong to no key, and an unclosed header makes no key.
    QVERIFY(!keyExists(QStringLiteral("C")));
    QVERIFY(!keyExists(QStringLiteral("D")));

    // A write saves the store again, and the readable values survive that save.
    registry.writeString(QStringLiteral("new"), QStringLiteral("v"));
    QCOMPARE(registry.readString(QStringLiteral("ok")), QStringLiteral("kept"));
}

// A hand-edited store with one key 32,000 parts deep: reading it must not build every leading
// part of the path whole (gigabytes and seconds at each start), and its keys behave as any other.
void TestRegistry::deepKeyPath()
{
    // 32,000 parts: K followed by 31,999 parts of \k, each one letter long.
    QString deep = QStringLiteral("K");
    for (int i = 1; i < 32000; ++i)
        deep += QStringLiteral("\\k");
    QFile file(store_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[CurrentUser \"" + Product.toUtf8() + "\"]\n\"Idioma\" = integer 2\n"
               "[CurrentUser \"" + deep.toUtf8() + "\"]\n\"x\" = text \"y\"\n");
    file.close();

    Registry registry;
    QVERIFY(registry.openKey(Product, false));
    QCOMPARE(registry.readInteger(QStringLiteral("Idioma")), 2);
    // Lower case reaches the key written with K, since key parts match without case.
    QVERIFY(registry.openKey(deep.toLower(), false));
    QCOMPARE(registry.readString(QStringLiteral("x")), QStringLiteral("y"));
    // deep.left(32000) is K plus 15,999 \k parts and a trailing backslash. The trailing backslash
    // is ignored, so this names an existing parent key.
    QVERIFY(keyExists(deep.left(32000)));
    // One part deeper than the deep key doesn't exist.
    QVERIFY(!keyExists(deep + QStringLiteral("\\k")));

    // A new key below a part of the deep one takes that part's case as first written.
    QVERIFY(registry.openKey(QStringLiteral("k\\K\\nuevo"), true));
    registry.writeString(QStringLiteral("z"), QStringLiteral("w"));
    const QByteArray saved = contents(store_);
    // The new key is saved as K\k\nuevo, taking the stored parts' case even though it was opened
    // as k\K.
    QVERIFY(saved.contains("[CurrentUser \"K\\k\\nuevo\"]\n\"z\" = text \"w\"\n"));
    // The deep key is written back whole, beside the new one.
    QVERIFY(saved.contains("[CurrentUser \"" + deep.toUtf8() + "\"]\n\"x\" = text \"y\"\n"));
}

void TestRegistry::onlyChangesAreSaved_data()
{
    // Each row is a write applied to a key that holds Texto="uno" and Numero=1, together with
    // whether it must replace the file.
    QTest::addColumn<std::function<void(Registry &)>>("write");
    QTest::addColumn<bool>("saved");
    using Write = std::function<void(Registry &)>;
    // Writes that count as unchanged: the same value, the same value under a name in other case,
    // and boolean true over integer 1.
    QTest::newRow("the same text") << Write([](Registry &r) { r.writeString(QStringLiteral("Texto"), QStringLiteral("uno")); }) << false;
    QTest::newRow("the same text, name in other case")
        << Write([](Registry &r) { r.writeString(QStringLiteral("TEXTO"), QStringLiteral("uno")); }) << false;
    QTest::newRow("the same integer") << Write([](Registry &r) { r.writeInteger(QStringLiteral("Numero"), 1); }) << false;
    QTest::newRow("the same boolean") << Write([](Registry &r) { r.writeBool(QStringLiteral("Numero"), true); }) << false;
    // Writes that count as changes: text differing only in case, another integer, the same digits
    // as text, and a new empty value.
    QTest::newRow("text in other case") << Write([](Registry &r) { r.writeString(QStringLiteral("Texto"), QStringLiteral("UNO")); }) << true;
    QTest::newRow("another integer") << Write([](Registry &r) { r.writeInteger(QStringLiteral("Numero"), 2); }) << true;
    QTest::newRow("the same digits as a text") << Write([](Registry &r) { r.writeString(QStringLiteral("Numero"), QStringLiteral("1")); }) << true;
    QTest::newRow("an empty text where none was") << Write([](Registry &r) { r.writeString(QStringLiteral("Nuevo"), QString()); }) << true;
}

// The settings write back what they read at every start and every show of a window: a write
// that changes nothing must not rewrite and sync the file.
void TestRegistry::onlyChangesAreSaved()
{
    QFETCH(std::function<void(Registry &)>, write);
    QFETCH(bool, saved);
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    registry.writeString(QStringLiteral("Texto"), QStringLiteral("uno"));
    registry.writeInteger(QStringLiteral("Numero"), 1);
    const QByteArray before = contents(store_);
    // A save replaces the file whole: a new file is a save.
    auto inode = [this] {
        struct stat st {};
        // Gives 0 when stat fails, so a missing file also differs from the first inode.
        return ::stat(QFile::encodeName(store_).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t first = inode();
    write(registry);
    QCOMPARE(inode() != first, saved);
    if (!saved)
        QCOMPARE(contents(store_), before);
}

void TestRegistry::failedSaveKeepsTheOldStore()
{
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    registry.writeString(QStringLiteral("-Numero de Ejecuciones-"), QStringLiteral("5"));
    const QByteArray before = contents(store_);
    QVERIFY(!before.isEmpty());

    // A file-size limit makes the new store fail half-way through its writing.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, passing the size limit makes the write fail with an error instead of
    // ending the process. The old limit is saved so it can be restored.
    rlimit oldLimit {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit limit = oldLimit;
    // Room for the old store plus 64 bytes, which is less than the 4096-character value needs, so
    // the new file is cut short.
    limit.rlim_cur = rlim_t(before.size() + 64);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool threw = false;
    try {
        registry.writeString(QStringLiteral("big"), QString(4096, u'x'));
    } catch (const RegistryError &) {
        threw = true;
    }
    // The limit and the signal handler are restored before any check, since a failing check
    // returns at once.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(threw);
    // The old file is unchanged, the new value isn't kept in memory either, and no partial or
    // temporary file is left in the folder.
    QCOMPARE(contents(store_), before);
    QVERIFY(!registry.valueExists(QStringLiteral("big")));
    QCOMPARE(registry.readString(QStringLiteral("-Numero de Ejecuciones-")), QStringLiteral("5"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("registry.ini")});
}

void TestRegistry::unwritableFolderKeepsTheOldStore()
{
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString locked = folder + QStringLiteral("/registry.ini");
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(locked));
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    registry.writeString(QString(), QStringLiteral("BRASK"));
    const QByteArray before = contents(locked);

    // Makes the folder read-only. The probe shows whether the current user is bound by that, which
    // root is not.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const bool enforced = !QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
    if (enforced) {
        QVERIFY_THROWS_EXCEPTION(RegistryError, registry.writeString(QString(), QStringLiteral("other")));
        // Creating a key that can't be saved returns false rather than throwing.
        QVERIFY(!registry.openKey(Product + QStringLiteral("\\Opciones"), true));
        QCOMPARE(registry.readString(QString()), QStringLiteral("BRASK"));
    }
    // Permissions are restored before QSKIP and the later checks, so the temporary folder can
    // still be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!enforced)
        QSKIP("Folder permissions are not enforced for this user (root)");
    QCOMPARE(contents(locked), before);
    QVERIFY(!keyExists(Product + QStringLiteral("\\Opciones")));
}

void TestRegistry::unreadableStoreIsNeverOverwritten()
{
    // A folder where the store should be: it exists but cannot be read as a store.
    QVERIFY(QDir().mkpath(store_));
    Registry registry;
    QVERIFY(!keyExists(Product));
    // Opening with create returns false, a write throws, and the folder is left where it was.
    QVERIFY(!registry.openKey(Product, true));
    QVERIFY_THROWS_EXCEPTION(RegistryError, registry.writeString(QString(), QStringLiteral("BRASK")));
    QVERIFY(QFileInfo(store_).isDir());
    // storeUnreadable reports this state.
    QVERIFY(Registry::storeUnreadable());
    // One fault, however many readers meet it: only the first is worth telling.
    for (const bool worth : {true, false}) {
        try {
            // openOrCreate throws where openKey returns false.
            registry.openOrCreate(Product);
            QFAIL("a key was created in a folder");
        } catch (const RegistryError &error) {
            QCOMPARE(error.kind(), RegistryError::Kind::StoreUnreadable);
            QCOMPARE(Registry::worthTelling(error), worth);
        }
    }
}

void TestRegistry::foreignStoreIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("setAside");
    // Random bytes from a fixed seed, so every run sees the same content.
    QByteArray noise(100 * 1024, '\0');
    QRandomGenerator generator(31);
    for (char &c : noise)
        c = char(generator.bounded(256));
    QTest::newRow("100 KB of random bytes") << noise << true;
    QTest::newRow("zeros, as a crash may leave a file") << QByteArray(4096, '\0') << true;
    // Another program's INI file has sections, but none in this store's form, so nothing in it can
    // be read.
    QTest::newRow("another program's settings") << QByteArray("[General]\nwidth=3\n") << true;
    // An empty file, or one with only comments and blank lines, is an empty store, not a foreign
    // one.
    QTest::newRow("an empty file") << QByteArray() << false;
    QTest::newRow("only comments and blanks") << QByteArray("; Korvalen registry.\n\n   \n") << false;
    // Partly damaged: what can be read is kept, as before.
    QTest::newRow("one key among damaged lines")
        << QByteArray("garbage\n[CurrentUser \"A\"]\n\"x\" = text \"y\"\n\xff\xfe\n") << false;
}

// Nothing in the file can be read: it is kept whole under another name, the store starts empty
// and says so once, and the next write makes a new file where it was.
void TestRegistry::foreignStoreIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, setAside);
    // This name already holds "older", so a new set-aside copy must go elsewhere.
    const QString kept = store_ + QStringLiteral(".unreadable");
    // An earlier file kept aside is never replaced.
    QVERIFY(writeFile(kept, "older"));
    QVERIFY(writeFile(store_, bytes));

    // takeSetAside reports a set-aside once; a second call gives nothing.
    const std::optional<SetAsideStore> told = Registry::takeSetAside();
    QCOMPARE(told.has_value(), setAside);
    QVERIFY(!Registry::takeSetAside());
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    // After a set-aside, a write makes a new store at the old path.
    registry.writeString(QStringLiteral("Nuevo"), QStringLiteral("sí"));
    QCOMPARE(contents(kept), QByteArray("older"));
    if (!setAside) {
        QVERIFY(!QFile::exists(kept + QStringLiteral(".2")));
        return;
    }
    QCOMPARE(told->path, store_);
    // The next free name after the existing .unreadable file is .unreadable.2.
    QCOMPARE(told->keptAs, kept + QStringLiteral(".2"));
    QCOMPARE(contents(told->keptAs), bytes);
    // The new store starts empty.
    QVERIFY(!keyExists(QStringLiteral("A")));
    restartFrom(store_, path(QStringLiteral("restarted.ini")));
    Registry restarted;
    QVERIFY(restarted.openKey(Product, false));
    QCOMPARE(restarted.readString(QStringLiteral("Nuevo")), QStringLiteral("sí"));
    // After the restart the new store reads cleanly, so nothing is set aside again.
    QVERIFY(!Registry::takeSetAside());
}

// What the program's own message is made of.
void TestRegistry::errorsNameWhatFailed()
{
    Registry registry;
    QVERIFY(registry.openKey(Product, true));
    // The default value is stored as an integer, so reading it as text fails with NotText and an
    // empty name.
    registry.writeInteger(QString(), 5);
    registry.writeString(QStringLiteral("Texto"), QStringLiteral("x"));
    try {
        registry.readString(QString());
        QFAIL("no error");
    } catch (const RegistryError &error) {
        QCOMPARE(error.kind(), RegistryError::Kind::NotText);
        // The error carries the key as given to openKey and the store as the file's path.
        QCOMPARE(error.key(), Product);
        QCOMPARE(error.name(), QString());
        QCOMPARE(error.store(), store_);
    }
    try {
        registry.readInteger(QStringLiteral("Texto"));
        QFAIL("no error");
    } catch (const RegistryError &error) {
        QCOMPARE(error.kind(), RegistryError::Kind::NotInteger);
        QCOMPARE(error.name(), QStringLiteral("Texto"));
    }
}

void TestRegistry::concurrentWriters()
{
    // Four threads each write 25 integers, t*1000+i, to their own key, and all 100 values must
    // reach the saved file. For example, thread 2 writes 2000 to 2024.
    const int threads = 4;
    const int writes = 25;
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        // Each thread builds its own Registry; only the store file is shared.
        workers.append(QThread::create([t, writes] {
            Registry registry;
            registry.openKey(QStringLiteral("Hilo\\%1").arg(t), true);
            for (int i = 0; i < writes; ++i)
                registry.writeInteger(QString::number(i), t * 1000 + i);
        }));
        workers.last()->start();
    }
    for (QThread *worker : std::as_const(workers)) {
        // Waits up to 60 s for each thread, which must be finished before it is deleted.
        QVERIFY(worker->wait(60000));
        delete worker;
    }

    // Reads from a copy, so only what reached the file counts.
    restartFrom(store_, path(QStringLiteral("restarted.ini")));
    Registry registry;
    for (int t = 0; t < threads; ++t) {
        QVERIFY(registry.openKey(QStringLiteral("Hilo\\%1").arg(t), false));
        for (int i = 0; i < writes; ++i)
            QCOMPARE(registry.readInteger(QString::number(i)), t * 1000 + i);
    }
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
