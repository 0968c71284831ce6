// The run button, speed, animation, follow boxes, flag toggles and register reset; and a first
// program run by the real simulation thread behind the window.

#include "support/GuiRig.h"
#include "support/RunFieldsForTesting.h"
#include "support/ScriptedHost.h"

#include "app/Forms.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/Config.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QtTest>

using namespace guirig;

// Qt Test fixture for the main window's run controls. One GuiRig is shared by every case: it is
// set up once in initTestCase, its records are cleared before each case, and its windows are
// closed after each case.
class TestRunControls : public QObject {
    Q_OBJECT
    GuiRig rig;

private Q_SLOTS:
    // Runs once before any case. The language option and decimal separator written here stay in
    // force for every case, so each expected message text below is compared against one fixed
    // setting.
    void initTestCase()
    {
        // If the rig cannot be set up, the whole class fails here rather than separately in each
        // case.
        QVERIFY(rig.setUp());
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        writeText(InternationalKey, QStringLiteral("sDecimal"), QStringLiteral(","));
        // Sets No as the rig's default answer to message boxes. Cases that expect a prompt queue
        // their own answer in rig.answers.
        rig.defaultAnswer = QMessageBox::No;
    }
    // Every case counts rig.boxes from zero, so the records left by the previous case are cleared
    // first.
    void init() { rig.clearRecords(); }
    // Closing every window after each case lets the next rig.start build a fresh main window.
    void cleanup() { rig.closeAll(); }

    void emptyMemoryRefusesToRun();
    void runPauseResume();
    void statisticsZeroedOnlyFromTheStart_data();
    void statisticsZeroedOnlyFromTheStart();
    void speedTable_data();
    void speedTable();
    void animationSwitch();
    void animationOffKeepsTheTrack();
    void flagToggles_data();
    void flagToggles();
    void followBoxesMirrorTheOptions();
    void registerReset_data();
    void registerReset();
    void resetDuringAKeyboardRequest_data();
    void resetDuringAKeyboardRequest();
    void resetActsOnEveryRunUnderWay_data();
    void resetActsOnEveryRunUnderWay();
    void firstProgramRuns();
    void runStartsAtOnce_data();
    void runStartsAtOnce();
};

