// A file's name, a path or a cell's text shows as written in every label, also where it looks like
// markup: no label of any window reads its text as markup.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "editor/gui/AsmFileDialog.h"
#include "editor/gui/EditorInterno.h"
#include "mainwin/Main.h"
#include "mainwin/ProgramFileDialog.h"
#include "mainwin/ToolWindows.h"
#include "platform/gui/ElidedLabel.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/SplashS.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>
#include <functional>

using namespace guirig;

namespace {

// The text as the person reads it: taken as markup where Qt takes it for markup.
QString readAs(const QString &text, Qt::TextFormat format)
{
    // PlainText, or AutoText that Qt's heuristic does not take for rich text, is returned
    // unchanged. Anything else is rendered as HTML and read back as plain text, so "<b>x</b>"
    // under AutoText comes back as "x".
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Reads the label's text under the label's own format, i.e. as the label would draw it.
QString drawn(const QLabel *label)
{
    return readAs(label->text(), label->textFormat());
}

} // namespace

// Both file-dialog hooks answer with chosen_, so each case chooses its path by setting chosen_
// before the command runs.
class TestPlainLabels : public QObject {
    Q_OBJECT

    GuiRig rig;
    QString chosen_;

    // The cases of namesShownAsWritten, passed through the data table as int.
    enum Case { EditorOpened, EditorSaved, ProgramSaved, ProgramOpened, MessagePanel, Registers };

    // Every tool window is made before connectToolWindows() so that there is something for it to
    // connect.
    void openAll()
    {
        rig.freshMainWindowStart();
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        for (const ToolWindow &tool : toolWindows())
            tool.make(ToolContext{*w, w->machine(), w->simulation()});
        w->connectToolWindows();
    }

    // A folder and a file whose names both look like markup.
    QString markupPath(const QString &extension) const
    {
        // The folder "<i>" must exist before a file inside it can be written or saved.
        QDir().mkpath(rig.path(QStringLiteral("<i>")));
        // For "krv", this gives a path ending in "<i>/<b>x.krv".
        return rig.path(QStringLiteral("<i>/<b>x.") + extension);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        // Any message box the test does not expect is answered No.
        rig.defaultAnswer = QMessageBox::No;
        setAsmFileDialogHook([this](const AsmFileDialog &) { return chosen_; });
        setProgramFileDialogHook([this](const ProgramFileDialog &) { return chosen_; });
    }

    void cleanupTestCase()
    {
        setAsmFileDialogHook({});
        setProgramFileDialogHook({});
    }

    void cleanup() { rig.closeAll(); }

    void namesShownAsWritten_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("editor's file panel, a source opened") << int(EditorOpened);
        QTest::newRow("editor's file panel, a source saved") << int(EditorSaved);
        QTest::newRow("statistics' program name, a program saved") << int(ProgramSaved);
        QTest::newRow("statistics' program name, a program opened") << int(ProgramOpened);
        QTest::newRow("main window's message panel, a program opened") << int(MessagePanel);
        QTest::newRow("main window's registers, a cell's text") << int(Registers);
    }

