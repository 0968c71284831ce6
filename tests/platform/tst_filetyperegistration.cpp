/*
 * Checks that registering the program's file type writes class-root registry keys, a desktop entry
 * and a MIME package for a given executable path. Each case runs in a fresh temporary folder. init
 * points the registry store and XDG_DATA_HOME into that folder and limits PATH to its bin
 * subfolder; cleanup restores PATH and unsets both variables. So the cases see only what they set
 * up themselves. The cases cover the quoting of the Exec line, a repeat run writing identical
 * bytes, the refresh tools running when found, unwritable places, and an installed program keeping
 * its own desktop entry.
 */
#include "platform/FileTypeRegistration.h"
#include "platform/Registry.h"
#include "support/StoredKeys.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the whole file, or empty bytes when the file can't be opened, so a missing file compares
// as empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the default (unnamed) value of a class-root key without creating the key. A missing key
// returns a marker text, so it can't be mistaken for an empty default.
QString classesRootDefault(const QString &key)
{
    Registry registry(RegRoot::ClassesRoot);
    if (!registry.openKey(key, false))
        return QStringLiteral("<no key>");
    return registry.readString(QString());
}

} // namespace

class TestFileTypeRegistration : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void classesRootValues();
    void desktopFiles_data();
    void desktopFiles();
    void secondRunWritesTheSame();
    void refreshToolsRunWhenPresent();
    void unwritablePlacesAreSkipped();
    void installedProgramKeepsItsOwnDesktopEntry();

private:
    // Paths under the temporary folder. The desktop and MIME files sit below data/, where init
    // points XDG_DATA_HOME.
    QString path(const QString &name) const { return dir_->filePath(name); }
    QString desktopFile() const { return path(QStringLiteral("data/applications/korvalen.desktop")); }
    QString mimeFile() const { return path(QStringLiteral("data/mime/packages/korvalen-krv.xml")); }

    // PATH as it was before any case, because init replaces it every time.
    QByteArray savedPath_;
    // Recreated in each init and removed in cleanup, so no case sees another case's files.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFileTypeRegistration::initTestCase()
{
    // Saved once, before the first init overwrites PATH.
    savedPath_ = qgetenv("PATH");
}

void TestFileTypeRegistration::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(path(QStringLiteral("bin"))));
    // The store path comes from the environment, so each case starts with a new, empty store.
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(path(QStringLiteral("registry.ini"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
    // Only what a case puts there: the results never depend on the refresh tools being installed.
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))));
}

void TestFileTypeRegistration::cleanup()
{
    qputenv("PATH", savedPath_);
    qunsetenv("KORVALEN_REGISTRY");
    qunsetenv("XDG_DATA_HOME");
    dir_.reset();
}

// The Exec command is the path followed by a quoted %1, and DefaultIcon is the path followed by
// ",0".
void TestFileTypeRegistration::classesRootValues()
{
    const QString exe = QStringLiteral("/opt/Mis Programas/Korvalen 1.4/korvalen");
    registerProgramFileType(exe);

    QCOMPARE(classesRootDefault(QStringLiteral(".krv")), QStringLiteral("Korvalen"));
    QCOMPARE(classesRootDefault(QStringLiteral("Korvalen")), QStringLiteral("Korvalen Programa (Asm)"));
    QCOMPARE(classesRootDefault(QStringLiteral("Korvalen\\shell")), QStringLiteral("open"));
    QCOMPARE(classesRootDefault(QStringLiteral("Korvalen\\shell\\open")), QStringLiteral("&Abrir este Programa en el Simulador"));
    QCOMPARE(classesRootDefault(QStringLiteral("Korvalen\\shell\\open\\command")), exe + QStringLiteral(" \"%1\""));
    QCOMPARE(classesRootDefault(QStringLiteral("Korvalen\\DefaultIcon")), exe + QStringLiteral(",0"));
    // keyExists with no root given doesn't find the class-root key, so the registration stays out
    // of that root.
    QVERIFY(!keyExists(QStringLiteral(".krv")));
}

void TestFileTypeRegistration::desktopFiles_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("exec"); // the Exec line as the file must hold it

    QTest::newRow("plain") << "/usr/bin/korvalen" << R"(Exec="/usr/bin/korvalen" %f)";
    QTest::newRow("blanks") << "/opt/Mis Programas/korvalen" << R"(Exec="/opt/Mis Programas/korvalen" %f)";
    QTest::newRow("double quote") << R"(/opt/a"b/korvalen)" << R"(Exec="/opt/a\\"b/korvalen" %f)";
    QTest::newRow("dollar and backtick") << "/opt/$HOME`x`/korvalen" << R"(Exec="/opt/\\$HOME\\`x\\`/korvalen" %f)";
    QTest::newRow("backslash") << R"(/opt/a\b/korvalen)" << R"(Exec="/opt/a\\\\b/korvalen" %f)";
    QTest::newRow("percent") << "/opt/100%f/korvalen" << R"(Exec="/opt/100%%f/korvalen" %f)";
    QTest::newRow("single quote and semicolon") << "/opt/it's;x/korvalen" << R"(Exec="/opt/it's;x/korvalen" %f)";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/home/josé/Programación/korvalen")
                               << QString::fromUtf8(R"(Exec="/home/josé/Programación/korvalen" %f)");
}