// Checks the warning shown when memory address 000 is empty, both before a run and while one is
// under way.
void TestRunControls::emptyMemoryRefusesToRun()
{
    // Thread::Stopped is used, so each check follows the click directly with no QTRY wait.
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    // The program is loaded at address 5 only, which leaves 000 empty; that is the case the
    // warning guards.
    rig.load(5, {QStringLiteral("99000")});
    w->BotonEjecutar->click();
    // Exactly one box is expected, and its text, title and icon are checked next. The run state
    // must remain not Running.
    QCOMPARE(rig.boxes.size(), 1);
    QCOMPARE(rig.boxes[0].text, QStringLiteral("No hay ningun Programa en la Memoria!!\n\nIntroduzca uno:\n"
                                               "-instrucción por instrucción.\n-Escriba uno Usando el Editor\n"
                                               "-o Abra uno desde un archivo."));
    QCOMPARE(rig.boxes[0].title, QStringLiteral("Atención"));
    QCOMPARE(rig.boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
    // Also while running a program that has emptied address 000: the message instead of a pause.
    rig.load(0, {QStringLiteral("99000")});
    w->BotonEjecutar->click();
    // Empties 000 in the middle of the run. The menu command then raises a second warning, and the
    // run stays Running instead of pausing.
    rig.load(0, {QString()});
    w->MenuEjecutar->trigger();
    QCOMPARE(rig.boxes.size(), 2);
    QCOMPARE(int(rig.machine->runState() == RunState::Running), 1);
}

// One click starts the run and a second click pauses it; the menu item then resumes it. The button
// label cycles from Ejecutar to Pausar to Reanudar and back to Pausar.
void TestRunControls::runPauseResume()
{
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    rig.load(0, {QStringLiteral("99000")});
    {
        // The braces end the Access before the click, so it is not held while the window handles
        // the run.
        Machine::Access a(*rig.machine);
        a->setMessage(QStringLiteral("viejo"), wincolour::Red);
    }
    w->BotonEjecutar->click();
    // QTRY is used because the label changes only once the run has actually started.
    QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Pausar"));
    QCOMPARE(int(rig.machine->runState() == RunState::Running), 1);
    QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Pausar Simulación"));
    QCOMPARE(rig.status(0), QStringLiteral("Simulando . . ."));
    // While running, the instruction-entry controls and the operation list are disabled. Pausing
    // re-enables all of them.
    QVERIFY(!w->ValorInst->isEnabled() && !w->BotonAgregarInst->isEnabled() && !w->BotonBorrarInst->isEnabled());
    QVERIFY(!w->ListaDeOp->isEnabled());
    QCOMPARE(w->OpAIntroducirEnMem->text(), QString());

    w->BotonEjecutar->click();
    QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Reanudar"));
    QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
    QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Reanudar Simulación"));
    QCOMPARE(rig.status(0), QStringLiteral("Simulación Detenida"));
    QVERIFY(w->ValorInst->isEnabled() && w->BotonAgregarInst->isEnabled() && w->BotonBorrarInst->isEnabled());
    QVERIFY(w->ListaDeOp->isEnabled());

    // The menu item resumes the run in the same way the button does.
    w->MenuEjecutar->trigger();
    QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Pausar"));
}

// Statistics are zeroed on Run only when PC reads 000 and the option is on. A run resumed at 02B
// keeps its statistics even with the option on.
void TestRunControls::statisticsZeroedOnlyFromTheStart_data()
{
    QTest::addColumn<QString>("pc");
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("zeroed");
    QTest::newRow("000, option on") << "000" << true << true;
    QTest::newRow("000, option off") << "000" << false << false;
    QTest::newRow("resume mid-program") << "02B" << true << false;
}

void TestRunControls::statisticsZeroedOnlyFromTheStart()
{
    QFETCH(QString, pc);
    QFETCH(bool, option);
    QFETCH(bool, zeroed);
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    rig.load(0, {QStringLiteral("99000")});
    // Sets the option directly in the machine's settings, without going through any window.
    rig.machine->settings.ResetEstadisticas = option;
    {
        Machine::Access a(*rig.machine);
        a->setReg(Machine::PC, pc);
        // Fills every counter with 7 and marks vel and aviso, so the checks can tell which fields
        // the reset touched.
        a->statistics.edit([](Statistics &s) {
            s.counts.fill(7);
            s.vel = QStringLiteral("55");
            s.aviso = QStringLiteral("antes");
        });
    }
    w->BotonEjecutar->click();
    Machine::Access a(*rig.machine);
    // The StatSalida counter reads 0 when zeroed and 7 otherwise. vel keeps "55" in every row, so
    // zeroing never resets the speed text.
    QCOMPARE(a->statistics.get().counts[StatSalida], zeroed ? 0 : 7);
    QCOMPARE(a->statistics.get().aviso, zeroed ? QStringLiteral("mostrará acá sus estadistícas después o durante su ejecución.")
                                           : QStringLiteral("antes"));
    QCOMPARE(a->statistics.get().vel, QStringLiteral("55"));
}

// One row per slider position, 0 to 14, with the expected step delay in ms. Position 0 is the
// slowest at 8000 and position 14 has no delay.
void TestRunControls::speedTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("delay");
    const int table[15] = {8000, 6400, 5000, 3800, 2300, 1500, 1100, 750, 500, 250, 100, 60, 30, 10, 0};
    for (int p = 0; p < 15; ++p)
        QTest::addRow("%d", p) << p << table[p];
}

void TestRunControls::speedTable()
{
    QFETCH(int, position);
    QFETCH(int, delay);
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    // Moves the slider to a different value first, so that setValue(position) is a real change and
    // emits valueChanged. For example, position 5 starts from 6, and every other position starts
    // from 5.
    w->BarraVelocidad->setValue(position == 5 ? 6 : 5);
    w->BarraVelocidad->setValue(position);
    // stepDelay must match the table entry, while settings.BarraVelocidad stores the raw slider
    // position.
    QCOMPARE(rig.machine->stepDelay(), delay);
    QCOMPARE(rig.machine->settings.BarraVelocidad.load(), position);
}

