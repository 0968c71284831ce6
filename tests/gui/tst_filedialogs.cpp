// The real file dialogs of the main window and the editor on the offscreen platform, answered
// as a person would: the question before a save replaces a file, and the folder each dialog
// starts in.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/AcercaDe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

namespace {

// What the person met in one dialog.
struct Visit {
    bool shown = false;
    QString folder;   // where the dialog started
    QString question; // the question before replacing a file; empty when none was asked
};

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
    GuiRig rig;
    Visit visit_;
    QPointer<QTimer> poll_;

    TProcesad *start()
    {
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        AboutBox = new TAboutBox(w);
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        return w;
    }
    QString folder(const QString &name) const
    {
        const QString path = rig.path(name);
        QDir().mkpath(path);
        return path;
    }
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The next file dialog chooses `file`, or is cancelled when it is empty. A question before
    // replacing a file is answered No, which leaves the dialog open; it is then cancelled.
    void chooseInNextDialog(const QString &file)
    {
        visit_ = {};
        delete poll_;
        poll_ = new QTimer(this);
        connect(poll_, &QTimer::timeout, this, [this, file] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll_->stop();
            visit_.shown = true;
            visit_.folder = dialog->directory().absolutePath();
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed whole into the name field. Typing there deselects the proposed file only with
            // the focus in the field, which an inactive offscreen window never gets.
            auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(list && name);
            list->selectionModel()->clearSelection();
            name->setText(file);
            QTimer boxWatch;
            connect(&boxWatch, &QTimer::timeout, this, [this] {
                if (QMessageBox *box = openMessageBox()) {
                    visit_.question = box->text();
                    box->button(QMessageBox::No)->click();
                }
            });
            boxWatch.start(10);
            QMetaObject::invokeMethod(dialog, "accept");
            boxWatch.stop();
            if (dialog->isVisible())
                dialog->reject();
        });
        poll_->start(10);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
    }
    void init() { rig.clearRecords(); }
    void cleanup()
    {
        delete poll_;
        rig.closeAll();
    }

    void replacingAnotherFileAsks_data();
    void replacingAnotherFileAsks();
    void dialogsStartWhereTheLastOneChose();
};

void TestFileDialogs::replacingAnotherFileAsks_data()
{
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("target"); // "own": the file being saved
    QTest::addColumn<bool>("asked");
    for (bool editor : {true, false}) {
        const QByteArray window = editor ? "editor: " : "main window: ";
        QTest::newRow(window + "another existing file") << editor << "other" << true;
        QTest::newRow(window + "the file being saved") << editor << "own" << false;
        QTest::newRow(window + "a new file") << editor << "new" << false;
    }
}

void TestFileDialogs::replacingAnotherFileAsks()
{
    QFETCH(bool, editor);
    QFETCH(QString, target);
    QFETCH(bool, asked);
    TProcesad *w = start();
    const QString suffix = editor ? QStringLiteral(".asm") : QStringLiteral(".krv");
    const QString dir = folder((editor ? QStringLiteral("editor-") : QStringLiteral("main-")) + target);
    const QString own = dir + QStringLiteral("/own") + suffix;
    const QString chosen = dir + QLatin1Char('/') + target + suffix;
    const QByteArray before("viejo");

    // The file being saved: the one the editor opened, the main window's save target.
    if (editor) {
        QVERIFY(GuiRig::writeFile(own, "#Korvalen 1.4.3.0\r\n   HLT\r\n"));
        chooseInNextDialog(own);
        Editor->BtAbrir->click();
        QCOMPARE(Editor->editor2Panel(3)->text(), own);
        Editor->setTextLines({QStringLiteral("#Korvalen 1.4.3.0"), QStringLiteral("NOP"), QStringLiteral("HLT")});
    } else {
        rig.load(0, {QStringLiteral("99000")});
        chooseInNextDialog(own);
        w->FileSaveAsItem->trigger();
        QVERIFY(visit_.question.isEmpty());
        QVERIFY(QFile::exists(own));
    }
    if (target != QLatin1String("new"))
        QVERIFY(GuiRig::writeFile(chosen, before));

    chooseInNextDialog(chosen);
    if (editor)
        Editor->BtGrabar->click();
    else
        w->FileSaveAsItem->trigger();

    QVERIFY(visit_.shown);
    QCOMPARE(!visit_.question.isEmpty(), asked);
    if (asked) {
        QVERIFY2(visit_.question.contains(QFileInfo(chosen).fileName()), qPrintable(visit_.question));
        QCOMPARE(read(chosen), before);
    } else {
        QVERIFY(read(chosen) != before);
    }
    QVERIFY(rig.boxes.isEmpty());
}

// Open and save, in the main window and in the editor, each start in the folder where the dialog
// before chose its file, whichever window that was; a cancelled dialog moves nothing.
void TestFileDialogs::dialogsStartWhereTheLastOneChose()
{
    TProcesad *w = start();
    const QString programs = folder(QStringLiteral("programas"));
    const QString sources = folder(QStringLiteral("fuentes"));
    const QString program = programs + QStringLiteral("/suma.krv");
    QVERIFY(GuiRig::writeFile(program, "Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\n\n"));

    chooseInNextDialog(program);
    w->FileOpenItem->trigger();
    QVERIFY(visit_.shown);
    QCOMPARE(rig.cell(0), QStringLiteral("99000"));

    chooseInNextDialog(QString());
    Editor->BtAbrir->click();
    QCOMPARE(visit_.folder, programs);

    chooseInNextDialog(sources + QStringLiteral("/suma.asm"));
    Editor->BtGrabar->click();
    QCOMPARE(visit_.folder, programs);
    QVERIFY(QFile::exists(sources + QStringLiteral("/suma.asm")));

    chooseInNextDialog(QString());
    w->FileSaveAsItem->trigger();
    QCOMPARE(visit_.folder, sources);

    chooseInNextDialog(QString());
    w->FileOpenItem->trigger();
    QCOMPARE(visit_.folder, sources);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
