// The program editor window on the offscreen platform: its form, typing in the memory-type
// editor, the send to memory with its questions, memory back into the editor, the conversions,
// clearing, and opening and saving source files. People are replaced by scripted answers.

#include "e2e/RunnerProcess.h"
#include "support/Deadline.h"
#include "support/GuiRig.h"
#include "support/OddFiles.h"

#include "app/Forms.h"
#include "editor/EditorModel.h"
#include "editor/gui/EditorGrid.h"
#include "editor/gui/EditorInterno.h"
#include "engine/SimulationSession.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "platform/Cp1252.h"
#include "platform/SystemLocale.h"
#include "windows/AcercaDe.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

namespace {

// Expected first line of the text editor's content: a fresh or cleared editor shows it followed by
// one empty line, and the tests compare whole line lists against it.
const QString Header = QStringLiteral("#Korvalen 1.4.3.0");

} // namespace

// Each test builds its own editor through start(). The hooks set once in initTestCase record every
// message box and every file dialog, init() empties those records before each test, and cleanup()
// closes the windows afterwards, so scripted answers and recorded boxes never carry from one test
// into the next.
class TestEditor : public QObject {
    Q_OBJECT

private:
    // Supplies the machine, the scripted answers (answers, defaultAnswer), the list of boxes shown
    // (boxes) and the status panels. start() and closeAll() bracket each test.
    GuiRig rig;
    // The send button's state while each question was open.
    QList<bool> sendEnabledDuringBox_;
    // Kind and proposed FileName of each file dialog asked for, in order. openAndSaveSourceFiles
    // reads the last entry to see which name Save proposed.
    QList<QPair<AsmFileDialog::Kind, QString>> dialogs_;
    // Paths the dialog hook hands out, one per dialog, front first. When the list is empty the
    // hook returns an empty string, which the editor takes as a cancelled dialog: in
    // openAndSaveSourceFiles the second open after a failure shows no box and changes nothing.
    QStringList chosenFiles_;

    // Builds the main window, then the about box and the editor parented to it. The editor shares
    // the window's machine, simulation and MostrarInst. The editor is stored in the global Editor,
    // which model() and the box hook read.
    TEditor *start()
    {
        // Must come first: the editor is built from w's machine and simulation.
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox(w);
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        return Editor;
    }

    // Reads through the global Editor, so it is only valid after start() in the same test.
    EditorModel &model() const { return Editor->editorModel(); }