void TestRunControls::animationSwitch()
{
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    rig.load(0, {QStringLiteral("99000")});
    {
        Machine::Access a(*rig.machine);
        // Puts a marker in status field 2 so the test can see whether switching animation off
        // writes there.
        a->setStatus(2, QStringLiteral("quieto"));
    }
    // With animation off, the speed bar and both follow boxes are disabled and the Max label turns
    // bold. Turning animation back on reverses each of these.
    w->Animacion->setChecked(false);
    QVERIFY(!rig.machine->settings.Animacion);
    QVERIFY(!w->BarraVelocidad->isEnabled());
    QVERIFY(w->BarraVelMax->font().bold());
    QVERIFY(!w->SeguirMem->isEnabled() && !w->SeguirMemInst->isEnabled());
    QCOMPARE(rig.status(2), QStringLiteral("quieto")); // stopped: nothing written
    // 1500 is the table's entry for position 5, so switching animation off does not alter the
    // delay that stepDelay reports.
    QCOMPARE(rig.machine->stepDelay(), 1500);

    w->Animacion->setChecked(true);
    QVERIFY(w->BarraVelocidad->isEnabled());
    QVERIFY(!w->BarraVelMax->font().bold());
    QVERIFY(w->SeguirMem->isEnabled());

    // Only during a run does switching animation off write its message to status field 2.
    w->BotonEjecutar->click();
    w->Animacion->setChecked(false);
    QCOMPARE(rig.status(2), QStringLiteral("El Programa se esta Ejecutando sin Animación"));
}

// Without animation the speed bar stays where it is, disabled: its track, ticks and "Min"/"Max"
// are drawn, its thumb is not.
void TestRunControls::animationOffKeepsTheTrack()
{
    // The window is shown and exposed so that grab() returns real rendered pixels.
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QSlider *bar = w->BarraVelocidad;
    // Sets a position, lets pending repaints run, then grabs the slider. Comparing two grabs tells
    // whether the thumb was drawn.
    const auto drawn = [bar](int position) {
        bar->setValue(position);
        QCoreApplication::processEvents();
        return bar->grab().toImage();
    };
    const QImage onAt3 = drawn(3);
    QVERIFY(drawn(9) != onAt3); // the thumb moves with the position

    w->Animacion->setChecked(false);
    QVERIFY(bar->isVisible() && !bar->isEnabled());
    QVERIFY(w->BarraVelMin->isVisible() && w->BarraVelMax->isVisible());
    const QImage offAt3 = drawn(3);
    QCOMPARE(drawn(9), offAt3); // no thumb: the position leaves no mark
    QVERIFY(offAt3 != onAt3);
    // The track and its ticks are still drawn.
    QImage blank(offAt3.size(), offAt3.format());
    blank.fill(offAt3.pixel(0, 0));
    QVERIFY(offAt3 != blank);

    w->Animacion->setChecked(true);
    QVERIFY(bar->isEnabled());
    // Once re-enabled, the thumb is drawn again, so different positions give different images.
    QVERIFY(drawn(9) != drawn(3));
}

// Double-clicking a flag label turns 0 into 1 and 1 into 0. Any other value becomes 1.
void TestRunControls::flagToggles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("1") << "1" << "0";
    QTest::newRow("other") << "x" << "1";
}

void TestRunControls::flagToggles()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    // Pairs each of the Z, N, C and O labels with its register, so one loop checks all four flags.
    const QList<std::pair<QLabel *, Machine::Reg>> flags = {
        {w->Zvalor, Machine::Z}, {w->Nvalor, Machine::N}, {w->Cvalor, Machine::C}, {w->Ovalor, Machine::O}};
    for (const auto &[label, flag] : flags) {
        {
            Machine::Access a(*rig.machine);
            // The braces release the Access before the double click.
            a->setReg(flag, before);
        }
        QTest::mouseDClick(label, Qt::LeftButton);
        QCOMPARE(rig.reg(flag), after);
    }
}

// The follow boxes in the main window and in the configuration window stay in step in both
// directions, and each change is written to the machine settings.
void TestRunControls::followBoxesMirrorTheOptions()
{
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    // Configuracion is a global pointer. The test creates the window here, and deletes it and
    // resets the pointer to null at the end.
    Configuracion = new TConfiguracion(w);
    // Called after Configuracion exists, so the configuration window's boxes are connected to the
    // main window's.
    w->connectToolWindows();
    w->SeguirMem->setChecked(true);
    QVERIFY(Configuracion->SeguirMem->isChecked());
    QVERIFY(rig.machine->settings.SeguirMem);
    Configuracion->SeguirMemInst->setChecked(true);
    QVERIFY(w->SeguirMemInst->isChecked());
    QVERIFY(rig.machine->settings.SeguirMemInst);
    Configuracion->SeguirMemInst->setChecked(false);
    QVERIFY(!w->SeguirMemInst->isChecked());
    Configuracion->CheckBoxIgnorarErrores->setChecked(true);
    QVERIFY(rig.machine->settings.IgnorarErrores);
    delete Configuracion;
    Configuracion = nullptr;
}

