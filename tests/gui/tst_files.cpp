// Program files through the main window: new program, open, save and save as with their
// questions, the window title, the reader's messages, and a file named on the command line.

#include "support/Deadline.h"
#include "support/GuiRig.h"
#include "support/OddFiles.h"
#include "support/RunFieldsForTesting.h"
#include "support/ScriptedHost.h"
#include "support/ShownMachine.h"

#include "app/Forms.h"
#include "lang/LanguageFile.h"
#include "machine/CellDecoding.h"
#include "machine/Machine.h"
#include "editor/EditorModel.h"
#include "editor/gui/EditorInterno.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "mainwin/ProgramFileDialog.h"
#include "platform/gui/WinColour.h"
#include "windows/AcercaDe.h"
#include "windows/DispositivosES.h"
#include "windows/VigiladorMem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <csignal>
#include <deque>
#include <optional>
#include <sys/resource.h>

using namespace guirig;

namespace {

// Notice the statistics get whenever a program is named by new, open, save or the title. Compared
// after each of those commands.
const QString StatsNotice = QStringLiteral("mostrará acá sus estadistícas después o durante su ejecución.");
// Save question asked when status field 1 marks memory as changed ("*") and a command is about to
// replace or leave the program.
const QString ChangedQuestion = QStringLiteral("El Programa en Memoria ha Cambiado\n\nDesea Guardarlo??");

// One record per file dialog the hook intercepted, in the order they were asked.
struct DialogSeen {
    ProgramFileDialog::Kind kind;
    QString title;
    QString fileName;
    QList<ProgramFileDialog::Filter> filters;
    int speed;      // the track bar while the dialog is open
    // The machine's step delay at the moment of the hook call, as an int.
    int stepDelay;
};

// How the save question's Yes ends when no file name was chosen yet; with nothing in memory there
// is nothing to save, and nothing to lose.
enum class SaveAnswer { Written, DialogCancelled, WriteFails, NothingToSave };

} // namespace

// Lets SaveAnswer be a column of QTest data tables.
Q_DECLARE_METATYPE(SaveAnswer)

class TestFiles : public QObject {
    Q_OBJECT
    GuiRig rig;
    // Every hooked dialog, in order; cleared in init so each slot counts only its own.
    QList<DialogSeen> dialogs_;
    // Queued answers for the coming dialogs, taken from the front. An empty string means the
    // dialog is cancelled, and so does an empty queue. Cleanup fails if any answer is left unused.
    std::deque<QString> files_;

    // The Stopped thread means nothing runs unless a test drives it. The About box is needed
    // because the new-program reset writes its Version text to the monitor.
    TProcesad *start()
    {
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        AboutBox = new TAboutBox(w);
        return w;
    }
    QString path(const QString &name) const { return rig.path(name); }
    // qFatal ends the whole run when a fixture cannot be written, since every check after it would
    // be meaningless.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        if (!GuiRig::writeFile(path(name), bytes))
            qFatal("cannot write the fixture %s", qPrintable(name));
        return path(name);
    }
    // An unreadable file gives "<missing>" rather than empty bytes, so it can never pass for an
    // empty file.
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Loads the cells from address 000, then sets status field 1 to "*" or "-". That mark decides
    // whether commands ask the save question first.
    void load(const QStringList &cells, bool changed)
    {
        rig.load(0, cells);
        Machine::Access a(*rig.machine);
        a->setStatus(1, changed ? QStringLiteral("*") : QStringLiteral("-"));
    }
    // Reads the instruction counter from a fresh copy of the statistics.
    int instructionsCounted() { return statistics().counts[StatInstruccion]; }
    // The main window over its engine thread, animation off so that the run gets to its point
    // at once.
    TProcesad *startRunning()
    {
        // This start keeps the engine thread, so Run really executes.
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox(w);
        w->Animacion->setChecked(false);
        return w;
    }
    // Copied under the access, so the caller holds no access while comparing.
    Statistics statistics()
    {
        Machine::Access a(*rig.machine);
        return a->statistics.get();
    }
    // Everything the commands reset, set to something else; the run stopped at an invalid code
    // (its controls off) unless it is left to the test.
    void dirtyMachine(TProcesad *w, bool invalidCodeStop = true)
    {
        if (invalidCodeStop)
            rig.stopAtAnInvalidCode();
        w->NextEntryRow = 9;
        w->ProxDirAModificar->setText(QStringLiteral("008"));
        // The run fields' counter and the PC label, set just below, agree at 007.
        RunFieldsForTesting::setProgramCounter(*rig.machine, 7);
        Machine::Access a(*rig.machine);
        for (auto r : {Machine::AX, Machine::BX, Machine::CX})
            a->setReg(r, QStringLiteral("101"));
        for (auto f : {Machine::Z, Machine::N, Machine::C, Machine::O})
            a->setReg(f, QStringLiteral("1"));
        a->setReg(Machine::PC, QStringLiteral("007"));
        a->setReg(Machine::SP, QStringLiteral("FFE"));
        a->setReg(Machine::BP, QStringLiteral("F00"));
        a->setReg(Machine::IR, QStringLiteral("30005"));
        a->setStackGauge(40, wincolour::Lime);
        a->setStatus(0, QStringLiteral("Simulación Incompleta."));
        a->devices.edit([](Devices &d) {
            d.appendLine(QStringLiteral("salida"), wincolour::Yellow);
            d.salidaPantallaDec = QStringLiteral("5");
            d.salidaPantallaBin = QStringLiteral("101");
        });
        a->statistics.edit([](Statistics &s) {
            s.nombreProg = QStringLiteral("viejo");
            s.aviso = QStringLiteral("otro aviso");
        });
    }
    // The resets new and open share: entry row 1, next address 000, not running, general registers
    // and flags at "0", run controls back to Execute and enabled, and status 0 "stopped".
    void verifyRegistersReset(TProcesad *w)
    {
        QCOMPARE(w->NextEntryRow, 1);
        QCOMPARE(w->ProxDirAModificar->text(), QStringLiteral("000"));
        // Compared as ints so a failure prints a number.
        QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
        for (auto r : {Machine::AX, Machine::BX, Machine::CX, Machine::Z, Machine::N, Machine::C, Machine::O})
            QCOMPARE(rig.reg(r), QStringLiteral("0"));
        Machine::Access a(*rig.machine);
        const RunControls &r = a->runControls.get();
        QCOMPARE(r.runCaption, QStringLiteral("&Ejecutar"));
        QCOMPARE(r.menuCaption, QStringLiteral("&Ejecutar"));
        QVERIFY(!r.runGlyphRed);
        // Run, its menu, the list and the add control must all be enabled again.
        QVERIFY(r.runEnabled && r.menuEnabled && r.listaEnabled && r.agregarEnabled);
        QCOMPARE(a->status(0), QStringLiteral("Simulación Detenida."));
    }
    // Makes the save question's Yes end as asked: the dialog answers with a good or a bad name,
    // or cancels.
    void queueSaveAnswer(SaveAnswer answer)
    {
        const QString target = answer == SaveAnswer::WriteFails ? path(QStringLiteral("no-such-folder/p.krv"))
                                                                : path(QStringLiteral("answer.krv"));
        files_.push_back(answer == SaveAnswer::DialogCancelled ? QString() : target);
    }

private Q_SLOTS:
    // Stores Idioma 1, the language all the compared texts are in. Slots that switch to 2 put 1
    // back right after the start.
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        // Replaces every program file dialog. It records what the dialog was given and the speed
        // at that moment, then answers with the front of the queue, or empty (cancel) when the
        // queue is empty.
        setProgramFileDialogHook([this](const ProgramFileDialog &d) {
            // The speed is read from the window's track bar at the time of the call.
            dialogs_ << DialogSeen{d.kind(), d.Title, d.FileName, d.filters(), rig.window->BarraVelocidad->value(),
                                   int(rig.machine->stepDelay())};
            if (files_.empty())
                return QString();
            const QString f = files_.front();
            files_.pop_front();
            return f;
        });
    }
    // Records, dialogs and queued files start empty in every slot.
    void init()
    {
        rig.clearRecords();
        dialogs_.clear();
        files_.clear();
    }
    // onBox is cleared first so no callback of the finished slot runs while the windows close.
    // startWithoutArguments undoes any command line a slot set. Answers or files left queued mean
    // a question or dialog never came.
    void cleanup()
    {
        rig.onBox = {};
        rig.closeAll();
        GuiRig::startWithoutArguments();
        QVERIFY2(rig.answers.empty(), "a question the test expected was not asked");
        QVERIFY2(files_.empty(), "a dialog the test expected was not shown");
    }
    // The hook is removed once every slot has run.
    void cleanupTestCase() { setProgramFileDialogHook({}); }

    void newProgramResetsTheMachine();
    void newProgramQuestions_data();
    void newProgramQuestions();
    void openResetsAndRestoresTheSpeed_data();
    void openResetsAndRestoresTheSpeed();
    void openWhileRunning_data();
    void openWhileRunning();
    void readerOutcomes_data();
    void readerOutcomes();
    void whatIsNoFileIsRefused_data();
    void whatIsNoFileIsRefused();
    void translatedMessageShowsItsControls_data();
    void translatedMessageShowsItsControls();
    void openedProgramShowsItsMnemonics();
    void newProgramDropsThePausedInstruction_data();
    void newProgramDropsThePausedInstruction();
    void replacingDuringAKeyboardRequest_data();
    void replacingDuringAKeyboardRequest();
    void commandsLeaveNoColourOfTheStep_data();
    void commandsLeaveNoColourOfTheStep();
    void runAfterAnOpenThatOpensNothing_data();
    void runAfterAnOpenThatOpensNothing();
    void openWhileAQuestionIsOpen_data();
    void openWhileAQuestionIsOpen();
    void saveAndSaveAs();
    void emptyMemoryIsNotSaved();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void saveQuestionBeforeLeaving_data();
    void saveQuestionBeforeLeaving();
    void titleRules_data();
    void titleRules();
    void titleNoticeOfTheStatisticsSection();
    void commandLineProgramOpensAtStart();
    void englishTextsStandApartFromTheNames();
};

