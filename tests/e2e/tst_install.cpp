// Installing into a prefix: every file in its usual place, the installed runner runs an example
// program, the installed program would find its data, and the desktop entry is valid.

#include "RunnerProcess.h"

#include "platform/ProgramFolders.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

// Every slot checks the tree that initTestCase installs into prefix_, so if the install fails
// there, the other checks have no files to find.
class TestInstall : public QObject {
    Q_OBJECT

private:
    // Temporary install prefix, deleted with the test object; installed() joins prefix-relative
    // names onto its path.
    QTemporaryDir prefix_;
    // Settings folder of this test, handed to RunnerProcess so that running the installed runner
    // leaves the user's own settings alone.
    QTemporaryDir settings_;

    QString installed(const QString &name) const { return prefix_.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix_.isValid() && settings_.isValid());
        RunnerProcess::useOwnSettings(settings_);
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        // Runs cmake --install on the build folder with the prefix redirected to the temporary
        // one; merged channels put everything cmake printed into the failure message below.
        install.start(QStringLiteral(KORVALEN_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(KORVALEN_BUILD_DIR), QStringLiteral("--prefix"),
                       prefix_.path()});
        // Waits up to 120000 ms, two minutes, before the install is taken as hung.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
    }

    void filesInTheirPlaces_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"bin/korvalen", "bin/korvalen-run", "share/korvalen/help/es/index.html",
                                 "share/korvalen/help/en/index.html", "share/korvalen/help/es/instructions.html",
                                 "share/korvalen/help/en/instructions.html", "share/korvalen/help/style.css",
                                 "share/applications/korvalen.desktop", "share/mime/packages/korvalen.xml",
                                 "share/icons/hicolor/128x128/apps/korvalen.png"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void filesInTheirPlaces()
    {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(installed(file)));
        // Repeated for every row: a .in file beside the instructions page must stay out of the
        // installed tree.
        QVERIFY(!QFileInfo::exists(installed(QStringLiteral("share/korvalen/help/es/instructions.html.in"))));
    }

    void programsAreExecutable()
    {
        for (const QString &program : {QStringLiteral("bin/korvalen"), QStringLiteral("bin/korvalen-run")})
            QVERIFY2(QFileInfo(installed(program)).isExecutable(), qPrintable(program));
    }

    void installedRunnerRunsAnExample()
    {
        // Runs the runner by its installed path, not the build's, so a layout the installed binary
        // cannot run from fails here.
        const RunnerResult r = RunnerProcess::runAt(installed(QStringLiteral("bin/korvalen-run")),
                                                    {RunnerProcess::example(QStringLiteral("hola-mundo.asm"))});
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.monitor().contains(QStringLiteral("\"Hola mundo\"")), qPrintable(r.out.join(u'\n')));
    }

    void installedProgramFindsItsData()
    {
        const QString bin = installed(QStringLiteral("bin"));
        // dataFolder derives the data folder from the binary folder; for the installed bin it must
        // land on the prefix's share folder, and that folder must hold the English help index.
        QCOMPARE(dataFolder(bin), installed(QStringLiteral("share/korvalen")));
        QVERIFY(QFileInfo(helpIndexPath(dataFolder(bin), QStringLiteral("en"))).isFile());
        QCOMPARE(installedDesktopEntry(installed(QStringLiteral("bin/korvalen"))),
                 installed(QStringLiteral("share/applications/korvalen.desktop")));
    }

    void desktopEntryIsValid()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // Without the validator the check is skipped rather than failed.
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {installed(QStringLiteral("share/applications/korvalen.desktop"))});
        QVERIFY(validate.waitForFinished(30000));
        const QByteArray said = validate.readAll();
        // A zero status alone would let hints through, so the printed output is checked as well.
        QCOMPARE(validate.exitCode(), 0);
        QVERIFY2(said.trimmed().isEmpty(), said.constData()); // no hints or warnings either
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