// pc is the machine's internal program counter. With 0 there is no prompt and nothing is reset;
// otherwise the queued answer decides.
void TestRunControls::registerReset_data()
{
    QTest::addColumn<int>("pc");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reset");
    QTest::newRow("after HLT: nothing") << 0 << int(QMessageBox::Yes) << false;
    QTest::newRow("no") << 0x12 << int(QMessageBox::No) << false;
    QTest::newRow("yes") << 0x12 << int(QMessageBox::Yes) << true;
}

void TestRunControls::registerReset()
{
    QFETCH(int, pc);
    QFETCH(int, answer);
    QFETCH(bool, reset);
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    rig.load(0, {QStringLiteral("99000")});
    // The invalid-code stop leaves the run button, its menu item and the list off.
    rig.stopAtAnInvalidCode();
    // Sets the internal counter separately from the PC register text written next. The prompt
    // follows this counter: with 0 no box appears, even though PC shows 012.
    RunFieldsForTesting::setProgramCounter(*rig.machine, pc);
    {
        Machine::Access a(*rig.machine);
        a->setReg(Machine::PC, QStringLiteral("012"));
        a->setReg(Machine::AX, QStringLiteral("101"));
        a->setReg(Machine::SP, QStringLiteral("F7F"));
        a->setReg(Machine::BP, QStringLiteral("F70"));
        a->setReg(Machine::C, QStringLiteral("1"));
    }
    // Shown before the command, so that the window's state after it is the command's doing.
    QTRY_VERIFY(!w->BotonEjecutar->isEnabled());
    // Queues the answer for the confirmation box that ReiniciarRegs may raise.
    rig.answers = {answer};
    w->ReiniciarRegs->trigger();
    // A box appears only when the counter is nonzero, and its text and title are checked.
    QCOMPARE(rig.boxes.size(), pc ? 1 : 0);
    if (pc) {
        QCOMPARE(rig.boxes[0].text, QStringLiteral("Desea Poner los Registros en Cero y suspender la ejecución?"));
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Reiniciar Programa?"));
    }
    // When the answer is No, or when no prompt was asked, AX still holds its value.
    if (!reset) {
        QCOMPARE(rig.reg(Machine::AX), QStringLiteral("101"));
        return;
    }
    // The reset re-enables the run button, its menu item and the operation list that the
    // invalid-code stop had disabled.
    QTRY_VERIFY(w->BotonEjecutar->isEnabled() && w->MenuEjecutar->isEnabled() && w->ListaDeOp->isEnabled());
    QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Ejecutar"));
    Machine::Access a(*rig.machine);
    QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
    // After the reset, the counter is 0, PC is 000, IR is 90000, AX is 0, SP is "-" and C is 0. BP
    // keeps F70, so the reset leaves BP untouched.
    QCOMPARE(rig.machine->programCounter(), 0);
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("000"));
    QCOMPARE(a->reg(Machine::IR), QStringLiteral("90000"));
    QCOMPARE(a->reg(Machine::AX), QStringLiteral("0"));
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
    QCOMPARE(a->reg(Machine::BP), QStringLiteral("F70"));
    QCOMPARE(a->reg(Machine::C), QStringLiteral("0"));
    // Field 2 reports a manual end, field 0 reports an incomplete simulation, and the statistics
    // notice says the run was interrupted.
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha sido Terminado manualmente."));
    QCOMPARE(a->status(0), QStringLiteral("Simulación Incompleta."));
    QCOMPARE(a->statistics.get().aviso, QStringLiteral("ha sido interrumpido, estas son las estadísticas del programa:"));
}