// A new program clears memory and resets the machine, but keeps the speed, BP and IR. It also
// forgets the save target chosen by an earlier Save As.
void TestFiles::newProgramResetsTheMachine()
{
    TProcesad *w = start();
    // Unchanged memory, so new asks only its own question.
    load({QStringLiteral("42000"), QStringLiteral("99000")}, false);
    {
        Machine::Access a(*rig.machine);
        // A text operand on row 0, so the check can show that new clears it too.
        a->setTextOperand(0, QStringLiteral("hola"));
    }
    dirtyMachine(w);
    // Speed 3, which new must leave as it is.
    w->BarraVelocidad->setValue(3);
    w->setWindowTitle(QStringLiteral("Korvalen: Simulador de Procesador - viejo.krv"));
    // A save target from an earlier save as: the new program forgets it.
    files_ = {path(QStringLiteral("old-target.krv"))};
    // Save As records old-target.krv as the target. Its boxes and dialog are then cleared, so only
    // new's own question is counted.
    w->FileSaveAsItem->trigger();
    rig.boxes.clear();
    dialogs_.clear();

    // The single Yes answers "clear memory?".
    rig.answers = {QMessageBox::Yes};
    w->FileNewItem->trigger();

    // Exactly one question, its text, title, icon and Yes/No buttons.
    QCOMPARE(rig.boxes.size(), 1);
    QCOMPARE(rig.boxes[0].text, QStringLiteral("Desea Borrar el Contenido de la Memoria?"));
    QCOMPARE(rig.boxes[0].title, QStringLiteral("Nuevo Programa?"));
    QCOMPARE(rig.boxes[0].icon, QMessageBox::Question);
    QCOMPARE(rig.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);

    verifyRegistersReset(w);
    {
        Machine::Access a(*rig.machine);
        // Both loaded rows lose cell, text operand and display.
        for (int address : {0, 1})
            QVERIFY(a->row(address).cell.isEmpty() && a->row(address).textOperand.isEmpty()
                    && a->row(address).display.isEmpty());
        // With memory empty, the delete control is disabled.
        QVERIFY(!a->runControls.get().borrarEnabled);
        QCOMPARE(a->status(1), QStringLiteral("-"));
        QCOMPARE(a->status(2), QStringLiteral("No Hay ningún Programa en Memoria"));
        QCOMPARE(a->reg(Machine::PC), QStringLiteral("000"));
        // SP goes to "-" and the stack gauge to 0, while PC reads "000".
        QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
        QCOMPARE(a->stackGauge(), 0);
        // Not touched by a new program.
        QCOMPARE(a->reg(Machine::BP), QStringLiteral("F00"));
        QCOMPARE(a->reg(Machine::IR), QStringLiteral("30005"));
        const Devices &d = a->devices.get();
        // The monitor is cleared down to one lime line: the product name and the About box
        // version.
        QCOMPARE(d.lineCount(), 1);
        QCOMPARE(d.line(0).text, QStringLiteral("Korvalen ") + AboutBox->Version->text());
        QCOMPARE(d.line(0).colour, wincolour::Lime);
        QCOMPARE(d.salidaPantallaDec, QString());
        QCOMPARE(d.salidaPantallaBin, QString());
        QCOMPARE(a->statistics.get().nombreProg, QStringLiteral("El Programa en Memoria"));
        QCOMPARE(a->statistics.get().aviso, StatsNotice);
    }
    // The run fields' counter is back at 000, like the PC label.
    QCOMPARE(rig.machine->programCounter(), 0);
    // The title loses the file name and shows only the product.
    QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle));
    // Speed 3 is still on the track bar.
    QCOMPARE(w->BarraVelocidad->value(), 3);

    // Changed memory and Save with no target: the dialog appears, proposing no name, so the
    // earlier target is gone. The queued empty string cancels it.
    load({QStringLiteral("99000")}, true);
    files_ = {QString()};
    w->FileSaveItem->trigger();
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(dialogs_[0].fileName, QString());
}

// Unchanged memory asks only the clear question. Changed memory asks the Yes/No/Cancel save
// question first, and Cancel ends it there. Otherwise the clear question follows, and only a Yes
// to it empties memory. Only the Yes-Yes row writes the file.
void TestFiles::newProgramQuestions_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("cleared");
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    const QString save = QStringLiteral("Mensaje de Korvalen"), clear = QStringLiteral("Nuevo Programa?");
    QTest::newRow("unchanged: clear only") << false << QList<int>{yes} << QStringList{clear} << false << true;
    QTest::newRow("unchanged: keep") << false << QList<int>{no} << QStringList{clear} << false << false;
    QTest::newRow("changed: cancel") << true << QList<int>{cancel} << QStringList{save} << false << false;
    QTest::newRow("changed: no, keep") << true << QList<int>{no, no} << QStringList{save, clear} << false << false;
    QTest::newRow("changed: no, clear") << true << QList<int>{no, yes} << QStringList{save, clear} << false << true;
    QTest::newRow("changed: save, clear") << true << QList<int>{yes, yes} << QStringList{save, clear} << true << true;
}

void TestFiles::newProgramQuestions()
{
    QFETCH(bool, changed);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, titles);
    QFETCH(bool, saved);
    QFETCH(bool, cleared);
    TProcesad *w = start();
    load({QStringLiteral("99000")}, changed);
    // Answers are consumed in the order the boxes appear.
    rig.answers.assign(answers.begin(), answers.end());
    const QString target = path(QStringLiteral("new-saved.krv"));
    // Removed first, so the file's existence afterwards shows whether this run saved.
    QFile::remove(target);
    // Only the row that saves queues a name for the save dialog.
    if (saved)
        files_ = {target};

    w->FileNewItem->trigger();

    // The sequence of box titles must match exactly, in order.
    QStringList seen;
    for (const MessageRequest &b : rig.boxes)
        seen << b.title;
    QCOMPARE(seen, titles);
    if (changed) {
        QCOMPARE(rig.boxes[0].text, ChangedQuestion);
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Question);
        QCOMPARE(rig.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QCOMPARE(QFile::exists(target), saved);
    // A cleared memory leaves cell 0 empty; kept memory still holds the HLT.
    QCOMPARE(rig.cell(0), cleared ? QString() : QStringLiteral("99000"));
}

// Cancel at the save question shows no dialog. No followed by a cancelled dialog opens nothing. No
// followed by a chosen file opens it.
void TestFiles::openResetsAndRestoresTheSpeed_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("dialogShown");
    QTest::newRow("save question cancelled") << QList<int>{QMessageBox::Cancel} << false << false;
    QTest::newRow("file dialog cancelled") << QList<int>{QMessageBox::No} << false << true;
    QTest::newRow("file opened") << QList<int>{QMessageBox::No} << true << true;
}

void TestFiles::openResetsAndRestoresTheSpeed()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, choose);
    QFETCH(bool, dialogShown);
    // A current-format file: two cells, with "Hola" as the first row's text operand.
    const QString file = write(QStringLiteral("open.krv"), "Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n42000\nHola\n99000\n\n");
    TProcesad *w = start();
    // Three cells marked changed, so the save question comes first.
    load({QStringLiteral("01001"), QStringLiteral("02002"), QStringLiteral("03000")}, true);
    dirtyMachine(w);
    const QString title = w->windowTitle();
    // Speed 3 before the open; the hook sees a different speed while the dialog is up.
    w->BarraVelocidad->setValue(3);
    rig.answers.assign(answers.begin(), answers.end());
    if (dialogShown)
        files_ = {choose ? file : QString()};

    // The toolbar button runs the same open as the menu.
    w->BotonAbrir->click();

    // Every row resets the registers and controls, even the one cancelled at the save question.
    verifyRegistersReset(w);
    {
        Machine::Access a(*rig.machine);
        // Memory still holds a program, old or new, so delete stays enabled.
        QVERIFY(a->runControls.get().borrarEnabled);
    }
    // Afterwards the track bar is back at 3 with its 3800 delay. While the dialog was up, the hook
    // saw 14 and no delay.
    QCOMPARE(w->BarraVelocidad->value(), 3);
    QCOMPARE(int(rig.machine->stepDelay()), 3800);
    QCOMPARE(dialogs_.size(), dialogShown ? 1 : 0);
    if (dialogShown) {
        const DialogSeen &d = dialogs_[0];
        QCOMPARE(d.kind, ProgramFileDialog::Kind::Open);
        QCOMPARE(d.title, QStringLiteral("Cargar un Programa desde un Archivo"));
        QCOMPARE(d.fileName, QString());
        // Four filters: the first is the simulator's own, the third the combined .krv and .ASM.
        QCOMPARE(d.filters.size(), 4);
        QCOMPARE(d.filters[0].description, QStringLiteral("Programas del Simulador (*.krv)"));
        QCOMPARE(d.filters[2].patterns, QStringLiteral("*.krv;*.ASM"));
        QCOMPARE(d.speed, 14);
        QCOMPARE(d.stepDelay, 0);
    }
    // Left to the reader: the stack and the statistics.
    QCOMPARE(rig.reg(Machine::SP), QStringLiteral("FFE"));
    // Nothing was opened: the cells, PC 007, the changed mark, the statistics name and the title
    // all stay as they were.
    if (!choose) {
        QCOMPARE(rig.cell(0), QStringLiteral("01001"));
        QCOMPARE(rig.cell(2), QStringLiteral("03000"));
        QCOMPARE(rig.reg(Machine::PC), QStringLiteral("007"));
        QCOMPARE(rig.status(1), QStringLiteral("*"));
        QCOMPARE(statistics().nombreProg, QStringLiteral("viejo"));
        QCOMPARE(w->windowTitle(), title);
        return;
    }
    // Rows the file does not fill were cleared before reading.
    QCOMPARE(rig.cell(0), QStringLiteral("42000"));
    QCOMPARE(rig.cell(1), QStringLiteral("99000"));
    QCOMPARE(rig.cell(2), QString());
    {
        Machine::Access a(*rig.machine);
        QCOMPARE(a->row(0).textOperand, QStringLiteral("Hola"));
        QCOMPARE(a->row(2).display, QString());
    }
    // The new program starts at 000 in both the label and the run fields, unmarked, with the path
    // in status 2.
    QCOMPARE(rig.reg(Machine::PC), QStringLiteral("000"));
    QCOMPARE(rig.machine->programCounter(), 0);
    QCOMPARE(rig.status(1), QStringLiteral("-"));
    QCOMPARE(rig.status(2), QStringLiteral("Se ha Abierto el Archivo: ") + file);
    // The title shows the file name only, not its folder.
    QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle) + QStringLiteral(" - open.krv"));
    // The statistics name is the file name without its extension.
    QCOMPARE(statistics().nombreProg, QStringLiteral("open"));
    QCOMPARE(statistics().aviso, StatsNotice);
}