void TestFileTypeRegistration::desktopFiles()
{
    QFETCH(QString, exe);
    QFETCH(QString, exec);
    registerProgramFileType(exe);

    // The text is split into lines so that each whole line can be looked up. The first line must
    // be the group header.
    const QStringList desktop = QString::fromUtf8(contents(desktopFile())).split(u'\n');
    QCOMPARE(desktop.value(0), QStringLiteral("[Desktop Entry]"));
    QVERIFY(desktop.contains(QStringLiteral("Type=Application")));
    QVERIFY(desktop.contains(QStringLiteral("Name=Korvalen")));
    QVERIFY(desktop.contains(QStringLiteral("MimeType=application/x-korvalen-program;")));
    // On failure, prints the whole file to show which Exec line was actually written.
    QVERIFY2(desktop.contains(exec), qPrintable(desktop.join(u'\n')));

    const QString mime = QString::fromUtf8(contents(mimeFile()));
    QVERIFY(mime.contains(QStringLiteral("<mime-type type=\"application/x-korvalen-program\">")));
    QVERIFY(mime.contains(QStringLiteral("<comment>Korvalen Programa (Asm)</comment>")));
    QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"*.krv\"/>")));
}

// A repeat with the same path must leave the store, the desktop entry and the MIME file byte for
// byte the same. It must also leave no other file, hidden or not, in the applications folder.
void TestFileTypeRegistration::secondRunWritesTheSame()
{
    const QString exe = QStringLiteral("/opt/Korvalen/korvalen");
    registerProgramFileType(exe);
    const QByteArray store = contents(path(QStringLiteral("registry.ini")));
    const QByteArray desktop = contents(desktopFile());
    const QByteArray mime = contents(mimeFile());
    // All three must be non-empty first, so the later comparisons can't pass on two empty reads.
    QVERIFY(!store.isEmpty() && !desktop.isEmpty() && !mime.isEmpty());

    registerProgramFileType(exe);
    QCOMPARE(contents(path(QStringLiteral("registry.ini"))), store);
    QCOMPARE(contents(desktopFile()), desktop);
    QCOMPARE(contents(mimeFile()), mime);
    QCOMPARE(QDir(path(QStringLiteral("data/applications"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("korvalen.desktop")});
}

void TestFileTypeRegistration::refreshToolsRunWhenPresent()
{
    const QString log = path(QStringLiteral("tools.log"));
    // Writes two shell scripts, named like the refresh tools, into the bin folder that PATH is
    // limited to. Each appends its name and first argument to a log.
    for (const QString &tool : {QStringLiteral("update-mime-database"), QStringLiteral("update-desktop-database")}) {
        QFile script(path(QStringLiteral("bin/") + tool));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"%1 $1\" >> '%2'\n").arg(tool, log).toUtf8());
        script.close();
        // The owner execute bit is needed for the scripts to be run through PATH.
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    registerProgramFileType(QStringLiteral("/usr/bin/korvalen"));

    const QString data = path(QStringLiteral("data"));
    // The MIME database is refreshed first, then the desktop database, each given its own folder
    // under XDG_DATA_HOME.
    QCOMPARE(QString::fromUtf8(contents(log)),
             QStringLiteral("update-mime-database %1/mime\nupdate-desktop-database %1/applications\n").arg(data));
}

void TestFileTypeRegistration::unwritablePlacesAreSkipped()
{
    // Regular files where folders should be: nothing can be made below them, not even by root.
    const QString blocker = path(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // Both the store and the data folder lie below the regular file, so their folders can't be
    // created.
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(blocker + QStringLiteral("/registry.ini")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/data")));

    registerProgramFileType(QStringLiteral("/usr/bin/korvalen")); // returns, throws nothing

    // The blocking file is untouched, and no class-root key was kept.
    QCOMPARE(contents(blocker), QByteArray("x"));
    QVERIFY(!keyExists(QStringLiteral(".krv"), RegRoot::ClassesRoot));
}

// Installed under a prefix with its own entry, a second one in the user's folder would hide it.
void TestFileTypeRegistration::installedProgramKeepsItsOwnDesktopEntry()
{
    // The entry sits in prefix/share/applications, beside prefix/bin where the executable is.
    const QString installed = path(QStringLiteral("prefix/share/applications/korvalen.desktop"));
    QVERIFY(QDir().mkpath(QFileInfo(installed).absolutePath()));
    QFile entry(installed);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.close();
    const QString exe = path(QStringLiteral("prefix/bin/korvalen"));

    registerProgramFileType(exe);

    // No desktop entry is written to the user's folder, but the MIME package and the registry keys
    // still are.
    QVERIFY(!QFileInfo::exists(desktopFile()));
    QVERIFY(!contents(mimeFile()).isEmpty());
    QCOMPARE(classesRootDefault(QStringLiteral("Korvalen\\DefaultIcon")), exe + QStringLiteral(",0"));
}

QTEST_GUILESS_MAIN(TestFileTypeRegistration)
#include "tst_filetyperegistration.moc"