// Columns: the instruction that asks for a value, whether the float field takes the input, the
// text typed, the register that receives it, and its expected contents.
void TestRunControls::resetDuringAKeyboardRequest_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<bool>("floatField");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("value");
    QTest::newRow("LDT") << "40000" << false << "5" << int(Machine::AX) << "101";
    // 2.5 in single precision is 40200000: its high half goes to BX.
    QTest::newRow("IN from port 1") << "80AX,1" << true << "2.5" << int(Machine::BX) << "0100000000100000";
}

// The device window open beside the main window, as "&Mostrar" shows it, and a program that
// asks for a value first: a reset during the request withdraws it, and the run starts again
// from the top, request and all.
void TestRunControls::resetDuringAKeyboardRequest()
{
    QFETCH(QString, instruction);
    QFETCH(bool, floatField);
    QFETCH(QString, typed);
    QFETCH(int, reg);
    QFETCH(QString, value);
    // rig.start() with no argument runs the real simulation thread, so every wait below uses QTRY.
    TProcesad *w = rig.start();
    w->Animacion->setChecked(false);
    // DispES is a global, built here over the window's machine and simulation. BotonMostrar then
    // shows it beside the main window.
    DispES = new TDispES(w->machine(), &w->simulation(), w);
    w->BotonMostrar->click();
    QVERIFY(DispES->isVisible());
    rig.load(0, {instruction, QStringLiteral("99000")});
    // True once the engine waits for input, the keyboard group is shown, the monitor is hidden and
    // Run is disabled.
    const auto requestShown = [&] {
        return w->simulation().state() == RunState::WaitingForInput && DispES->GrupoTeclado->isVisible()
               && !DispES->GrupoMonitor->isVisible() && !w->BotonEjecutar->isEnabled();
    };

    w->BotonEjecutar->click();
    QTRY_VERIFY(requestShown());
    rig.answers = {QMessageBox::Yes};
    w->ReiniciarRegs->trigger();
    // The reset raises exactly one box, the confirmation question.
    QCOMPARE(rig.boxTexts(), QStringList{QStringLiteral("Desea Poner los Registros en Cero y suspender la ejecución?")});

    QTRY_VERIFY(w->BotonEjecutar->isEnabled() && w->MenuEjecutar->isEnabled());
    QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Ejecutar"));
    QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Ejecutar"));
    // After the reset the device window is back on the monitor. The keyboard group is hidden, OK
    // is disabled, and the decimal field and its label are in their plain form whichever row ran.
    QTRY_VERIFY(DispES->GrupoMonitor->isVisible() && DispES->BotonOcultar->isVisible());
    QVERIFY(!DispES->GrupoTeclado->isVisible());
    QVERIFY(!DispES->BotonLeeTeclOK->isEnabled());
    QVERIFY(!DispES->CampoDecimalFlotante->isVisibleTo(DispES->GrupoTeclado));
    QVERIFY(DispES->CampoDecimal->isVisibleTo(DispES->GrupoTeclado));
    QCOMPARE(DispES->LetDecimal->text(), QStringLiteral("Decimal"));
    // The engine has left the instruction and waits for Run; nothing of it came after the reset.
    QTRY_VERIFY(w->simulation().engineIdle());
    // Checked only after engineIdle, so no late step of the withdrawn request can change the state
    // afterwards.
    QCOMPARE(w->simulation().state(), RunState::Stopped);
    QCOMPARE(rig.status(0), QStringLiteral("Simulación Incompleta."));
    QCOMPARE(rig.status(2), QStringLiteral("El Programa ha sido Terminado manualmente."));
    // The register meant to receive the value reads 0, and IR shows 90000, as after any reset.
    QCOMPARE(rig.reg(Machine::Reg(reg)), QStringLiteral("0"));
    QCOMPARE(rig.reg(Machine::IR), QStringLiteral("90000"));

    // Run asks again, and the value answers it.
    w->BotonEjecutar->click();
    // The second run reaches the same request again, because the program restarted from 000.
    QTRY_VERIFY(requestShown());
    // The float row types into CampoDecimalFlotante; the other row uses CampoDecimal.
    QLineEdit *field = floatField ? DispES->CampoDecimalFlotante : DispES->CampoDecimal;
    QVERIFY(field->isVisible());
    type(field, typed);
    // OK becomes enabled only once a value has been typed.
    QVERIFY(DispES->BotonLeeTeclOK->isEnabled());
    QTest::mouseClick(DispES->BotonLeeTeclOK, Qt::LeftButton);
    QTRY_COMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
    // The value reaches its register only through this second, answered request.
    QCOMPARE(rig.reg(Machine::Reg(reg)), value);
    QTRY_VERIFY(DispES->GrupoMonitor->isVisible() && w->BotonEjecutar->isEnabled());
}