// Yes stops the run before opening; No keeps it running and opens nothing.
void TestFiles::openWhileRunning_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("stop it") << int(QMessageBox::Yes);
    QTest::newRow("keep running") << int(QMessageBox::No);
}

void TestFiles::openWhileRunning()
{
    QFETCH(int, answer);
    TProcesad *w = start();
    load({QStringLiteral("99000")}, false);
    // No invalid-code stop, so the Run click below can start a run.
    dirtyMachine(w, false);
    w->BotonEjecutar->click();
    // Speed 2, which is still shown afterwards, with a step delay of 5000, whatever the answer.
    w->BarraVelocidad->setValue(2);
    rig.answers = {answer};
    const bool stop = answer == QMessageBox::Yes;
    // Only a stop reaches the file dialog, which is then cancelled.
    if (stop)
        files_ = {QString()};

    w->FileOpenItem->trigger();

    QCOMPARE(rig.boxes.size(), 1);
    QCOMPARE(rig.boxes[0].text, QStringLiteral("Detener Simulación para abrir otro programa?"));
    QCOMPARE(rig.boxes[0].title, QStringLiteral("Simulando . . ."));
    QCOMPARE(rig.boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(rig.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // Stopping resets (AX back to 0, entry row 1); keeping leaves the run and the dirty values (AX
    // 101, row 9).
    QCOMPARE(int(rig.machine->runState() == RunState::Running), stop ? 0 : 1);
    QCOMPARE(rig.reg(Machine::AX), stop ? QStringLiteral("0") : QStringLiteral("101"));
    QCOMPARE(w->NextEntryRow, stop ? 1 : 9);
    QCOMPARE(w->BarraVelocidad->value(), 2);
    QCOMPARE(int(rig.machine->stepDelay()), 5000);
}

// One row per outcome of the program reader.
void TestFiles::readerOutcomes_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");  // every box shown, in order
    QTest::addColumn<QStringList>("titles"); // empty text: the plain message window
    QTest::addColumn<QString>("status");     // before the path; empty: nothing loaded
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("titled");

    // The reader's message texts, compared whole.
    const QString v3 = QStringLiteral("No se pudo abrir el archivo.");
    const QString v4 = QStringLiteral("Este archivo de una version Anterior, Parece estar Malo,\nSe detecto un final no esperado.");
    const QString v5 = QStringLiteral("Desea Intentar Abrir el archivo de Todas Formas?");
    const QString v6 = QStringLiteral("El archivo Parece estar Malo,\nSe detecto un final no esperado.");
    const QString v7 = QStringLiteral("Versión de archivo no reconocida por el Simulador.\n"
                                      "Visite la página Web para descargar la última versión de Korvalen.");
    const QString v5t = QStringLiteral("Versión No Compatible");
    const QString opened = QStringLiteral("Se ha Abierto el Archivo: ");
    const QString imported = QStringLiteral("Se ha Importado el Archivo de Version Anterior: ");
    // An empty title stands for the plain message window: application name as title, Ok as the
    // only button.
    const QString none;
    const int yes = QMessageBox::Yes, no = QMessageBox::No;

    // A missing file gives one warning, an error status with the path, an empty memory and no
    // title.
    QTest::newRow("cannot be opened") << QByteArray() << QList<int>{} << QStringList{v3 + QStringLiteral("\nEl archivo no existe.")}
                                      << QStringList{QStringLiteral("Archivo a Cargar")}
                                      << QStringLiteral("Error al Intentar Abrir: ") << QStringList{} << false;
    // A current file is read whole: two cells, and "opened" with the path in the status.
    QTest::newRow("current") << QByteArray("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n42000\nmsg\n99000\n\n") << QList<int>{}
                             << QStringList{} << QStringList{} << opened
                             << QStringList{QStringLiteral("42000"), QStringLiteral("99000")} << true;
    // A 1.3 file is imported, with its own status text.
    QTest::newRow("older 130") << QByteArray("Korvalen 1.3\n1a5\n0\n\n\n\n99000\n\n") << QList<int>{} << QStringList{}
                               << QStringList{} << imported << QStringList{QStringLiteral("99000")} << true;
    // A 1.1 file that ends early gives a plain message but keeps the cells read before the end,
    // and the program counts as loaded.
    QTest::newRow("110 ends early") << QByteArray("Korvalen 1.1\n17c\n10\n0110\n0211\n") << QList<int>{}
                                    << QStringList{v4} << QStringList{none} << imported
                                    << QStringList{QStringLiteral("0110"), QStringLiteral("0211")} << true;
    // A 1.4 file that ends early keeps its two cells, 1 and 10, under the "opened" status.
    QTest::newRow("143 ends early") << QByteArray("Korvalen 1.4 - Brask\n1bb\n20\n\n\n\n1\n\n10\n\n") << QList<int>{}
                                    << QStringList{v6} << QStringList{none} << opened
                                    << QStringList{QStringLiteral("1"), QStringLiteral("10")} << true;
    // An unknown version asks first; Yes reads the file anyway.
    QTest::newRow("unknown version, read it")
        << QByteArray("Korvalen 2.0\n1c0\n0\n\n\n\n99000\n\n") << QList<int>{yes} << QStringList{v5}
        << QStringList{v5t} << opened << QStringList{QStringLiteral("99000")} << true;
    // No brings a second message and loads nothing, so status 2 says memory is empty.
    QTest::newRow("unknown version, refuse")
        << QByteArray("Korvalen 2.0\n1c0\n0\n\n\n\n99000\n\n") << QList<int>{no} << QStringList{v5, v7}
        << QStringList{v5t, none} << QString() << QStringList{} << false;
    // An editor source file is refused with advice to use the internal editor.
    QTest::newRow("editor source") << QByteArray("#Korvalen 1.4.3.0\nLDA 1F\n") << QList<int>{}
                                   << QStringList{QStringLiteral("Usa el Editor Interno 2 Para cargar este archivo.")}
                                   << QStringList{none} << QString() << QStringList{} << false;
    QTest::newRow("unrecognised") << QByteArray("hola\n") << QList<int>{}
                                  << QStringList{QStringLiteral("NO es un archivo Válido Para Abrir en este Simulador.")}
                                  << QStringList{none} << QString() << QStringList{} << false;
    // The address-and-value dump format is read as version 0.9.9, with its own status.
    QTest::newRow("0.9.9 dump") << QByteArray("00: 0110\n01: 0211\n02: 9900\n") << QList<int>{} << QStringList{}
                                << QStringList{} << QStringLiteral("Se abrió archivo de versión anterior 0.9.9: ")
                                << QStringList{QStringLiteral("0110"), QStringLiteral("0211"), QStringLiteral("9900")}
                                << true;
    // Refused whole: no part of it runs as if it were all.
    QByteArray longer;
    // 4097 lines, one more than the addresses 000 to FFF.
    for (int a = 0; a <= 4096; ++a)
        longer += "00: 9900\n";
    QTest::newRow("longer than memory") << longer << QList<int>{}
                                        << QStringList{QStringLiteral("El programa no cabe en la memoria: pasa de la dirección FFF.")}
                                        << QStringList{none} << QString() << QStringList{} << false;
}

void TestFiles::readerOutcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, titles);
    QFETCH(QString, status);
    QFETCH(QStringList, cells);
    QFETCH(bool, titled);
    // An empty byte column means no file is written, so the path names a missing file.
    const QString file = bytes.isEmpty() ? path(QStringLiteral("missing.krv")) : write(QStringLiteral("prog.krv"), bytes);
    TProcesad *w = start();
    // A file opened before, whose name must not stay once memory holds another program or none.
    const QString previous = path(QStringLiteral("previo.krv"));
    w->MostrarEnTituloArchivoAbierto(previous);
    {
        Machine::Access a(*rig.machine);
        a->setStatus(2, QStringLiteral("Se ha Abierto el Archivo: ") + previous);
    }
    rig.answers.assign(answers.begin(), answers.end());
    files_ = {file};

    w->FileOpenItem->trigger();

    // The exact number of boxes, then each box's text and kind in order.
    QCOMPARE(rig.boxes.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(rig.boxes[i].text, texts[i]);
        if (titles[i].isEmpty()) {
            QCOMPARE(rig.boxes[i].title, QApplication::applicationName());
            QCOMPARE(rig.boxes[i].buttons, QMessageBox::Ok);
        } else {
            QCOMPARE(rig.boxes[i].title, titles[i]);
            QCOMPARE(rig.boxes[i].icon, QMessageBox::Warning);
        }
    }
    // An empty expected status means memory ended empty: the previous file's status must not stay.
    QCOMPARE(rig.status(2), status.isEmpty() ? QStringLiteral("No Hay ningún Programa en Memoria") : status + file);
    for (int a = 0; a < cells.size(); ++a)
        QCOMPARE(rig.cell(a), cells[a]);
    // The cell right after the expected ones is empty. Where nothing is expected, that is cell 0,
    // so nothing was loaded in part.
    QCOMPARE(rig.cell(cells.size()), QString());
    const QString product = QString::fromUtf8(TProcesad::ProductTitle);
    // The title names prog.krv only when a program was loaded; otherwise the previous name is gone
    // as well.
    QCOMPARE(w->windowTitle(), titled ? product + QStringLiteral(" - prog.krv") : product);
}