    // Each label that is given a name or a cell's text, given one by the command that gives it.
    void namesShownAsWritten()
    {
        QFETCH(int, which);
        openAll();
        TProcesad *w = rig.window.get();
        QList<QLabel *> labels;
        QString expected;
        switch (Case(which)) {
        case EditorOpened:
            chosen_ = markupPath(QStringLiteral("asm"));
            // The source must exist on disk before the editor's open command reads it.
            QVERIFY(GuiRig::writeFile(chosen_, "HLT\r\n"));
            Editor->BtAbrirClick();
            labels = {Editor->editor2Panel(3)};
            expected = chosen_;
            break;
        case EditorSaved:
            chosen_ = markupPath(QStringLiteral("asm"));
            // Saving goes to chosen_ through the hook; the file's existence shows the save
            // happened.
            Editor->BtGrabarClick();
            QVERIFY(QFile::exists(chosen_));
            labels = {Editor->editor2Panel(3)};
            expected = chosen_;
            break;
        case ProgramSaved:
        case ProgramOpened:
        case MessagePanel:
            rig.load(0, {QStringLiteral("99000")});
            chosen_ = markupPath(QStringLiteral("krv"));
            w->FileSaveAsItem->trigger();
            QVERIFY(QFile::exists(chosen_));
            labels = {Estadis->NombreProg};
            // The statistics window shows the program name without folder or extension, so
            // ".../<i>/<b>x.krv" becomes "<b>x".
            expected = QStringLiteral("<b>x");
            if (Case(which) == ProgramSaved)
                break;
            // FileNew replaces the name with the default, so the later check cannot pass on the
            // name left by the save.
            w->FileNew();
            QTRY_COMPARE(Estadis->NombreProg->text(), QStringLiteral("El Programa en Memoria"));
            w->FileOpen();
            // Waiting for cell 000 to hold the saved HLT shows the open has finished.
            QTRY_COMPARE(rig.cell(0), QStringLiteral("99000"));
            if (Case(which) == MessagePanel) {
                labels = {w->statusPanel(2)};
                expected = rig.status(2);
                // The message panel's text is taken from status 2, which must end with the full
                // path, markup-looking folder included.
                QVERIFY2(expected.endsWith(chosen_), qPrintable(expected));
            }
            break;
        case Registers: {
            // The registers are given markup text directly through the machine, with no file
            // involved.
            expected = QStringLiteral("<b>x</b>");
            Machine::Access m(*rig.machine);
            m->setReg(Machine::MDR, expected);
            m->setReg(Machine::IR, expected);
            labels = {w->MDRvalor, w->IRvalor};
            break;
        }
        }
        for (QLabel *label : std::as_const(labels)) {
            // QTRY_COMPARE first waits for the window to copy the text into the label. drawn()
            // then checks that it is also read as written.
            QTRY_COMPARE(label->text(), expected);
            QCOMPARE(drawn(label), expected);
        }
    }

    // A path too long for the message panel shows whole, as written, in the panel's tooltip.
    void longPathTooltipAsWritten()
    {
        openAll();
        TProcesad *w = rig.window.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // 30 + 200 characters make the path too long for the panel, so the panel must elide it;
        // the ellipsis U+2026 below shows it did.
        const QString message = QStringLiteral("Se ha Abierto el Archivo: ") + QString(30, QLatin1Char('a'))
                                + QStringLiteral("/<i>/") + QString(200, QLatin1Char('b')) + QStringLiteral("/<b>x.krv");
        {
            Machine::Access m(*rig.machine);
            m->setStatus(2, message);
        }
        auto *panel = qobject_cast<ElidedLabel *>(w->statusPanel(2));
        QVERIFY(panel);
        QTRY_COMPARE(panel->text(), message);
        QVERIFY(panel->shownText().contains(QChar(0x2026)));
        // A synthetic tooltip event at a point inside the panel, as a hover would send.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(panel, &help);
        QTRY_VERIFY(!QToolTip::text().isEmpty());
        // The tooltip is read under AutoText, as QToolTip decides its own format, and must come
        // back as the whole message.
        QCOMPARE(readAs(QToolTip::text(), Qt::AutoText), message);
        QToolTip::hideText();
    }

    // Every label of every window, so that one made later cannot read a text as markup either.
    void everyLabelPlain()
    {
        openAll();
        // openAll() does not make the splash screen, so it is made here to be checked with the
        // rest.
        SplashScreen = new TSplashScreen;
        QStringList faults;
        const QList<QWidget *> windows = {Procesad, AboutBox, ConvBases, ModificaMem, Configuracion, Estadis,
                                          DispES,   Vigilar,  Editor,    Switch,      SplashScreen};
        for (QWidget *window : windows) {
            QVERIFY(window);
            // A dialog of Qt's own that a window holds (the colour dialog) shows only Qt's texts.
            for (const QLabel *label : window->findChildren<QLabel *>())
                if (label->window() == window && label->textFormat() != Qt::PlainText)
                    faults << window->objectName() + QLatin1Char('/') + label->objectName() + QStringLiteral(" \"")
                                  + label->text() + QLatin1Char('"');
        }
        // All faults are gathered first, so one failure lists every label that is not plain text.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPlainLabels)
#include "tst_plainlabels.moc"