// The four ways a run can be under way when the reset arrives.
enum class UnderWay { Running, Paused, Fetching, Request };
// Registers the enum so that QTest::addColumn<UnderWay> can store it.
Q_DECLARE_METATYPE(UnderWay)

void TestRunControls::resetActsOnEveryRunUnderWay_data()
{
    QTest::addColumn<UnderWay>("underWay");
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<RunState>("again"); // where the run stands once Run has started it again
    const QStringList loop{QStringLiteral("30000")}; // JMP 000
    QTest::newRow("running a loop on 000") << UnderWay::Running << loop << RunState::Running;
    QTest::newRow("paused in a loop on 000") << UnderWay::Paused << loop << RunState::Running;
    QTest::newRow("fetching the first instruction") << UnderWay::Fetching << loop << RunState::Running;
    // LDT, then back to it.
    QTest::newRow("keyboard request") << UnderWay::Request << QStringList{QStringLiteral("40000"), QStringLiteral("30000")}
                                      << RunState::WaitingForInput;
}

// A run under way is reset whatever the counter reads: a loop on 000 shows 000 between its
// instructions, and the first fetch shows it until the counter moves on. The reset asks, stops
// the run and zeroes the registers, and Run then starts the program again from 000.
void TestRunControls::resetActsOnEveryRunUnderWay()
{
    QFETCH(UnderWay, underWay);
    QFETCH(QStringList, program);
    QFETCH(RunState, again);
    TProcesad *w = rig.start();
    Machine &machine = *rig.machine;
    machine.settings.MostrarEstadisticas = false;
    // Only the Fetching row animates. At position 0 each step takes 8000 ms, which holds the first
    // fetch on screen long enough for the reset.
    const bool animated = underWay == UnderWay::Fetching;
    w->Animacion->setChecked(animated);
    if (animated)
        w->BarraVelocidad->setValue(0); // 8000 ms a step
    rig.load(0, program);
    // Reads the executed-instruction counter through an Access, to see whether the loop is
    // progressing.
    const auto executed = [&machine] {
        Machine::Access a(machine);
        return a->statistics.get().counts[StatInstruccion];
    };

    w->BotonEjecutar->click();
    switch (underWay) {
    case UnderWay::Running:
        // More than 100 executed instructions proves the loop is really running.
        QTRY_VERIFY(executed() > 100);
        break;
    case UnderWay::Paused:
        QTRY_VERIFY(executed() > 100);
        w->BotonEjecutar->click();
        QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Reanudar"));
        QCOMPARE(machine.runState(), RunState::Paused);
        // A loop on 000 that is paused between instructions shows the counter at 0.
        QCOMPARE(machine.programCounter(), 0);
        break;
    case UnderWay::Fetching:
        // The status shows the fetch from 000 while the counter is still 0.
        QTRY_COMPARE(rig.status(2), QStringLiteral("Leo en PC la proxima direccion a ejecutar: 000"));
        QCOMPARE(machine.programCounter(), 0);
        break;
    case UnderWay::Request:
        // The LDT program is waiting for keyboard input.
        QTRY_COMPARE(machine.runState(), RunState::WaitingForInput);
        break;
    }

    rig.answers = {QMessageBox::Yes};
    w->ReiniciarRegs->trigger();
    QCOMPARE(rig.boxTexts(), QStringList{QStringLiteral("Desea Poner los Registros en Cero y suspender la ejecución?")});
    // Waits for the engine to go idle before checking, so nothing from the interrupted run lands
    // after the checks.
    QTRY_VERIFY(w->simulation().engineIdle());
    QCOMPARE(machine.runState(), RunState::Stopped);
    QCOMPARE(machine.programCounter(), 0);
    QCOMPARE(rig.reg(Machine::PC), QStringLiteral("000"));
    QCOMPARE(rig.reg(Machine::IR), QStringLiteral("90000"));
    QCOMPARE(rig.status(2), QStringLiteral("El Programa ha sido Terminado manualmente."));
    QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Ejecutar"));
    QVERIFY(w->BotonEjecutar->isEnabled());

    // Run goes on from what the windows show: the program from 000.
    if (animated)
        w->BarraVelocidad->setValue(14);
    // Counts instructions before the rerun, so that progress is measured from this point.
    const int before = executed();
    w->BotonEjecutar->click();
    // again is Running for the loop rows and WaitingForInput for the LDT program.
    QTRY_COMPARE(machine.runState(), again);
    if (again == RunState::Running)
        QTRY_VERIFY(executed() > before + 100);
    // IR showing the program's first instruction confirms that the run started again from 000.
    QTRY_COMPARE(rig.reg(Machine::IR), program.first());
}