void TestFiles::translatedMessageShowsItsControls_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // A translation's texts are a file of its own: its control characters are shown too, and its
    // "\n" still breaks the line.
    QTest::newRow("unrecognised") << QByteArray("hola\n") << QStringLiteral("NO es v\\x1b[31málido\\x07 aquí.");
    // Here the entry's written "\n" becomes a line break, while its control bytes are still shown
    // as escapes.
    QTest::newRow("ends early") << QByteArray("Korvalen 1.4 - Brask\n1bb\n20\n\n\n\n1\n\n10\n\n")
                                << QStringLiteral("Malo,\n\\x1b[0mfin\\x01.");
}

void TestFiles::translatedMessageShowsItsControls()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    TProcesad *w = start();
    // Two entries of the message section replace the texts the reader would show.
    LanguageFile = LanguageTexts::parse(QByteArray("[mens_main]\nv8=NO es v\x1b[31m\xe1lido\x07 aqu\xed.\n"
                                                   "v6=Malo,\\n\x1b[0mfin\x01.\n"));
    // Resets the language on every way out of the slot, failed comparisons included.
    const auto restore = qScopeGuard([] { LanguageFile.reset(); });
    files_ = {write(QStringLiteral("prog.krv"), bytes)};
    w->FileOpenItem->trigger();
    // Exactly one box, with the escaped text.
    QCOMPARE(rig.boxTexts(), QStringList{shown});

    // A good file opens normally after the refused one: no new box, cell loaded, title set.
    const QString good = write(QStringLiteral("bueno.krv"), "Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\n\n");
    files_ = {good};
    w->FileOpenItem->trigger();
    QCOMPARE(rig.boxes.size(), 1);
    QCOMPARE(rig.cell(0), QStringLiteral("99000"));
    QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle) + QStringLiteral(" - bueno.krv"));
}

void TestFiles::whatIsNoFileIsRefused_data()
{
    // Each odd file kind in oddfile::All, reached either by the open command or by the command
    // line.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("commandLine"); // else the open command
    for (const oddfile::Named &odd : oddfile::All) {
        QTest::newRow(qPrintable(QStringLiteral("open, %1").arg(QLatin1String(odd.name)))) << int(odd.kind) << false;
        QTest::newRow(qPrintable(QStringLiteral("command line, %1").arg(QLatin1String(odd.name)))) << int(odd.kind) << true;
    }
}

// Refused at once, with the reason, before anything waits on it; the window goes on.
void TestFiles::whatIsNoFileIsRefused()
{
    QFETCH(int, kind);
    QFETCH(bool, commandLine);
    // The kind and the route are in the name, so no two rows share a path.
    const QString odd = path(QStringLiteral("odd-%1-%2.krv").arg(kind).arg(commandLine));
    QVERIFY(oddfile::make(oddfile::Kind(kind), odd));
    TProcesad *w = nullptr;
    {
        // The start and the open, everything that could wait on the odd file, happen inside the
        // Deadline's scope.
        const Deadline deadline("the main window's open");
        // Set before the start, so the window opens the file while it starts.
        if (commandLine)
            TProcesad::setStartCommandLine({QStringLiteral("korvalen"), odd});
        w = start();
        if (!commandLine) {
            files_ = {odd};
            w->FileOpenItem->trigger();
        }
    }
    // Both routes give the same single refusal with its reason.
    QCOMPARE(rig.boxTexts(), QStringList{QStringLiteral("No se pudo abrir el archivo.\nNo es un archivo.")});
    QCOMPARE(rig.boxes[0].title, QStringLiteral("Archivo a Cargar"));
    // At start the language chosen then says what memory holds.
    QCOMPARE(rig.status(2), commandLine ? QStringLiteral("No Hay ningún Programa en Memoria")
                                        : QStringLiteral("Error al Intentar Abrir: ") + odd);
    // Nothing was loaded, and the odd file's name is not in the title.
    QCOMPARE(rig.cell(0), QString());
    QVERIFY(!w->windowTitle().contains(QLatin1String("odd")));
}

// With MostrarInst checked, the display column of an opened program is empty; unchecked, it shows
// the converted instruction.
void TestFiles::openedProgramShowsItsMnemonics()
{
    const QString file = write(QStringLiteral("cod.krv"), "Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\n\n");
    TProcesad *w = start();
    for (bool codDown : {true, false}) {
        // Clicked only when the state differs, so the check box's own handling runs.
        if (w->MostrarInst->isChecked() != codDown)
            w->MostrarInst->click();
        files_ = {file};
        w->FileOpenItem->trigger();
        // The access is released at the end of each pass, before the next open.
        Machine::Access a(*rig.machine);
        QCOMPARE(a->row(0).display, codDown ? QString() : isa::ConviertaInst(QStringLiteral("99000")));
    }
    // The mnemonic is not empty, so the two cases really differ.
    QVERIFY(!isa::ConviertaInst(QStringLiteral("99000")).isEmpty());
}

// Three ways of replacing the program during a pause in a fetch.
void TestFiles::newProgramDropsThePausedInstruction_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("new program") << "new";
    QTest::newRow("open") << "open";
    QTest::newRow("the editor's send") << "send";
}

// Paused in the middle of a fetch, with the engine behind the window on a virtual clock: the
// fetched instruction belongs to the program that went, so Run starts the new one at 000.
void TestFiles::newProgramDropsThePausedInstruction()
{
    QFETCH(QString, command);
    const QString file = write(QStringLiteral("nuevo.krv"), "Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\n\n");
    TProcesad *w = start();
    // The send leaves the counter past the fetched instruction: the new program runs from there.
    Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
    // Two HLT lines for the send to put in memory.
    Editor->editorModel().setSource(0, QStringLiteral("HLT"));
    Editor->editorModel().setSource(1, QStringLiteral("HLT"));
    Machine &machine = *rig.machine;
    load({QStringLiteral("0211")}, false); // STA 011
    // Animation on gives the fetch pauses. Shown statistics make the host's onStatisticsModal fire
    // at the end.
    machine.settings.Animacion = true;
    machine.settings.MostrarEstadisticas = true;
    w->simulation().setSpeedPosition(9); // 250 ms
    ScriptedHost &host = w->simulation().makeHost<ScriptedHost>();
    const auto click = [w] { w->BotonEjecutar->click(); };
    // Run at 700 ms, then pause at 750, inside the first fetch's animation.
    host.at(700, click);
    host.at(750, click); // paused during the first fetch's animation
    // At 2000 ms IR already holds the fetched STA. New leaves memory empty, so a HLT is loaded
    // after it.
    host.at(2000, [&] {
        QCOMPARE(rig.reg(Machine::IR), QStringLiteral("0211"));
        if (command == QLatin1String("open")) {
            files_ = {file};
            w->FileOpenItem->trigger();
        } else if (command == QLatin1String("new")) {
            rig.answers = {QMessageBox::Yes};
            w->FileNewItem->trigger();
            rig.load(0, {QStringLiteral("99000")});
        } else {
            rig.answers = {QMessageBox::Yes}; // over the program in memory
            Editor->EnviarAMem->trigger();
        }
    });
    // At 3000 ms Run goes at full speed, with no animation pauses.
    host.at(3000, [&] {
        w->BarraVelocidad->setValue(14); // no pauses
        click();
    });
    // The run ends at the idle pass after HLT, which is then counted.
    bool ended = false;
    // Set when the end-of-run report comes; the next idle sleep then quits the session, so run()
    // returns.
    host.onStatisticsModal = [&] { ended = true; };
    host.onSleep = [&](int ms) {
        if (ended && ms == timing::IdleSleep)
            w->simulation().stop(SimulationSession::Stop::Quit);
    };
    // Blocks while the host plays its schedule on the virtual clock.
    w->simulation().run();

    // The run ended. Cell 011 is empty, so the dropped STA never wrote. One instruction, the new
    // program's HLT, was counted.
    QCOMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
    QCOMPARE(rig.cell(0x11), QString());
    QCOMPARE(statistics().counts[StatInstruccion], 1);
}

