// Where the program looks for its data: beside the executable in a build folder, under
// ../share/korvalen once installed.

#include "platform/ProgramFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The first folder of each row stands as the executable folder; the others only need to exist.
class TestProgramFolders : public QObject {
    Q_OBJECT
private slots:
    void dataFolder_data()
    {
        QTest::addColumn<QStringList>("folders"); // made under the temporary folder
        QTest::addColumn<QString>("expected");    // relative to it
        QTest::newRow("build folder") << QStringList{QStringLiteral("build/bin")} << "build/bin";
        QTest::newRow("installed")
            << QStringList{QStringLiteral("usr/bin"), QStringLiteral("usr/share/korvalen")} << "usr/share/korvalen";
        // A share folder without the program's own subfolder doesn't count, so the executable
        // folder is used.
        QTest::newRow("share without our folder")
            << QStringList{QStringLiteral("usr/bin"), QStringLiteral("usr/share/other")} << "usr/bin";
    }

    void dataFolder()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &folder : folders)
            QVERIFY(QDir().mkpath(dir.filePath(folder)));
        const QString executableFolder = dir.filePath(folders.first());

        QCOMPARE(::dataFolder(executableFolder), dir.filePath(expected));
        // installedDataFolder is empty exactly when the data folder falls back to the executable
        // folder.
        QCOMPARE(installedDataFolder(executableFolder).isEmpty(), expected == folders.first());
        // The help index is help/<language>/index.html below whichever data folder was chosen.
        QCOMPARE(helpIndexPath(::dataFolder(executableFolder), QStringLiteral("en")),
                 dir.filePath(expected) + QStringLiteral("/help/en/index.html"));
    }

    // The entry is looked up from the executable in bin through
    // ../share/applications/korvalen.desktop. Without that file, the result is an empty string.
    void installedDesktopEntry()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        const QString exe = dir.filePath(QStringLiteral("bin/korvalen"));
        // The folders exist but no entry file does yet, so the result is empty.
        QCOMPARE(::installedDesktopEntry(exe), QString());

        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("share/applications"))));
        QFile entry(dir.filePath(QStringLiteral("share/applications/korvalen.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.close();
        // Once the file exists, the same lookup returns its full path.
        QCOMPARE(::installedDesktopEntry(exe), entry.fileName());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