// Runs a four-instruction program, with 101 stored at 0x10, on the real thread. Afterwards 0x11
// and 0x12 hold 101, the run is complete, and exactly 4 instructions were counted.
void TestRunControls::firstProgramRuns()
{
    TProcesad *w = rig.start();
    w->Animacion->setChecked(false);
    rig.load(0, {QStringLiteral("0110"), QStringLiteral("0211"), QStringLiteral("1012,AX"), QStringLiteral("99000")});
    rig.load(0x10, {QStringLiteral("101")});
    w->BotonEjecutar->click();
    // The longer 5000 ms timeout gives the whole program time to finish on the real thread.
    QTRY_COMPARE_WITH_TIMEOUT(rig.status(2), QStringLiteral("El Programa ha Terminado."), 5000);
    Machine::Access a(*rig.machine);
    QCOMPARE(a->cell(0x11), QStringLiteral("101"));
    QCOMPARE(a->cell(0x12), QStringLiteral("101"));
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 4);
    QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
}

// The engine behind the window on a virtual clock: the button is clicked in the middle of the
// idle sleep or of the wait of a paused program, and the program must run from that moment on,
// not from when the wait would have ended.
void TestRunControls::runStartsAtOnce_data()
{
    QTest::addColumn<bool>("pausedFirst");
    QTest::newRow("run from the idle sleep") << false;
    QTest::newRow("resume from the paused wait") << true;
}

void TestRunControls::runStartsAtOnce()
{
    QFETCH(bool, pausedFirst);
    // Thread::Stopped is used here because the test drives the engine itself: run() is called on
    // the test thread under a ScriptedHost clock.
    TProcesad *w = rig.start(GuiRig::Thread::Stopped);
    Machine &machine = *rig.machine;
    // Two instructions; HLT ends the run and shows the statistics.
    rig.load(0, {QStringLiteral("90000"), QStringLiteral("99000")}); // NOP, HLT
    machine.settings.Animacion = pausedFirst;
    machine.settings.MostrarEstadisticas = true;
    // Position 9 gives 250 ms per step in the speed table.
    w->simulation().setSpeedPosition(9); // 250 ms
    // Installs a ScriptedHost. host.at schedules each action at a time on its virtual millisecond
    // clock.
    ScriptedHost &host = w->simulation().makeHost<ScriptedHost>();
    const auto click = [w] { w->BotonEjecutar->click(); };
    // The first click comes at 700 ms, in the middle of the idle sleep.
    host.at(700, click);
    // startedAt is the virtual time from which the program is expected to run.
    uint64_t startedAt = 700;
    if (pausedFirst) {
        // Paused in the first fetch's animation; resumed at the fastest speed.
        host.at(750, click);
        startedAt = 4000;
        host.at(startedAt, [w, click] {
            w->BarraVelocidad->setValue(14); // no pauses
            click();
        });
    }
    // The end of the program shows the statistics; quitting then ends the run.
    uint64_t endedAt = 0;
    // Records the virtual time at which the statistics appear, then quits, which makes run()
    // return.
    host.onStatisticsModal = [&] {
        endedAt = host.clock();
        w->simulation().stop(SimulationSession::Stop::Quit);
    };
    // Blocks until the Quit issued from onStatisticsModal.
    w->simulation().run();
    QCOMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
    // The program must end less than 50 ms after startedAt, so the click has to cut the sleep or
    // the paused wait short.
    QVERIFY2(endedAt >= startedAt && endedAt - startedAt < 50,
             qPrintable(QStringLiteral("clicked at %1 ms, ended at %2 ms").arg(startedAt).arg(endedAt)));
}

// QTEST_MAIN supplies main(), creating the application object and running every private slot. The
// moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestRunControls)
#include "tst_runcontrols.moc"