// What each command leaves in memory and status 2, and the AX the rest of the run keeps.
void TestFiles::replacingDuringAKeyboardRequest_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("cells"); // the new program
    QTest::addColumn<QString>("status2");
    QTest::addColumn<QString>("ax");
    QTest::newRow("new program") << "new" << QStringList{} << "No Hay ningún Programa en Memoria" << "0";
    // The open's status is completed with the file's path below.
    QTest::newRow("open") << "open" << QStringList{"99000"} << "Se ha Abierto el Archivo: " << "0";
    // The send leaves the registers as they were since the start.
    QTest::newRow("the editor's send") << "send" << QStringList{"99000", "99000"}
                                       << "Se Recibió el Programa del Editor Interno CON EXITO."
                                       << "0000000000000000";
}

// The device window open beside the main window and a program waiting in LDT for a value: the
// program that replaces it takes the request with the run, and a value typed afterwards belongs
// to nothing.
void TestFiles::replacingDuringAKeyboardRequest()
{
    QFETCH(QString, command);
    QFETCH(QStringList, cells);
    QFETCH(QString, status2);
    QFETCH(QString, ax);
    const QString file = write(QStringLiteral("nuevo.krv"), "Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\n\n");
    TProcesad *w = startRunning();
    // The device window, whose keyboard group shows the request.
    DispES = new TDispES(w->machine(), &w->simulation(), w);
    Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
    // The send leaves the counter past the LDT: the new program runs from there.
    Editor->editorModel().setSource(0, QStringLiteral("HLT"));
    Editor->editorModel().setSource(1, QStringLiteral("HLT"));
    // Shows the device window beside the main window.
    w->BotonMostrar->click();
    // LDT at 000 stops the run waiting for a keyboard value.
    load({QStringLiteral("40000"), QStringLiteral("41000"), QStringLiteral("99000")}, false);
    SimulationSession &session = w->simulation();

    w->BotonEjecutar->click();
    // Waits until the engine waits for input, the keyboard group is up and Run is disabled.
    QTRY_VERIFY(session.state() == RunState::WaitingForInput && DispES->GrupoTeclado->isVisible()
                && !w->BotonEjecutar->isEnabled());
    if (command == QLatin1String("new")) {
        rig.answers = {QMessageBox::Yes};
        w->FileNewItem->trigger();
    } else if (command == QLatin1String("open")) {
        files_ = {file};
        w->FileOpenItem->trigger();
        status2 += file;
    } else {
        rig.answers = {QMessageBox::Yes}; // over the program in memory
        Editor->EnviarAMem->trigger();
    }

    // The replacement stops the session at once; no wait is needed.
    QCOMPARE(session.state(), RunState::Stopped);
    // Once the engine is idle: Run and its menu are enabled with the Execute caption, the monitor
    // is back, the keyboard group is hidden and its OK disabled.
    QTRY_VERIFY(session.engineIdle());
    QTRY_VERIFY(w->BotonEjecutar->isEnabled() && w->MenuEjecutar->isEnabled());
    QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Ejecutar"));
    QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Ejecutar"));
    QTRY_VERIFY(DispES->GrupoMonitor->isVisible());
    QVERIFY(!DispES->GrupoTeclado->isVisible());
    QVERIFY(!DispES->BotonLeeTeclOK->isEnabled());
    // The count before the value is typed, which the value must not change.
    const int counted = instructionsCounted();

    // IR still holds the LDT, so the typed value makes the button usable; it answers nothing.
    type(DispES->CampoDecimal, QStringLiteral("7"));
    // The click answers nothing: the session stays stopped.
    DispES->BotonLeeTeclOK->click();
    QCOMPARE(session.state(), RunState::Stopped);
    // (Between two idle passes the engine is briefly not waiting.)
    QTRY_VERIFY(session.engineIdle());
    // AX and the instruction count are unchanged, and status 2 still shows the command's text.
    QCOMPARE(rig.reg(Machine::AX), ax);
    QCOMPARE(instructionsCounted(), counted);
    QCOMPARE(rig.status(2), status2);
    // value() gives an empty string past the end of the list, so rows the new program lacks must
    // be empty.
    for (int a = 0; a < 3; ++a)
        QCOMPARE(rig.cell(a), cells.value(a));

    // Run starts the new program as after any stop; a new program is empty until the student
    // enters one.
    if (cells.isEmpty())
        rig.load(0, {QStringLiteral("99000")});
    // Run ends normally, and the HLT leaves AX as it was.
    w->BotonEjecutar->click();
    QTRY_COMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
    QTRY_VERIFY(session.engineIdle() && w->BotonEjecutar->isEnabled());
    QCOMPARE(rig.reg(Machine::AX), ax);
}

// A reset, a new program, the editor's send and an open whose dialog is cancelled, given at each
// animation pause of a program (the fetches and the steps of its instructions): once the engine
// stands, no register or flag label, nor the arithmetic unit's list, shows the read or the write
// colour, and the grid points at the counter the command left, in the read colour.
void TestFiles::commandsLeaveNoColourOfTheStep_data()
{
    // Each of the four commands, with each of the three programs.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("program");
    for (const char *command : {"reset", "new", "send", "open"}) {
        QTest::addRow("%s, INC of a cell", command) << command << QStringList{"0800F", "99000"};
        QTest::addRow("%s, INC AX and ADD", command) << command << QStringList{"08AX", "2000F", "99000"};
        QTest::addRow("%s, PUSH and POP", command) << command << QStringList{"06AX", "07BX", "99000"};
    }
}

void TestFiles::commandsLeaveNoColourOfTheStep()
{
    QFETCH(QString, command);
    QFETCH(QStringList, program);

    // The thread is stopped; session.run() below drives the engine with the scripted host.
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    AboutBox = new TAboutBox(w);
    Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
    Editor->editorModel().setSource(0, QStringLiteral("HLT"));
    SimulationSession &session = w->simulation();
    // With animation on at track bar 6, the host sees the pauses as 1100 ms sleeps.
    w->Animacion->setChecked(true);
    // Labels in Machine::Reg order, so index r matches the register.
    QLabel *const labels[Machine::RegCount] = {w->PCvalor, w->MARvalor, w->MDRvalor, w->IRvalor, w->AXvalor,
                                               w->BXvalor, w->CXvalor, w->BPvalor, w->SPvalor, w->Zvalor,
                                               w->Nvalor, w->Cvalor, w->Ovalor};
    // A colour counts as painted when it equals the machine's read or write colour.
    const QColor read = toQColor(rig.machine->readColour()), write = toQColor(rig.machine->writeColour());
    const auto painted = [&](const QColor &c) { return c == read || c == write; };
    QAbstractItemModel *grid = w->TablaMemoria->model();

    // Each pass reruns the program and gives the command at pause number at. The loop ends at the
    // first pass whose run has fewer pauses.
    for (int at = 1;; ++at) {
        // A fresh program each pass, with AX at 101 and cell 00F at 11, so INC, ADD and PUSH have
        // something to change.
        load(program, false);
        {
            Machine::Access a(*rig.machine);
            a->setReg(Machine::AX, QStringLiteral("101"));
            a->setCellAndDisplay(0xF, QStringLiteral("11"));
        }
        w->BarraVelocidad->setValue(6);
        // A new host each pass, with a fresh count of pauses.
        ScriptedHost &host = session.makeHost<ScriptedHost>();
        int moment = 0;
        bool given = false;
        host.onSleep = [&](int ms) {
            // The counter moves only on 1100 ms sleeps, thanks to the short-circuit, so only
            // pauses are counted.
            if (ms == 1100 && ++moment == at) {
                given = true;
                if (command == QLatin1String("reset")) {
                    // The reset asks nothing and does nothing while the counter reads 000.
                    if (rig.machine->programCounter() != 0)
                        rig.answers = {QMessageBox::Yes};
                    w->ReiniciarRegs->trigger();
                } else if (command == QLatin1String("new")) {
                    rig.answers = {QMessageBox::Yes};
                    w->FileNewItem->trigger();
                } else if (command == QLatin1String("send")) {
                    rig.answers = {QMessageBox::Yes}; // over the program in memory
                    Editor->EnviarAMem->trigger();
                } else {
                    rig.answers = {QMessageBox::Yes}; // stop the run; the dialog opens nothing
                    w->FileOpenItem->trigger();
                }
            }
            // The idle pass: the run stands.
            if (ms == timing::IdleSleep && rig.machine->runState() != RunState::Running)
                host.shutdown();
        };
        // Run must start from this state, or the pass measures nothing.
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        session.run();
        if (!given)
            break;
        // Every queued answer was used, so each command asked its question.
        QVERIFY2(rig.answers.empty(), qPrintable(QStringLiteral("moment %1: a question was not asked").arg(at)));
        const QString where = QStringLiteral("moment %1: ").arg(at);
        // What the windows show once the model's changes have reached them.
        uint32_t colours[Machine::RegCount] = {};
        uint32_t alu = 0;
        {
            Machine::Access a(*rig.machine);
            for (int r = 0; r < Machine::RegCount; ++r)
                colours[r] = a->regColour(Machine::Reg(r));
            alu = a->aluColour();
        }
        // Waits for the widget to match the model, then checks the colour is neither read nor
        // write.
        QTRY_COMPARE(w->ALUvalor->palette().color(QPalette::Base), toQColor(alu));
        QVERIFY2(!painted(w->ALUvalor->palette().color(QPalette::Base)), qPrintable(where + "ALU"));
        for (int r = 0; r < Machine::RegCount; ++r) {
            QTRY_COMPARE(labels[r]->palette().color(QPalette::Window), toQColor(colours[r]));
            QVERIFY2(!painted(labels[r]->palette().color(QPalette::Window)), qPrintable(where + labels[r]->objectName()));
        }
        // The grid row at the counter, column 1, shows the read colour.
        const int pc = rig.machine->programCounter();
        QTRY_COMPARE(grid->data(grid->index(pc, 1), Qt::BackgroundRole).value<QColor>(), read);
        // A command that replaces the program or resets puts the counter at 000; the send and the
        // open leave it at the instruction that comes next.
        if (command == QLatin1String("reset") || command == QLatin1String("new"))
            QCOMPARE(pc, 0);
        else
            QVERIFY2(pc >= 0 && pc <= program.size(), qPrintable(where + QString::number(pc)));
        // The instruction that open let finish wrote nothing over open's resets.
        if (command == QLatin1String("open")) {
            // After an open, general registers and flags are 0, status 0 says stopped, and Run
            // reads Execute.
            for (auto r : {Machine::AX, Machine::BX, Machine::CX, Machine::Z, Machine::N, Machine::C, Machine::O})
                QVERIFY2(rig.reg(r) == QLatin1String("0"), qPrintable(where + rig.reg(r)));
            QCOMPARE(rig.status(0), QStringLiteral("Simulación Detenida."));
            QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Ejecutar"));
        }
    }
}