    // Loads one cell through the rig, then sets that address's text operand through a
    // Machine::Access that lives only for this call.
    void putMemory(int address, const QString &cell, const QString &text = QString())
    {
        rig.load(address, {cell});
        Machine::Access m(*rig.machine);
        m->setTextOperand(address, text);
    }
    // Counts used cells over the whole memory, 0 to MemorySize - 1. sendWithErrors expects 1 (only
    // the cell put there beforehand). sendWithoutErrors expects 2: one per instruction, with the
    // comment-only line writing nothing.
    int usedMemory()
    {
        Machine::Access m(*rig.machine);
        return m->usedCells(0, Machine::MemorySize - 1);
    }
    // Reads the bytes as Latin-1, one character per byte, so expectations written with fromLatin1
    // compare byte for byte. A file that cannot be opened reads as an empty string, and the
    // comparison then fails in the test rather than here.
    QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // Only forms a path through rig.path; no file is created.
    QString file(const QString &name) const { return rig.path(name); }

private Q_SLOTS:
    // The hooks are installed once for the whole test case and removed in cleanupTestCase.
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        // Fixes the language name the locale code reports, so expected texts do not depend on the
        // host machine.
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Español (Colombia)"));
        // Any question with no scripted answer left is answered No.
        rig.defaultAnswer = QMessageBox::No;
        // Records whether the send button is enabled while each box is open. The Editor check
        // covers boxes raised before start() has built an editor.
        rig.onBox = [this](const MessageRequest &) {
            sendEnabledDuringBox_.append(Editor && Editor->BtEnviarAMem->isEnabled());
        };
        // Records each dialog, then hands out the next chosen file or an empty string.
        setAsmFileDialogHook([this](const AsmFileDialog &dialog) {
            dialogs_.append({dialog.kind(), dialog.FileName});
            return chosenFiles_.isEmpty() ? QString() : chosenFiles_.takeFirst();
        });
    }

    // QtTest runs this before each test function, so every test starts from a fresh store and
    // empty records.
    void init()
    {
        rig.freshStore();
        // Written into the fresh store, so every test starts with the same Idioma setting.
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        rig.clearRecords();
        sendEnabledDuringBox_.clear();
        dialogs_.clear();
        chosenFiles_.clear();
    }

    // Runs after each test function, including failed ones, so no window outlives its test.
    void cleanup() { rig.closeAll(); }

    // Removes the hook, so that no later code calls a lambda capturing this test object.
    void cleanupTestCase() { setAsmFileDialogHook({}); }

    // Checks the grid layout. There are 4096 rows, and column 0 shows the address as three hex
    // digits: row 0x1A shows "01A" and row 4095 shows "FFF". Columns 1 and 2 are hidden, and the
    // current cell starts at row 0, column 3.
    void startsAsDesigned()
    {
        TEditor *e = start();
        QCOMPARE(e->windowTitle(), QStringLiteral("Editor Interno de Korvalen"));
        QCOMPARE(e->GrupoEditorIzq->title(), QStringLiteral("Editor 1 (Tipo Memoria)"));
        QCOMPARE(e->GrupoEditorDer->title(), QStringLiteral("Editor 2 (De Texto)"));
        QAbstractItemModel *grid = e->EdMem->model();
        QCOMPARE(grid->rowCount(), 4096);
        QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Dir"));
        QCOMPARE(grid->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Instrucción parámetro  ;comentario..."));
        QCOMPARE(grid->index(0x1A, 0).data().toString(), QStringLiteral("01A"));
        QCOMPARE(grid->index(4095, 0).data().toString(), QStringLiteral("FFF"));
        QVERIFY(e->EdMem->isColumnHidden(1));
        QVERIFY(e->EdMem->isColumnHidden(2));
        QCOMPARE(e->EdMem->columnWidth(3), 900);
        QCOMPARE(e->EdMem->currentIndex(), grid->index(0, 3));

        // A fresh text editor holds the header line and one empty line.
        QCOMPARE(e->textLines(), (QStringList{Header, QString()}));
        QCOMPARE(e->editor1Panel()->text(), QString());
        QCOMPARE(e->editor2Panel(0)->text(), QStringLiteral("Linea: ?  Col: ?"));
        QCOMPARE(e->editor2Panel(1)->text(), QStringLiteral("INS"));
        QCOMPARE(e->editor2Panel(2)->text(), QStringLiteral("-"));
        QCOMPARE(e->editor2Panel(3)->text(), QString());

        // Separators are listed as "-", so the menu's order and grouping are compared together
        // with its texts.
        QStringList items;
        for (QAction *item : e->PopUpEditor1->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(items, (QStringList{"Limpiar Editor 1", "Convertir a Editor 2", "-",
                                     "Traer Programa desde Memoria Principal a el Editor 1", "-",
                                     "--- Enviar a Memoria ---"}));
    }

    // A window narrower than its design cuts its tool bars short: the commands they have no room
    // for are behind the bar's extension button, which lists them, and chosen there they do what
    // their buttons do ("Programas de Ejemplo" opens the examples).
    void cutToolBarsKeepEveryButton()
    {
        // The window must be shown, so that the tool bars lay out their buttons and hide the ones
        // without room.
        TEditor *e = start();
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        // A command counts as cut when it has no button or its button is hidden. Separators are
        // left out. Commands are identified by their tooltips.
        const auto cutFrom = [](QToolBar *bar) {
            QStringList cut;
            for (QAction *command : bar->actions()) {
                const QWidget *button = bar->widgetForAction(command);
                if (!command->isSeparator() && (!button || !button->isVisible()))
                    cut << command->toolTip();
            }
            return cut;
        };
        e->resize(489, e->height());
        // The bars are laid out again once the window has its new width.
        QTRY_COMPARE(e->width(), 489);
        // Retried because the bars lay out again later. On failure, the message lists the tooltips
        // that were cut.
        QTRY_VERIFY2(cutFrom(e->ToolBar2).contains(QStringLiteral("Programas de Ejemplo")),
                     qPrintable(cutFrom(e->ToolBar2).join(QLatin1Char('|'))));
        // A bar with nothing cut has no extension list to check, so it is skipped.
        for (QToolBar *bar : {e->ToolBar1, e->ToolBar2}) {
            const QStringList cut = cutFrom(bar);
            if (cut.isEmpty())
                continue;
            // Qt gives its tool bar extension button this object name. The test finds the button
            // by it because the bar does not expose the button otherwise.
            auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(more && more->isVisible() && more->isEnabled());
            QStringList listed;
            QAction *examples = nullptr;
            bool closed = false;
            // Looks for the bar's list as soon as it opens, and closes it.
            QTimer look;
            // The timer is started before the click, because the list may open inside click() with
            // its own event loop. Polling every 10 ms finds it as the active popup, records each
            // tooltip, keeps the BtEjem item and closes the list so that click() returns.
            connect(&look, &QTimer::timeout, this, [&] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    for (QAction *item : menu->actions()) {
                        listed << item->toolTip();
                        if (item->objectName() == QLatin1String("BtEjem"))
                            examples = item;
                    }
                    menu->close();
                    closed = true;
                    look.stop();
                }
            });
            look.start(10);
            more->click();
            QTRY_VERIFY(closed);
            // Every cut command must appear in the list; the failure message names the missing one
            // and everything listed.
            for (const QString &command : std::as_const(cut))
                QVERIFY2(listed.contains(command), qPrintable(command + QStringLiteral(" not in ") + listed.join(QLatin1Char('|'))));
            if (bar == e->ToolBar2) {
                QVERIFY(examples);
                examples->trigger();
                QTRY_VERIFY(e->PopUpEditor2Ejemplos->isVisible());
                e->PopUpEditor2Ejemplos->close();
                // The editor goes on: an example chosen from the keyboard still comes in.
                e->Programa[0]->trigger();
                // More than the header and an empty line means the example's text arrived.
                QVERIFY(e->textLines().size() > 2);
            }
        }
    }

    // Focus and typing need an active window, so the editor is shown and awaited first.
    void typingInTheMemoryTypeEditor()
    {
        TEditor *e = start();
        e->show();
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->EdMem->setFocus();
        e->EdMem->showAddress(0);
        type(nullptr, QStringLiteral("lda 1f"));
        QCOMPARE(model().source(0), QStringLiteral("lda 1f"));
        // Enter commits the cell and moves down one row, staying in column 3 (the source column).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(e->EdMem->currentIndex().row(), 1);
        QCOMPARE(e->EdMem->currentIndex().column(), 3);

        // What is typed counts at once, even while the cell is still open.
        type(nullptr, QStringLiteral("HLT"));
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        // Sent while the cell editor is still open. Worked case: "lda 1f" at row 0 becomes cell
        // "011F", and "HLT" at row 1 becomes "99000".
        e->BtEnviarAMem->click();
        QCOMPARE(rig.row(0).cell, QStringLiteral("011F"));
        QCOMPARE(rig.row(1).cell, QStringLiteral("99000"));

        // Enter on the last row stays there, with the row's text chosen: what is typed next
        // takes its place.
        e->EdMem->showAddress(4095);
        type(nullptr, QStringLiteral("hlt"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Row 4095 is the last row, so Enter does not move past it.
        QCOMPARE(e->EdMem->currentIndex().row(), 4095);
        QCOMPARE(model().source(4095), QStringLiteral("hlt"));
        type(nullptr, QStringLiteral("nop"));
        QCOMPARE(model().source(4095), QStringLiteral("nop"));
    }

    // Three bad lines: 003 has an unknown instruction, 01A has bad parameters, and 030 has "PUSH
    // DX". MSG at 000 is valid, but the errors stop the whole send.
    void sendWithErrors()
    {
        TEditor *e = start();
        putMemory(0x100, QStringLiteral("42000"), QStringLiteral("old message"));
        model().setSource(0, QStringLiteral("MSG new message"));
        model().setSource(3, QStringLiteral("LDAX 5"));
        model().setSource(0x1A, QStringLiteral("MOV AX, BX"));
        model().setSource(0x30, QStringLiteral("PUSH DX"));
        // No at the second error ends the review before the third.
        rig.answers = {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::No};

        e->BtEnviarAMem->click();
        // One summary box plus one box per error reviewed: Yes opens error 1, Yes moves on to
        // error 2, and No there ends the review before error 3.
        QCOMPARE(rig.boxes.size(), 3);
        QCOMPARE(rig.boxes[0].title, QStringLiteral("3 Errores Encontrados!!"));
        QCOMPARE(rig.boxes[0].text, QStringLiteral("Desea ver los Errores?"));
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(rig.boxes[1].title, QStringLiteral("Error Numero: 1 de 3"));
        QCOMPARE(rig.boxes[1].text, QStringLiteral("INSTRUCCION NO VALIDA en la Dir:\n\n003\n\nVer Siguiente Error?"));
        QCOMPARE(rig.boxes[2].title, QStringLiteral("Error Numero: 2 de 3"));
        QCOMPARE(rig.boxes[2].text,
                 QStringLiteral("PARAMETRO NO VALIDO para la inst en la Dir:\n\n01A\n\nVer Siguiente Error?"));
        QCOMPARE(rig.boxes[2].icon, QMessageBox::Question);
        // The send button stays disabled for the whole review, so a second send cannot start from
        // a box. It is enabled again afterwards.
        QCOMPARE(sendEnabledDuringBox_, (QList<bool>{false, false, false}));
        QVERIFY(e->BtEnviarAMem->isEnabled());
        // The review shows the row it asks about.
        QCOMPARE(e->EdMem->currentIndex().row(), 0x1A);

        // Nothing was written. Only the cell put at 0x100 remains, with its old text, and row 0
        // did not take the MSG text.
        QCOMPARE(usedMemory(), 1);
        QCOMPARE(rig.row(0x100).cell, QStringLiteral("42000"));
        QCOMPARE(rig.row(0x100).textOperand, QStringLiteral("old message"));
        QCOMPARE(rig.row(0).textOperand, QString());
    }

    // Worked case: "  ldt Valor:" becomes cell "40000" with text operand "Valor:", leading spaces
    // ignored. "HLT ;fin" becomes "99000". The comment-only line writes no cell. The old cell at
    // 0x200 is cleared by the send.
    void sendWithoutErrors()
    {
        TEditor *e = start();
        putMemory(0x200, QStringLiteral("99000"));
        model().setSource(0, QStringLiteral("  ldt Valor:"));
        model().setSource(1, QStringLiteral("HLT ;fin"));
        model().setSource(2, QStringLiteral("; solo un comentario"));
        // A send is not refused while a program runs: it stops the run.
        rig.load(0, {QStringLiteral("30000")});
        // Starts a run of the JMP loop, so the send finds the program under way.
        Procesad->BotonEjecutarClick();
        rig.answers = {QMessageBox::Yes};

        e->EnviarAMem->trigger();
        QCOMPARE(rig.machine->runState(), RunState::Stopped);
        // The send asks one question, answered Yes by the script. The list is then emptied so the
        // second send's box is boxes[0].
        QCOMPARE(rig.boxes.size(), 1);
        rig.boxes.clear();
        QVERIFY(rig.boxes.isEmpty());
        QCOMPARE(usedMemory(), 2);
        QCOMPARE(rig.row(0).cell, QStringLiteral("40000"));
        QCOMPARE(rig.row(0).textOperand, QStringLiteral("Valor:"));
        QCOMPARE(rig.row(1).cell, QStringLiteral("99000"));
        QCOMPARE(rig.row(0x200).cell, QString());
        QTRY_COMPARE(rig.panel(1), QStringLiteral("*"));
        QCOMPARE(rig.panel(2), QStringLiteral("Se Recibió el Programa del Editor Interno CON EXITO."));
        // "Cod" is down: the mnemonic column keeps its old texts.
        QCOMPARE(rig.row(0x200).display, QStringLiteral("99000"));

        // A second send asks before it replaces the program at 000; No keeps it.
        model().setSource(0, QStringLiteral("NOP"));
        rig.answers = {QMessageBox::No};
        e->BtEnviarAMem->click();
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Advertencia"));
        QCOMPARE(rig.boxes[0].text, QStringLiteral("Ya existe un Programa en Memoria Principal\nSobrescribir con este?"));
        // Answered No, so cell 000 still holds the first program.
        QCOMPARE(rig.row(0).cell, QStringLiteral("40000"));
    }

    // program is loaded at 000, clicks counts Run presses, before is panel 0 before the send, and
    // status0 is panel 0 after it.
    void sendStopsTheRun_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("status0");
        // JMP 000 runs until it is stopped.
        QTest::newRow("running") << "30000" << 1 << "Simulando . . ." << "Simulación Detenida.";
        // A second Run press while running pauses the run.
        QTest::newRow("paused") << "30000" << 2 << "Simulación Detenida" << "Simulación Detenida.";
        // Nothing is under way: the end keeps its words.
        QTest::newRow("after the end") << "99000" << 1 << "Simulación Completa." << "Simulación Completa.";
    }

    // Every status panel tells what the send did to the run; then Run starts the new program.
    void sendStopsTheRun()
    {
        QFETCH(QString, program);
        QFETCH(int, clicks);
        QFETCH(QString, before);
        QFETCH(QString, status0);
        TEditor *e = start();
        // Animation is turned off before the run starts.
        Procesad->Animacion->setChecked(false);
        SimulationSession &session = Procesad->simulation();
        // The run may stand past the instruction at 000: the new program ends wherever it goes on.
        model().setSource(0, QStringLiteral("HLT"));
        model().setSource(1, QStringLiteral("HLT"));
        rig.load(0, {program});
        for (int i = 0; i < clicks; ++i)
            Procesad->BotonEjecutarClick();
        // Retried until the run has reached the state named by the row.
        QTRY_COMPARE(rig.panel(0), before);
        rig.answers = {QMessageBox::Yes};

        e->EnviarAMem->trigger();
        // The send leaves the session stopped in every row.
        QCOMPARE(session.state(), RunState::Stopped);
        QTRY_COMPARE(rig.panel(2), QStringLiteral("Se Recibió el Programa del Editor Interno CON EXITO."));
        QCOMPARE(rig.panel(0), status0);
        QCOMPARE(rig.panel(1), QStringLiteral("*"));
        // Status is compared only once the engine is idle, so a late status update from the
        // stopped run cannot overwrite status0 after the check.
        QTRY_VERIFY(session.engineIdle());
        QCOMPARE(rig.status(0), status0);
        QCOMPARE(Procesad->BotonEjecutar->text(), QStringLiteral("&Ejecutar"));
        QVERIFY(Procesad->BotonEjecutar->isEnabled() && Procesad->MenuEjecutar->isEnabled());

        // The new program is HLT at 000 and 001, so the run ends at once wherever it starts.
        Procesad->BotonEjecutar->click();
        QTRY_COMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
        QTRY_VERIFY(session.engineIdle());
        QCOMPARE(rig.status(0), QStringLiteral("Simulación Completa."));
    }

    // Memory holds cells at 0, 1 and 2. Editor 1 holds a line only at row 5, not at 000, so the
    // first copy asks nothing.
    void memoryBackToTheEditor()
    {
        TEditor *e = start();
        putMemory(0, QStringLiteral("41000"), QStringLiteral("Hola"));
        putMemory(1, QStringLiteral("40000"));
        putMemory(2, QStringLiteral("0110110"));
        model().setSource(5, QStringLiteral("old line"));

        e->BtDeMemAEd1->click();
        QVERIFY(rig.boxes.isEmpty());
        // Worked case: "41000" with text "Hola" reads back as " EAP Hola", and "40000" without
        // text as " LDT ". "0110110" stays as its digits. Row 5, empty in memory, is cleared.
        QCOMPARE(model().source(0), QStringLiteral(" EAP Hola"));
        QCOMPARE(model().source(1), QStringLiteral(" LDT "));
        QCOMPARE(model().source(2), QStringLiteral("0110110"));
        QCOMPARE(model().source(5), QString());
        QCOMPARE(e->EdMem->model()->index(0, 3).data().toString(), QStringLiteral(" EAP Hola"));
        QVERIFY(e->BtDeMemAEd1->isEnabled());

        // Row 0 is now filled, so the second copy asks first. The scripted No keeps the editor's
        // text.
        rig.answers = {QMessageBox::No};
        putMemory(0, QStringLiteral("99000"));
        e->DeMemAEd1->trigger();
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].text,
                 QStringLiteral("Hay un Programa en el Editor 1\nSobrescribir con el de La Memoria de Korvalen?"));
        QCOMPARE(model().source(0), QStringLiteral(" EAP Hola"));
    }

    // Editor 1 holds rows 000 and 010. Editor 2 holds only the header and an empty line, so the
    // first conversion asks nothing.
    void conversionsBetweenTheEditors()
    {
        TEditor *e = start();
        model().setSource(0, QStringLiteral("LDA 1"));
        model().setSource(0x10, QStringLiteral("  1 ;uno"));

        // Two lines in the text editor: replaced without a question.
        e->BtEnviarIaD->click();
        QVERIFY(rig.boxes.isEmpty());
        // Each row is written indented by ten spaces. A "#010" address line goes before row 0x10
        // because it does not follow row 0.
        const QStringList written{Header, QStringLiteral("          LDA 1"), QStringLiteral("#010"),
                                  QStringLiteral("          1 ;uno")};
        QCOMPARE(e->textLines(), written);

        // Now it holds a program: No keeps it.
        model().setSource(0, QStringLiteral("HLT"));
        rig.answers = {QMessageBox::No};
        e->EnviarIaD->trigger();
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].text, QStringLiteral("Hay un Programa en el Editor 2\nSobrescribir con el del Editor 1?"));
        QCOMPARE(e->textLines(), written);

        // Back into editor 1, which holds a line at 000: the question first.
        e->setTextLines({Header, QStringLiteral("#5"), QStringLiteral("   NOP")});
        rig.answers = {QMessageBox::Yes};
        e->BtEnviarDaI->click();
        QCOMPARE(rig.boxes.size(), 2);
        QCOMPARE(rig.boxes[1].text, QStringLiteral("Hay un Programa en el Editor 1\nSobrescribir con el del Editor 2"));
        // Rows 000 and 010 are gone: the whole of editor 1 is replaced.
        QCOMPARE(model().usedRows(), 1);
        QCOMPARE(model().source(5), QStringLiteral("NOP"));
        QVERIFY(e->BtEnviarDaI->isEnabled());
    }

    void clearingTheEditors()
    {
        TEditor *e = start();
        model().setSource(7, QStringLiteral("HLT"));
        e->setTextLines({Header, QStringLiteral("HLT"), QStringLiteral("NOP")});
        e->editor2Panel(3)->setText(QStringLiteral("/tmp/x.asm"));

        // No refuses the button's clear and Yes accepts the menu's clear: one used row remains
        // after the first, none after the second.
        rig.answers = {QMessageBox::No, QMessageBox::Yes};
        e->BtLimpiar1->click();
        QCOMPARE(model().usedRows(), 1);
        e->Limpiar->trigger();
        QCOMPARE(model().usedRows(), 0);
        QCOMPARE(rig.boxes[0].text, QStringLiteral("Limpiar Editor 1 ?"));
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Editor Tipo Memoria"));

        // Boxes 2 and 3 belong to editor 2's clears. The first is refused, so all three lines
        // stay, and the second is accepted.
        rig.answers = {QMessageBox::No, QMessageBox::Yes};
        e->BtLimpiar2->click();
        QCOMPARE(e->textLines().size(), 3);
        e->BtLimpiar2->click();
        QCOMPARE(rig.boxes[2].text, QStringLiteral("Limpiar Editor 2 ?"));
        QCOMPARE(rig.boxes[2].title, QStringLiteral("Editor de Texto"));
        QCOMPARE(e->textLines(), (QStringList{Header, QString()}));
        // Clearing editor 2 also clears the file name shown in panel 3.
        QCOMPARE(e->editor2Panel(3)->text(), QString());
    }

    void openAndSaveSourceFiles()
    {
        TEditor *e = start();
        const QString opened = file(QStringLiteral("programa.asm"));
        {
            QFile f(opened);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // LF line ends, no end after the last line, and single-byte accented characters.
            f.write("#Korvalen 1.4.3.0\n   MSG '\xBFQu\xE9 tal?'\n   HLT");
        }

        // Open replaces the text without a question.
        e->setTextLines({Header, QStringLiteral("LDA 1"), QStringLiteral("HLT")});
        chosenFiles_ = {opened};
        e->BtAbrir->click();
        QVERIFY(rig.boxes.isEmpty());
        // Opening turns LF into separate lines and decodes the accented bytes, replacing the old
        // text without a question.
        QCOMPARE(e->textLines(), (QStringList{Header, QStringLiteral("   MSG '¿Qué tal?'"), QStringLiteral("   HLT")}));
        QCOMPARE(e->editor2Panel(3)->text(), opened);

        // Save proposes the opened file and writes CR LF line ends in Windows-1252.
        const QString saved = file(QStringLiteral("otro"));
        chosenFiles_ = {saved};
        // The name "otro" has no extension, so the saved file gets ".asm" appended. Every line,
        // the last one included, ends in CR LF.
        e->BtGrabar->click();
        QCOMPARE(dialogs_.last().first, AsmFileDialog::Kind::Save);
        QCOMPARE(dialogs_.last().second, opened);
        QCOMPARE(read(saved + QStringLiteral(".asm")),
                 QString::fromLatin1("#Korvalen 1.4.3.0\r\n   MSG '\xBFQu\xE9 tal?'\r\n   HLT\r\n"));
        QCOMPARE(e->editor2Panel(3)->text(), saved + QStringLiteral(".asm"));

        // A save that fails says so and changes nothing.
        chosenFiles_ = {file(QStringLiteral("missing/folder/x.asm"))};
        e->BtGrabar->click();
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
        QVERIFY(rig.boxes[0].text.contains(QStringLiteral("missing/folder/x.asm")));
        // After the failed save, panel 3 still names the last good save.
        QCOMPARE(e->editor2Panel(3)->text(), saved + QStringLiteral(".asm"));

        // So does an open that fails; a cancelled dialog does nothing.
        chosenFiles_ = {file(QStringLiteral("nowhere.asm"))};
        // A path that does not exist: the failed open adds a second box.
        e->BtAbrir->click();
        QCOMPARE(rig.boxes.size(), 2);
        QCOMPARE(rig.boxes[1].icon, QMessageBox::Critical);
        // chosenFiles_ is now empty, so the dialog counts as cancelled: no box, no change to the
        // text or panel 3.
        e->BtAbrir->click();
        QCOMPARE(rig.boxes.size(), 2);
        QCOMPARE(e->textLines(), (QStringList{Header, QStringLiteral("   MSG '¿Qué tal?'"), QStringLiteral("   HLT")}));
        QCOMPARE(e->editor2Panel(3)->text(), saved + QStringLiteral(".asm"));
    }

    void openRefusesWhatIsNoFile_data()
    {
        QTest::addColumn<int>("kind");
        // One row per kind in oddfile::All, stored as int for the data column.
        for (const oddfile::Named &odd : oddfile::All)
            QTest::newRow(odd.name) << int(odd.kind);
    }

    // Refused at once, before anything waits on it: the window and its text stay as they were.
    void openRefusesWhatIsNoFile()
    {
        QFETCH(int, kind);
        TEditor *e = start();
        // Each kind gets its own path, named after its number.
        const QString odd = file(QStringLiteral("odd-%1.asm").arg(kind));
        QVERIFY(oddfile::make(oddfile::Kind(kind), odd));
        const QStringList text{Header, QStringLiteral("HLT")};
        e->setTextLines(text);
        chosenFiles_ = {odd};
        {
            // The click runs inside the Deadline's scope, which is named after the open being
            // timed.
            const Deadline deadline("the editor's open");
            e->BtAbrir->click();
        }
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].text, QStringLiteral("No se pudo abrir el archivo \"") + odd + QStringLiteral("\".\nNo es un archivo."));
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
        // Text and panel 3 are unchanged after the refusal.
        QCOMPARE(e->textLines(), text);
        QCOMPARE(e->editor2Panel(3)->text(), QString());
    }

    void openQuotesTheNameWithItsControlsShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Control characters are shown as \x and two lowercase hex digits, so ESC becomes "\x1b".
        // Accented letters are kept as they are.
        QTest::newRow("ESC colour") << "\x1b[31mrojo.asm" << "\\x1b[31mrojo.asm";
        QTest::newRow("BEL") << "campana\x07.asm" << "campana\\x07.asm";
        QTest::newRow("line break, accents kept") << QStringLiteral("línea\nañadida.asm")
                                                  << QStringLiteral("línea\\x0aañadida.asm");
        QTest::newRow("C1 control") << QStringLiteral("csi\u009b2J.asm") << "csi\\x9b2J.asm";
    }

    // The box names the file as the person knows it, its control characters shown rather than
    // hidden; the next open goes on as usual.
    void openQuotesTheNameWithItsControlsShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        TEditor *e = start();
        const QStringList text{Header, QStringLiteral("HLT")};
        e->setTextLines(text);
        chosenFiles_ = {file(name)};
        e->BtAbrir->click();
        // The box quotes the path with controls made visible, and says the file does not exist. It
        // is the only box.
        QCOMPARE(rig.boxTexts(), QStringList{QStringLiteral("No se pudo abrir el archivo \"") + file(shown)
                                             + QStringLiteral("\".\nEl archivo no existe.")});
        QCOMPARE(e->textLines(), text);

        const QString opened = file(QStringLiteral("bien.asm"));
        QVERIFY(GuiRig::writeFile(opened, "#Korvalen 1.4.3.0\r\n   NOP\r\n"));
        chosenFiles_ = {opened};
        e->BtAbrir->click();
        // The good open adds no box; the earlier one is the only one.
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(e->textLines(), (QStringList{Header, QStringLiteral("   NOP")}));
        QCOMPARE(e->editor2Panel(3)->text(), opened);
    }

    void hostileFilesReadAlike_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines"); // what the editor shows; none when refused
        QTest::addColumn<QString>("refusal");   // why it is refused

        // Each refusal row expects one of these two texts.
        const QString notText = QStringLiteral("El archivo contiene un byte nulo: no es un texto que el editor pueda mostrar entero.");
        const QString tooLarge = QStringLiteral("El archivo es demasiado grande: el editor admite hasta 4 MB.");
        const QString none;
        const QByteArray program = "#Korvalen 1.4.3.0\r\nMSG 'hola'\r\nHLT\r\n";
        const QStringList programLines{Header, QStringLiteral("MSG 'hola'"), QStringLiteral("HLT")};
        // Puts a NUL after every byte of the program, with an optional byte-order mark first.
        // Every UTF-16 row therefore falls under the NUL-byte refusal.
        auto utf16 = [&](bool bom) {
            QByteArray bytes = bom ? QByteArray("\xff\xfe") : QByteArray();
            for (const char c : program)
                bytes += QByteArray(1, c) + QByteArray(1, '\0');
            return bytes;
        };

        QTest::newRow("NUL in a comment") << "#Korvalen 1.4.3.0\r\nNOP ;comentario" + QByteArray(1, '\0')
                                                 + "x\r\nMSG 'hola'\r\nHLT\r\n"
                                          << QStringList() << notText;
        QTest::newRow("UTF-16 with BOM") << utf16(true) << QStringList() << notText;
        QTest::newRow("UTF-16 without BOM") << utf16(false) << QStringList() << notText;
        // CR alone counts as a line end, so this gives the same three lines as CR LF.
        QTest::newRow("CR alone") << QByteArray("#Korvalen 1.4.3.0\rMSG 'hola'\rHLT\r") << programLines << none;
        // "\r\r" ends two lines, leaving an empty one between them. The last line has no end and
        // is still read.
        QTest::newRow("mixed line ends, none at the end")
            << QByteArray("#Korvalen 1.4.3.0\r\nMSG 'uno'\nMSG 'dos'\r\rHLT")
            << QStringList{Header, QStringLiteral("MSG 'uno'"), QStringLiteral("MSG 'dos'"), QString(), QStringLiteral("HLT")}
            << none;
        // The expected line is built with cp1252::decode from the same bytes, so the row does not
        // depend on what those bytes become.
        QTest::newRow("bytes the code page leaves undefined")
            << QByteArray("#Korvalen 1.4.3.0\r\nMSG '\x81\x8d\x8f\x90\x9d \xa0\xe1'\r\nHLT\r\n")
            << QStringList{Header, QLatin1String("MSG '") + cp1252::decode("\x81\x8d\x8f\x90\x9d \xa0\xe1") + QLatin1Char('\''),
                           QStringLiteral("HLT")}
            << none;
        QByteArray large = program;
        // Lines of 101 bytes (";" plus 98 "x" plus CR LF) are added until the file reaches
        // 10,000,000 bytes, well over the 4 MB limit.
        while (large.size() < 10 * 1000 * 1000)
            large += ";" + QByteArray(98, 'x') + "\r\n";
        QTest::newRow("10 MB") << large << QStringList() << tooLarge;
        // A single line of 1,000,000 bytes is under the limit and is shown whole.
        const QByteArray longLine(1000 * 1000, 'A');
        QTest::newRow("a 1 MB line") << "#Korvalen 1.4.3.0\r\nMSG 'hola'\r\n" + longLine + "\r\nHLT\r\n"
                                     << QStringList{Header, QStringLiteral("MSG 'hola'"), QString::fromLatin1(longLine),
                                                    QStringLiteral("HLT")}
                                     << none;
    }

    // What the editor shows of a file is what the runner runs: the same lines, or the same
    // refusal. A refused file leaves the editor's text as it was, and a file shown whole is
    // saved back, unedited, with nothing lost.
    void hostileFilesReadAlike()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QString, refusal);
        TEditor *e = start();
        const QString hostile = file(QStringLiteral("hostil.asm"));
        QVERIFY(GuiRig::writeFile(hostile, bytes));
        const QStringList kept{Header, QStringLiteral("NOP")};
        e->setTextLines(kept);
        chosenFiles_ = {hostile};
        // The editor's open happens first; the runner then reads the same file.
        e->BtAbrir->click();

        // The runner with a settings store of its own: Spanish, as the editor speaks.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KORVALEN_REGISTRY"));
        // The runner reads the same file, with an environment from which one settings variable is
        // removed.
        const RunnerResult run = RunnerProcess::run({hostile}, env);
        QVERIFY(run.finished);

        if (!refusal.isEmpty()) {
            QCOMPARE(rig.boxTexts(), QStringList{QStringLiteral("No se pudo abrir el archivo \"") + hostile
                                                 + QStringLiteral("\".\n") + refusal});
            QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
            QCOMPARE(e->textLines(), kept);
            QCOMPARE(e->editor2Panel(3)->text(), QString());
            // Refused by the runner as well: exit code 2, three error lines ending with the same
            // reason the box gave, and nothing on standard output.
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.err, (QStringList{QStringLiteral("No se pudo abrir el archivo."),
                                           QStringLiteral("Error al Intentar Abrir: ") + hostile, refusal}));
            QVERIFY(run.out.isEmpty());

            // The next open goes on as usual.
            const QString good = file(QStringLiteral("bien.asm"));
            QVERIFY(GuiRig::writeFile(good, "#Korvalen 1.4.3.0\r\n   NOP\r\n"));
            chosenFiles_ = {good};
            e->BtAbrir->click();
            // The good open adds no box after the refusal.
            QCOMPARE(rig.boxes.size(), 1);
            QCOMPARE(e->textLines(), (QStringList{Header, QStringLiteral("   NOP")}));
            return;
        }

        // On failure, the message lists every box's text.
        QVERIFY2(rig.boxes.isEmpty(), qPrintable(rig.boxTexts().join(QLatin1Char('|'))));
        QCOMPARE(e->textLines(), lines);
        const QString back = file(QStringLiteral("vuelta.asm"));
        chosenFiles_ = {back};
        e->BtGrabar->click();
        QFile saved(back);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Saving the unedited lines writes them in Windows-1252, each ending in CR LF, the last
        // one included.
        QCOMPARE(saved.readAll(), cp1252::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));

        // The runner makes of the file what it makes of the editor's copy; the rate line aside.
        const RunnerResult runBack = RunnerProcess::run({back}, env);
        QVERIFY(runBack.finished);
        QCOMPARE(run.exitCode, runBack.exitCode);
        QCOMPARE(run.out, runBack.out);
        // The last error line is dropped from both runs before comparing.
        QCOMPARE(run.err.mid(0, run.err.size() - 1), runBack.err.mid(0, runBack.err.size() - 1));
    }

    void usagePanelShowsWhatTheSimulationWrites()
    {
        TEditor *e = start();
        {
            Machine::Access m(*rig.machine);
            // The usage text is changed on the machine, not on the editor.
            m->editorUsage.edit([](EditorUsage &u) { u.text = QStringLiteral("Uso de Memoria: 1%"); });
        }
        // Retried because the panel picks up the new text later, not during the edit.
        QTRY_COMPARE(e->editor1Panel()->text(), QStringLiteral("Uso de Memoria: 1%"));
    }
};

// Builds the application and runs every private slot of TestEditor in order.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