// Open answered Yes to its question and cancelled in its dialog, at each pause of an animated
// run, then Run: the run computes with what the windows showed after the open (its zeros in the
// general registers and the flags), so it ends as a fresh machine started from that ends.
void TestFiles::runAfterAnOpenThatOpensNothing_data()
{
    // Each program, with the register and cell values it starts from.
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("setup"); // "AX=101" a register, "030=1" a cell

    // Six INC AX, then STA.
    QTest::newRow("six INC AX, STA") << QStringList{"08AX", "08AX", "08AX", "08AX", "08AX", "08AX", "0200F", "99000"}
                                     << QStringList{};
    QTest::newRow("LDA, ADD, STA") << QStringList{"01030", "20031", "02032", "99000"}
                                   << QStringList{"030=1", "031=10"};
    QTest::newRow("XAB, STA") << QStringList{"03000", "0200F", "99000"} << QStringList{"AX=101", "BX=1"};
    QTest::newRow("PUSH AX, POP BX, XAB, STA")
        << QStringList{"06AX", "07BX", "03000", "0200F", "99000"} << QStringList{"AX=101", "BX=11"};
    QTest::newRow("LDT, STA") << QStringList{"40000", "0200F", "99000"} << QStringList{"AX=111"};
}

void TestFiles::runAfterAnOpenThatOpensNothing()
{
    QFETCH(QStringList, program);
    QFETCH(QStringList, setup);

    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    AboutBox = new TAboutBox(w);
    SimulationSession &session = w->simulation();
    w->Animacion->setChecked(true);
    // Counts are not reset and no report is shown, so no modal stops the run.
    rig.machine->settings.ResetEstadisticas = false;
    rig.machine->settings.MostrarEstadisticas = false;
    // Names in Machine::Reg order, so indexOf gives the register.
    static const QStringList names = {"PC", "MAR", "MDR", "IR", "AX", "BX", "CX", "BP", "SP", "Z", "N", "C", "O"};

    int moments = 0;
    for (int at = 1;; ++at) {
        {
            // Each pass resets the machine, the counts, the monitor, the prompt and the counter.
            Machine::Access a(*rig.machine);
            a->resetAll();
            a->statistics.edit([](Statistics &s) { s.counts.fill(0); });
            a->devices.edit([](Devices &d) {
                d.clearMonitor();
                d.keyboard.promptLine = KeyboardGroup::NoPrompt;
            });
            SimulationSession::setCounter(a, 0);
        }
        load(program, false);
        {
            Machine::Access a(*rig.machine);
            // Each pass also gives row 0 a text operand.
            a->setTextOperand(0, QStringLiteral("Un numero:"));
            // A name from the list sets a register; anything else is a hex address whose cell is
            // set.
            for (const QString &setting : setup) {
                const QString name = setting.section(QLatin1Char('='), 0, 0);
                if (names.contains(name))
                    a->setReg(Machine::Reg(names.indexOf(name)), setting.section(QLatin1Char('='), 1));
                else
                    a->setCellAndDisplay(name.toInt(nullptr, 16), setting.section(QLatin1Char('='), 1));
            }
        }
        w->BarraVelocidad->setValue(6);
        ScriptedHost &host = session.makeHost<ScriptedHost>();
        int moment = 0, idle = 0;
        bool opened = false;
        std::optional<ShownMachine> shown;
        // Counts every moment, pauses and keyboard requests alike, and returns true only at the
        // chosen one.
        const auto open = [&] {
            if (++moment != at)
                return false;
            opened = true;
            // Over a run going, open asks first; during a keyboard request it does not.
            if (session.state() == RunState::Running)
                rig.answers = {QMessageBox::Yes};
            // The file dialog is cancelled, so nothing is opened.
            files_ = {QString()};
            w->FileOpenItem->trigger();
            return true;
        };
        // A keyboard request counts as a moment; when it is not the chosen one, a value is entered
        // and the run goes on.
        host.onDevicesModal = [&] {
            if (!open())
                enterAValue(session);
        };
        // First idle pass after the open: snapshot what the windows show and press Run. The next
        // idle pass, or the first one when nothing was opened, ends the session.
        host.onSleep = [&](int ms) {
            if (ms == 1100)
                open();
            if (ms != timing::IdleSleep)
                return;
            if (++idle == 1 && opened) {
                shown.emplace(*rig.machine);
                QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
                return;
            }
            host.shutdown();
        };
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        session.run();
        // No open in this pass means every moment has been tried.
        if (!opened)
            break;
        ++moments;
        // The question was answered and the cancel used, so the open asked its question and showed
        // its dialog.
        QVERIFY2(rig.answers.empty() && files_.empty(), qPrintable(QStringLiteral("moment %1: open asked nothing").arg(at)));
        QVERIFY(shown);
        const QString where = QStringLiteral("open at moment %1: ").arg(at);
        {
            Machine::Access a(*rig.machine);
            QVERIFY2(a->status(2) == QLatin1String("El Programa ha Terminado."), qPrintable(where + a->status(2)));
        }
        // The snapshot shows zeros in the general registers and the flags.
        for (Machine::Reg r : {Machine::AX, Machine::BX, Machine::CX, Machine::Z, Machine::N, Machine::C, Machine::O})
            QVERIFY2(shown->regs[r] == QLatin1String("0"), qPrintable(where + names.at(r) + QLatin1String(" shown as ")
                                                                       + shown->regs[r]));
        // This run must end as a fresh machine run from the snapshot ends.
        const QString difference = firstDifference(runFreshFrom(*shown), endOfRunTexts(*rig.machine));
        if (!difference.isEmpty())
            QFAIL(qPrintable(where + difference));
    }
    // Only more than four moments tested counts as a real sweep.
    QVERIFY(moments > 4);
}

// Each row: which question, the answers to the open's and the engine's questions, and what they
// leave.
void TestFiles::openWhileAQuestionIsOpen_data()
{
    QTest::addColumn<bool>("watch"); // the memory-watch alert; else the end-of-memory question
    QTest::addColumn<int>("stop");   // the answer to the open's question
    QTest::addColumn<int>("answer"); // the engine's question's, given after the open
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status0");
    QTest::addColumn<QString>("fff");
    QTest::addColumn<int>("counted");
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    const QString run = QStringLiteral("&Ejecutar"), resume = QStringLiteral("&Reanudar");
    const QString stopped = QStringLiteral("Simulación Detenida.");
    // Kept running, the question goes on as if nothing had been asked.
    QTest::newRow("end of memory, kept, Yes: paused")
        << false << no << yes << resume << "Error ...." << "101" << 1;
    QTest::newRow("end of memory, kept, No: runs to its end")
        << false << no << no << run << "Simulación Completa." << "101" << 2;
    QTest::newRow("watch, kept, Cancel: paused")
        << true << no << cancel << resume << "Simulación Detenida" << "" << 2;
    // Stopped, the question's answer writes nothing: STB, which has written nothing yet, starts
    // again at the next Run; STA, whose alert comes after its steps, is finished and counted.
    QTest::newRow("end of memory, stopped, Yes") << false << yes << yes << run << stopped << "" << 0;
    QTest::newRow("end of memory, stopped, No") << false << yes << no << run << stopped << "" << 0;
    // Stopped, the watch alert's answer still leaves STA finished: two counted.
    QTest::newRow("watch, stopped, Yes") << true << yes << yes << run << stopped << "" << 2;
    QTest::newRow("watch, stopped, No") << true << yes << no << run << stopped << "" << 2;
    QTest::newRow("watch, stopped, Cancel") << true << yes << cancel << run << stopped << "" << 2;
}

// A question of the engine open over a running program holds a program that still runs: Open
// asks before it stops it, also when the file dialog is then cancelled.
void TestFiles::openWhileAQuestionIsOpen()
{
    QFETCH(bool, watch);
    QFETCH(int, stop);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    QFETCH(QString, status0);
    QFETCH(QString, fff);
    QFETCH(int, counted);
    TProcesad *w = startRunning();
    SimulationSession &session = w->simulation();
    QString title;
    if (watch) {
        // LDA 030, STA 020 with 020 watched for a change, HLT.
        load({QStringLiteral("01030"), QStringLiteral("02020"), QStringLiteral("99000")}, false);
        // The value at 030 that LDA loads.
        rig.load(0x30, {QStringLiteral("1")});
        // Watch slot 0 on address 20, set through its options to pause when the cell changes.
        Vigilar = new TVigilar(w->machine(), w);
        QTest::keyClicks(Vigilar->slot[0].DirMem, QStringLiteral("20"));
        Vigilar->slot[0].BtnMasOpci->click();
        Vigilar->slot[0].PausarPos->click();
        // The alert's title, matched in onBox.
        title = QStringLiteral("Vigilante de Memoria (Simulación en Pausa)");
    } else {
        // STB FFF with BX 1, past the end of memory; HLT.
        load({QStringLiteral("51FFF"), QStringLiteral("99000")}, false);
        Machine::Access a(*rig.machine);
        a->setReg(Machine::AX, QStringLiteral("101"));
        a->setReg(Machine::BX, QStringLiteral("1"));
        // The STB error question's title.
        title = QStringLiteral("STB: Error");
    }
    // The speed, which the open must leave unchanged.
    const int speed = w->BarraVelocidad->value();
    // Quitting marks "not yet seen"; onBox changes both the first time it acts.
    RunState whileAsked = RunState::Quitting, afterOpen = RunState::Quitting;
    int dialogsAfterOpen = -1;
    // Acts once, on the engine's question only: triggers Open inside it and records the states and
    // the dialog count. The queue is then cleared, so an unused cancel does not fail cleanup.
    rig.onBox = [&](const MessageRequest &box) {
        if (box.title != title || whileAsked != RunState::Quitting)
            return;
        whileAsked = session.state();
        files_ = {QString()}; // the file dialog, if shown, cancelled
        w->FileOpenItem->trigger();
        afterOpen = session.state();
        dialogsAfterOpen = int(dialogs_.size());
        files_.clear();
    };
    // First the answer to the open's question, then the engine question's.
    rig.answers = {stop, answer};

    w->BotonEjecutar->click();
    QTRY_VERIFY(whileAsked != RunState::Quitting);
    QCOMPARE(whileAsked, RunState::Asking);
    // Two boxes: the engine's question, then the open's.
    QCOMPARE(rig.boxes.size(), 2);
    QCOMPARE(rig.boxes[1].text, QStringLiteral("Detener Simulación para abrir otro programa?"));
    QCOMPARE(rig.boxes[1].title, QStringLiteral("Simulando . . ."));
    QCOMPARE(rig.boxes[1].icon, QMessageBox::Warning);
    QCOMPARE(rig.boxes[1].buttons, QMessageBox::Yes | QMessageBox::No);
    // Answered Yes the run stops at once, before the question has its answer.
    QCOMPARE(afterOpen, stop == QMessageBox::Yes ? RunState::Stopped : RunState::Asking);
    // Only a stop reaches the file dialog.
    QCOMPARE(dialogsAfterOpen, stop == QMessageBox::Yes ? 1 : 0);
    QCOMPARE(w->BarraVelocidad->value(), speed);

    // Once idle: the caption, enabled controls, status 0, cell FFF and the count the row expects,
    // and no third box.
    QTRY_VERIFY(session.engineIdle());
    QTRY_COMPARE(w->BotonEjecutar->text(), caption);
    QVERIFY(w->BotonEjecutar->isEnabled() && w->MenuEjecutar->isEnabled());
    QCOMPARE(rig.status(0), status0);
    QCOMPARE(rig.cell(0xFFF), fff);
    QCOMPARE(instructionsCounted(), counted);
    QCOMPARE(rig.boxes.size(), 2);

    // The next Run goes on from where the run stood, to the end.
    w->BotonEjecutar->click();
    // The next Run counts more and ends stopped, after the halt.
    QTRY_VERIFY(instructionsCounted() > counted && session.engineIdle());
    QCOMPARE(session.state(), RunState::Stopped);
    QCOMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
}

void TestFiles::saveAndSaveAs()
{
    TProcesad *w = start();
    load({QStringLiteral("42000"), QStringLiteral("99000")}, true);
    {
        Machine::Access a(*rig.machine);
        // A text with ñ, which the saved bytes hold as the single byte \xF1.
        a->setTextOperand(0, QStringLiteral("Año"));
    }
    // No name chosen yet: save asks for one; a name without extension gets ".krv".
    files_ = {path(QStringLiteral("first"))};
    w->FileSaveItem->trigger();
    const QString first = path(QStringLiteral("first.krv"));
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(dialogs_[0].kind, ProgramFileDialog::Kind::Save);
    QCOMPARE(dialogs_[0].title, QStringLiteral("Guardar el Programa en un Archivo"));
    // Five filters; the fourth covers programs, text and asm.
    QCOMPARE(dialogs_[0].filters.size(), 5);
    QCOMPARE(dialogs_[0].filters[3].description, QStringLiteral("Programas, Texto y Asm (*.krv, *.txt, *.asm)"));
    // The exact bytes written, text operand included.
    QCOMPARE(read(first), QByteArray("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n42000\nA\xF1o\n99000\n\n"));
    // A save clears the changed mark, names the path in status 2, and sets the title and the
    // statistics name.
    QCOMPARE(rig.status(1), QStringLiteral("-"));
    QCOMPARE(rig.status(2), QStringLiteral("Se Guardo Su Programa con Exito en: ") + first);
    QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle) + QStringLiteral(" - first.krv"));
    QCOMPARE(statistics().nombreProg, QStringLiteral("first"));
    QCOMPARE(statistics().aviso, StatsNotice);

    // Save as proposes the target and moves it; cancelling it writes nothing.
    dialogs_.clear();
    files_ = {QString()};
    w->FileSaveAsItem->trigger();
    QCOMPARE(dialogs_.size(), 1);
    // Save As proposes the current target; the cancel leaves it.
    QCOMPARE(dialogs_[0].fileName, first);
    const QString second = path(QStringLiteral("second.krv"));
    files_ = {second};
    w->FileSaveAsItem->trigger();
    QVERIFY(QFile::exists(second));
    {
        Machine::Access a(*rig.machine);
        // Changing a cell after Save As, then Save, writes to second.krv without a dialog: there
        // are still only 2.
        a->setCell(0, QStringLiteral("99000"));
    }
    w->FileSaveItem->trigger();
    QCOMPARE(dialogs_.size(), 2);
    const QByteArray secondProgram("Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n99000\nA\xF1o\n99000\n\n");
    QCOMPARE(read(second), secondProgram);

    // Opening another file forgets the target: save asks for a name, and the file saved last
    // keeps its own program.
    const QByteArray otherProgram("Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n01005\n\n");
    const QString other = write(QStringLiteral("other.krv"), otherProgram);
    files_ = {other};
    w->FileOpenItem->trigger();
    QCOMPARE(rig.cell(0), QStringLiteral("01005"));
    dialogs_.clear();
    files_ = {QString()};
    w->FileSaveItem->trigger();
    // After the open, Save asks again and proposes no name; neither file was touched.
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(dialogs_[0].kind, ProgramFileDialog::Kind::Save);
    QCOMPARE(dialogs_[0].fileName, QString());
    QCOMPARE(read(second), secondProgram);
    QCOMPARE(read(other), otherProgram);
    // No box at any point.
    QVERIFY(rig.boxes.isEmpty());
}

// Memory with no cell but one text operand counts as empty. Both commands refuse with a message,
// show no dialog and leave the file.
void TestFiles::emptyMemoryIsNotSaved()
{
    TProcesad *w = start();
    load({QStringLiteral("99000")}, true);
    const QString target = path(QStringLiteral("kept.krv"));
    files_ = {target};
    w->FileSaveAsItem->trigger();
    const QByteArray before = read(target);
    {
        Machine::Access a(*rig.machine);
        a->setCell(0, QString());
        // Only a text operand remains, on row 3.
        a->setTextOperand(3, QStringLiteral("sólo un comentario"));
    }
    dialogs_.clear();
    for (QAction *command : {w->FileSaveItem, w->FileSaveAsItem}) {
        rig.boxes.clear();
        command->trigger();
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].text, QStringLiteral("No hay ningun Programa en Memoria Para Grabar."));
        QCOMPARE(rig.boxes[0].title, QApplication::applicationName());
    }
    QVERIFY(dialogs_.isEmpty());
    QCOMPARE(read(target), before);
}

// The folder is missing, or the file grows past the size limit.
void TestFiles::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("no such folder") << false;
    QTest::newRow("file too large for the disk") << true;
}

void TestFiles::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, diskFull);
    const QString folder = path(QStringLiteral("full"));
    QDir().mkpath(folder);
    // For the disk-full row an old file already exists; for the other, the folder does not exist.
    const QString target = diskFull ? write(QStringLiteral("full/old.krv"), "old contents\n")
                                    : path(QStringLiteral("gone/old.krv"));
    TProcesad *w = start();
    QStringList program;
    // 200 cells of 16 characters, well beyond the 256-byte limit.
    for (int i = 0; i < 200; ++i)
        program << QStringLiteral("0000000000000101");
    load(program, true);
    const QString title = w->windowTitle();
    files_ = {target};

    // Exceeding RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. It is ignored, so
    // the write fails instead.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (diskFull) {
        rlimit small = saved;
        small.rlim_cur = 256;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    w->FileSaveAsItem->trigger();
    // The limit and the handler are restored straight after the save, so nothing else runs under
    // them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // One warning, an error status with the path, the changed mark kept and the title unchanged.
    QCOMPARE(rig.boxes.size(), 1);
    QCOMPARE(rig.boxes[0].text, QStringLiteral("No se pudo abrir el archivo de salida."));
    QCOMPARE(rig.boxes[0].title, QStringLiteral("Archivo a grabar"));
    QCOMPARE(rig.boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(rig.status(2), QStringLiteral("Error al Intentar Abrir: ") + target);
    QCOMPARE(rig.status(1), QStringLiteral("*"));
    QCOMPARE(w->windowTitle(), title);
    if (diskFull) {
        QCOMPARE(read(target), QByteArray("old contents\n"));
        // The old file is intact, and no other file, hidden ones included, is left in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.krv")});
    }
}

// For exit, the close box and open, each answer and outcome; goesOn tells whether the command went
// ahead.
void TestFiles::saveQuestionBeforeLeaving_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<SaveAnswer>("save");
    QTest::addColumn<bool>("goesOn");
    for (const char *command : {"exit", "close box", "open"}) {
        QTest::addRow("%s: yes, saved", command) << command << int(QMessageBox::Yes) << SaveAnswer::Written << true;
        QTest::addRow("%s: yes, name not given", command)
            << command << int(QMessageBox::Yes) << SaveAnswer::DialogCancelled << false;
        QTest::addRow("%s: yes, save failed", command)
            << command << int(QMessageBox::Yes) << SaveAnswer::WriteFails << false;
        QTest::addRow("%s: yes, memory emptied", command)
            << command << int(QMessageBox::Yes) << SaveAnswer::NothingToSave << true;
        QTest::addRow("%s: no", command) << command << int(QMessageBox::No) << SaveAnswer::Written << true;
        QTest::addRow("%s: cancel", command) << command << int(QMessageBox::Cancel) << SaveAnswer::Written << false;
    }
}

void TestFiles::saveQuestionBeforeLeaving()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(SaveAnswer, save);
    QFETCH(bool, goesOn);
    TProcesad *w = start();
    // NothingToSave leaves cell 0 empty but still marked as changed.
    const QString program = save == SaveAnswer::NothingToSave ? QString() : QStringLiteral("99000");
    load({program}, true);
    rig.answers = {answer};
    const QString target = path(QStringLiteral("answer.krv"));
    QFile::remove(target);
    // Only Yes with something to save reaches the save dialog.
    if (answer == QMessageBox::Yes && save != SaveAnswer::NothingToSave)
        queueSaveAnswer(save);
    // An open that goes ahead then shows its own dialog, which is cancelled.
    if (command == QLatin1String("open") && goesOn)
        files_.push_back(QString()); // the open dialog, cancelled

    bool closed = false;
    if (command == QLatin1String("exit"))
        w->FileExitItem->trigger();
    else if (command == QLatin1String("close box"))
        closed = w->close();
    else
        w->FileOpenItem->trigger();

    // value(0) gives an empty request when no box came, so the missing question fails by its text.
    QCOMPARE(rig.boxes.value(0).text, ChangedQuestion);
    QCOMPARE(rig.boxes.value(0).title, QStringLiteral("Mensaje de Korvalen"));
    // The file exists only when Yes saved it.
    QCOMPARE(QFile::exists(target), answer == QMessageBox::Yes && save == SaveAnswer::Written);
    QCOMPARE(rig.cell(0), program);
    if (command == QLatin1String("open")) {
        // The last dialog is an Open one only when the open went ahead.
        const bool openDialogShown = !dialogs_.isEmpty() && dialogs_.back().kind == ProgramFileDialog::Kind::Open;
        QCOMPARE(openDialogShown, goesOn);
    } else {
        // Exit and the close box go ahead when the machine is quitting.
        QCOMPARE(int(rig.machine->runState() == RunState::Quitting), goesOn ? 1 : 0);
        if (command == QLatin1String("close box"))
            QCOMPARE(closed, goesOn);
    }
    if (save == SaveAnswer::NothingToSave)
        QCOMPARE(rig.boxes.value(1).text, QStringLiteral("No hay ningun Programa en Memoria Para Grabar."));
    // A program kept on a failed or refused save is still marked as changed.
    QCOMPARE(rig.status(1), answer == QMessageBox::Yes && save == SaveAnswer::Written ? QStringLiteral("-")
                                                                                    : QStringLiteral("*"));
}

// The shown name is the last part after either separator. The statistics name drops the last four
// characters, so "a.k" gives nothing. Started with a file, the statistics name is the default.
void TestFiles::titleRules_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withArgument");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("name");
    QTest::newRow("full path") << "/home/ana/programas/suma.krv" << false << "suma.krv" << "suma";
    QTest::newRow("no separator") << "suma.krv" << false << "suma.krv" << "suma";
    QTest::newRow("backslashes") << "C:\\Programas\\resta.krv" << false << "resta.krv" << "resta";
    QTest::newRow("name shorter than 4") << "/tmp/a.k" << false << "a.k" << "";
    QTest::newRow("started with a file") << "/tmp/suma.krv" << true << "suma.krv" << "El Programa en Memoria";
}

void TestFiles::titleRules()
{
    QFETCH(QString, path);
    QFETCH(bool, withArgument);
    QFETCH(QString, shown);
    QFETCH(QString, name);
    TProcesad *w = start();
    // A start file on the command line keeps the statistics name at its default.
    if (withArgument)
        TProcesad::setStartCommandLine({QStringLiteral("korvalen"), QStringLiteral("/tmp/inicio.krv")});
    {
        Machine::Access a(*rig.machine);
        // The changed mark, which the title call clears.
        a->setStatus(1, QStringLiteral("*"));
    }
    w->MostrarEnTituloArchivoAbierto(path);
    QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle) + QStringLiteral(" - ") + shown);
    QCOMPARE(rig.status(1), QStringLiteral("-"));
    QCOMPARE(statistics().nombreProg, name);
    QCOMPARE(statistics().aviso, StatsNotice);
}

// A translation may give the main window's "t3" another text than the statistics window's.
void TestFiles::titleNoticeOfTheStatisticsSection()
{
    // A command line with no file.
    TProcesad::setStartCommandLine({QStringLiteral("korvalen")});
    TProcesad *w = start();
    // Both sections define t3, and each must be read from its own section.
    LanguageFile = LanguageTexts::parse("[vtna_ppal]\nt3=main window\n[vtna_estadis]\nt3=statistics window\n");
    w->MostrarEnTituloArchivoAbierto(QStringLiteral("/tmp/suma.krv"));
    // Reset before comparing; the notice was already taken.
    LanguageFile.reset();
    QCOMPARE(statistics().aviso, QStringLiteral("statistics window"));
}

void TestFiles::commandLineProgramOpensAtStart()
{
    // No language chosen yet at that point: the reader loads the stored one itself.
    writeInteger(OptionsKey, QStringLiteral("Idioma"), 2);
    // An English file with a single status-bar entry, put in the program folder.
    QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), "[statusbar]\ns7=Opened:\n"));
    const QString file = write(QStringLiteral("start.krv"), "Korvalen 1.4 - Brask\n1bb\n1\n\n\n\n42000\nHola\n99000\n\n");
    TProcesad::setStartCommandLine({QStringLiteral("korvalen"), file});
    // Reset, so the start has to load the language itself.
    LanguageFile.reset();

    TProcesad *w = start();
    // Restored right after the start, so later slots see Idioma 1 and no English file.
    writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
    QFile::remove(rig.programFolder() + QStringLiteral("/krvl_eng.lng"));

    // The grid itself shows the two cells read from the file.
    QCOMPARE(w->memoryGrid()->cellText(MemoryGridModel::CellColumn, 1), QStringLiteral("42000"));
    QCOMPARE(w->memoryGrid()->cellText(MemoryGridModel::CellColumn, 2), QStringLiteral("99000"));
    // The status uses the English entry, then the path.
    QCOMPARE(rig.status(2), QStringLiteral("Opened: ") + file);
    QCOMPARE(w->windowTitle(), QString::fromUtf8(TProcesad::ProductTitle) + QStringLiteral(" - start.krv"));
    // Opened from the command line, the statistics name stays at its default.
    QCOMPARE(statistics().nombreProg, QStringLiteral("El Programa en Memoria"));
    QVERIFY(rig.boxes.isEmpty());
}

// The English file as it comes with the program: its values lose their blanks as they are read,
// and a path still stands one blank after them.
void TestFiles::englishTextsStandApartFromTheNames()
{
    // The English file shipped beside the test binary, copied into the program folder.
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/krvl_eng.lng"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), shipped.readAll()));
    writeInteger(OptionsKey, QStringLiteral("Idioma"), 2);
    TProcesad *w = start();
    writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
    QFile::remove(rig.programFolder() + QStringLiteral("/krvl_eng.lng"));

    const QString file = write(QStringLiteral("english.krv"), "Korvalen 1.4 - Brask\n1bb\n0\n\n\n\n99000\n\n");
    files_ = {file};
    w->FileOpenItem->trigger();
    // The open status: the English text, one blank, then the path.
    QCOMPARE(rig.status(2), QStringLiteral("Opened the file: ") + file);

    const QString saved = path(QStringLiteral("english-saved.krv"));
    files_ = {saved};
    w->FileSaveAsItem->trigger();
    // The same for Save As.
    QCOMPARE(rig.status(2), QStringLiteral("Your program was saved to: ") + saved);

    const QString folder = path(QStringLiteral("english-folder.krv"));
    QVERIFY(QDir().mkpath(folder));
    files_ = {folder};
    w->FileOpenItem->trigger();
    // A folder named like a program is refused as not a file, with its reason in English.
    QCOMPARE(rig.boxTexts(), QStringList{QStringLiteral("The file could not be opened.\nIt is not a file.")});
    QCOMPARE(rig.status(2), QStringLiteral("Could not open: ") + folder);
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
