/*
 * Tests the simulation engine's fetch, decode and execute cycle and the idle loop around it. Most
 * cases use EngineRig, which loads cells into a Machine and runs the engine against a scripted
 * host that records every sleep and question. Hooks such as onSleep, onAsk, onTickCount and
 * onStatisticsModal run while the engine waits inside the host. There they read the machine under
 * Machine::Access, or change its run state to pause, resume or quit. The cases cover fetch
 * animation, decoding and blank-cell stops, invalid codes, memory and stack gauges, quitting from
 * each wait point, a real thread next to a reading view, and exceptions thrown by the host.
 */
#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"
#include "engine/SimulationSession.h"
#include "lang/LanguageFile.h"
#include "machine/TextConv.h"

#include <QTest>

namespace {
// Returns n copies of cell, or an empty list when n is 0.
QStringList repeat(const QString &cell, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << cell;
    return l;
}
} // namespace

class TestCycle : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    // Stores ";" as the registry's separator, which startReadsSeparatorAndColours expects the
    // session to read back.
    void initTestCase() { registry_ = useTemporaryRegistry(QStringLiteral(";")); }

    void startReadsSeparatorAndColours();
    void fetchAnimation();
    void fetchWithoutAnimationNeverPauses();
    void pauseDuringFetchResumesWithoutSecondFetch();
    void decode_data();
    void decode();
    void blankCellStop();
    void runningPastTheLastCell();
    void followedAccessOutsideTheGrid_data();
    void followedAccessOutsideTheGrid();
    void invalidCode_data();
    void invalidCode();
    void hltWithStatisticsWindow();
    void stopsShowTheChosenLanguagesCaptions_data();
    void stopsShowTheChosenLanguagesCaptions();
    void idleRefresh_data();
    void idleRefresh();
    void stackGauge_data();
    void stackGauge();
    void memoryGaugeLeavesOutAnEmptyStack();
    void quitting_data();
    void quitting();
    void realThreadBesideAView();
    void unguardedErrorStopsTheRun_data();
    void unguardedErrorStopsTheRun();
};

void TestCycle::startReadsSeparatorAndColours()
{
    // The session reads the stored separator and hands it to the engine.
    EngineRig rig;
    // The host comes from the session itself, so this covers the session's own start-up path
    // rather than EngineRig's.
    SimulationSession session(rig.machine);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    // The first 1500 ms sleep is the idle pass. Switching to Quitting there makes run return after
    // a single pass.
    host.onSleep = [&](int ms) {
        if (ms == 1500)
            setRunState(rig.machine, RunState::Quitting);
    };
    // A program counter of 77 shows that starting a run resets it to 0.
    RunFieldsForTesting::setProgramCounter(rig.machine, 77);
    session.run();
    QCOMPARE(rig.machine.decimalSeparator(), QStringLiteral(";"));
    QCOMPARE(rig.machine.programCounter(), 0);
    QCOMPARE(rig.machine.highlightColour(), wincolour::Cyan);
    QCOMPARE(host.sleeps, QList<int>{1500});
}

void TestCycle::fetchAnimation()
{
    EngineRig rig;
    // With animation on, each fetch stage sleeps for the 800 ms step delay, and the hook records
    // narration, registers and colours at each of those sleeps.
    rig.machine.settings.Animacion = true;
    StepDelayOf(rig.machine) = 800;
    rig.load(0, {QStringLiteral("99000")});
    struct Seen {
        QString narration, mar, mdr, ir, pc;
        uint32_t pcColour, marColour, mdrColour, irColour;
    };
    QList<Seen> seen;
    rig.host.onSleep = [&](int ms) {
        if (ms != 800)
            return;
        Machine::Access a(rig.machine);
        seen << Seen{a->status(2), a->reg(Machine::MAR), a->reg(Machine::MDR), a->reg(Machine::IR),
                     a->reg(Machine::PC), a->regColour(Machine::PC), a->regColour(Machine::MAR),
                     a->regColour(Machine::MDR), a->regColour(Machine::IR)};
    };
    rig.run();
    // Four fetch stages and then the idle sleep: executing HLT adds no step sleep.
    QCOMPARE(rig.host.sleeps, (QList<int>{800, 800, 800, 800, 1500}));
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[0].narration, QStringLiteral("Leo en PC la proxima direccion a ejecutar: 000"));
    QCOMPARE(seen[0].pcColour, wincolour::Cyan);
    QCOMPARE(seen[0].mar, QStringLiteral("000"));
    QCOMPARE(seen[1].narration, QStringLiteral("Envio al MAR la proxima direccion de mem a leer."));
    QCOMPARE(seen[1].pcColour, wincolour::BtnFace);
    QCOMPARE(seen[1].marColour, wincolour::Cyan);
    QCOMPARE(seen[2].narration, QStringLiteral("Llevo al MDR el contenido de dicha dirección de memoria."));
    QCOMPARE(seen[2].marColour, wincolour::BtnFace);
    QCOMPARE(seen[2].mdrColour, wincolour::Cyan);
    QCOMPARE(seen[2].mdr, QStringLiteral("99000"));
    QCOMPARE(seen[3].narration, QStringLiteral("Le entrego al IR el dato para que lo decodifique e incremento el PC."));
    QCOMPARE(seen[3].mdrColour, wincolour::BtnFace);
    QCOMPARE(seen[3].irColour, wincolour::Cyan);
    QCOMPARE(seen[3].pcColour, wincolour::Cyan);
    QCOMPARE(seen[3].ir, QStringLiteral("99000"));
    QCOMPARE(seen[3].pc, QStringLiteral("001"));
    // After HLT, the IR and PC highlights are back to BtnFace.
    Machine::Access a(rig.machine);
    QCOMPARE(a->regColour(Machine::IR), wincolour::BtnFace);
    QCOMPARE(a->regColour(Machine::PC), wincolour::BtnFace);
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
}

void TestCycle::fetchWithoutAnimationNeverPauses()
{
    EngineRig rig;
    // With following on but animation off, no step sleeps happen and the grid is never scrolled,
    // so scrollRow stays -1.
    rig.machine.settings.SeguirMemInst = true;
    rig.load(0, repeat(QStringLiteral("90000"), 50) << QStringLiteral("99000"));
    rig.run();
    QCOMPARE(rig.host.sleeps, QList<int>{1500});
    Machine::Access a(rig.machine);
    QCOMPARE(a->scrollRow(), -1);
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 51);
    // 50 cells of 90000 are followed by HLT at decimal 50, which is hex 032, the last address
    // fetched. That makes 51 instructions.
    QCOMPARE(a->reg(Machine::MAR), QStringLiteral("032"));
}

void TestCycle::pauseDuringFetchResumesWithoutSecondFetch()
{
    EngineRig rig;
    rig.machine.settings.Animacion = true;
    StepDelayOf(rig.machine) = 100;
    rig.load(0, {QStringLiteral("99000")});
    int stepSleeps = 0, pausePointSleeps = 0;
    QString irWhilePaused, pcWhilePaused;
    rig.host.onSleep = [&](int ms) {
        // Pause is pressed at the second 100 ms fetch sleep, and each 750 ms sleep is one check
        // while paused. The third check resumes the run.
        if (ms == 100 && ++stepSleeps == 2)
            setRunState(rig.machine, RunState::Paused); // pause pressed during the fetch
        if (ms == 750) {
            Machine::Access a(rig.machine);
            irWhilePaused = a->reg(Machine::IR);
            pcWhilePaused = a->reg(Machine::PC);
            if (++pausePointSleeps == 3)
                setRunState(rig.machine, RunState::Running); // resumed
        }
    };
    rig.run();
    QCOMPARE(pausePointSleeps, 3);
    // Four step sleeps in total means the fetch finished before the pause and was not repeated
    // after resuming. IR and PC already held the fetched cell and the next address while paused.
    QCOMPARE(stepSleeps, 4); // one fetch only
    QCOMPARE(irWhilePaused, QStringLiteral("99000"));
    QCOMPARE(pcWhilePaused, QStringLiteral("001"));
    QCOMPARE(rig.status(2), QStringLiteral("El Programa ha Terminado."));
}

void TestCycle::decode_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("blankStop");
    // blankStop rows must end like a blank cell, with no question. The other rows must raise the
    // single "Error en su Programa cargado" question.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("1A") << QStringLiteral("1A000") << true;
    QTest::newRow("AB") << QStringLiteral("AB") << true;
    QTest::newRow("blank second") << QStringLiteral("9 000") << true;
    QTest::newRow("blank before digit") << QStringLiteral(" 5000") << false;
    QTest::newRow("-1") << QStringLiteral("-1000") << false;
    QTest::newRow("00") << QStringLiteral("00000") << false;
    QTest::newRow("05") << QStringLiteral("05000") << false;
    QTest::newRow("43") << QStringLiteral("43000") << false;
    QTest::newRow("one digit") << QStringLiteral("5") << false;
}

void TestCycle::decode()
{
    QFETCH(QString, cell);
    QFETCH(bool, blankStop);
    EngineRig rig;
    rig.load(0, {cell});
    rig.run();
    if (blankStop) {
        QVERIFY(rig.host.questions.isEmpty());
        QCOMPARE(rig.status(0), QStringLiteral("Error ...."));
    } else {
        QCOMPARE(rig.host.questions.size(), 1);
        QCOMPARE(rig.host.questions[0].title, QStringLiteral("Error en su Programa cargado"));
    }
}

void TestCycle::blankCellStop()
{
    EngineRig rig;
    // Cells 000 to 029 hold 90000, so the fetch of cell 02A reads blank.
    rig.load(0, repeat(QStringLiteral("90000"), 0x2A)); // a blank cell at 02A ends the run
    {
        // SP and the run controls are preset as they look during a run, to show that the stop
        // resets them.
        Machine::Access a(rig.machine);
        a->setReg(Machine::SP, QStringLiteral("F7F"));
        RunControlsOf(a).edit([](RunControls &r) { r.runEnabled = false; r.runCaption = QStringLiteral("&Pausar"); });
    }
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(runFlagOf(rig.machine), false);
    QCOMPARE(a->message(), QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 02A"));
    QCOMPARE(a->messageColour(), wincolour::Red);
    QCOMPARE(a->status(0), QStringLiteral("Error ...."));
    QCOMPARE(a->status(2), QStringLiteral("Su programa es erroneo o no tiene la instrucción 99 - HLT"));
    QCOMPARE(rig.machine.programCounter(), 0);
    // The PC register shows 02B because the fetch had already advanced it, while the engine's own
    // counter goes back to 0. The count of 0x2B includes the blank fetch.
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("02B"));
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
    QVERIFY(a->runControls.get().runEnabled);
    QCOMPARE(a->runControls.get().runCaption, QStringLiteral("&Ejecutar"));
    QCOMPARE(a->runControls.get().menuCaption, QStringLiteral("&Ejecutar"));
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 0x2B);
}

void TestCycle::runningPastTheLastCell()
{
    EngineRig rig;
    // Every cell holds 90000, so the fetch runs past the last cell and reads an empty MDR there.
    // The count is MemorySize + 1.
    rig.load(0, repeat(QStringLiteral("90000"), Machine::MemorySize));
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->message(), QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 1000"));
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("1001"));
    QCOMPARE(a->reg(Machine::MAR), QStringLiteral("1000"));
    QCOMPARE(a->reg(Machine::MDR), QString());
    QCOMPARE(a->statistics.get().counts[StatInstruccion], Machine::MemorySize + 1);
}

void TestCycle::followedAccessOutsideTheGrid_data()
{
    QTest::addColumn<QString>("cell");
    // Each operand reaches beyond the grid, as the row names say.
    QTest::newRow("lowest integer") << QStringLiteral("10,-bbbbbbbb");
    QTest::newRow("highest integer") << QStringLiteral("10,bbbbbbbbb");
    QTest::newRow("one past the last cell") << QStringLiteral("10,1000");
    QTest::newRow("below the first cell") << QStringLiteral("10,-1");
}

// A memory access the grid cannot follow stops the run at the instruction that made it.
void TestCycle::followedAccessOutsideTheGrid()
{
    QFETCH(QString, cell);
    EngineRig rig;
    // Following the memory needs animation and SeguirMem. The short step delay keeps the run
    // quick.
    rig.machine.settings.Animacion = true;
    rig.machine.settings.SeguirMem = true;
    StepDelayOf(rig.machine) = 10;
    rig.load(0, {cell, QStringLiteral("99000")});
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->message(), QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 000"));
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("001"));
    QCOMPARE(rig.machine.programCounter(), 0);
    QCOMPARE(runFlagOf(rig.machine), false);
}

void TestCycle::invalidCode_data()
{
    QTest::addColumn<bool>("ignore");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("ignore box") << true << int(HostAnswer::No) << false;
    QTest::newRow("yes") << false << int(HostAnswer::Yes) << false;
    QTest::newRow("no") << false << int(HostAnswer::No) << true;
}

void TestCycle::invalidCode()
{
    QFETCH(bool, ignore);
    QFETCH(int, answer);
    QFETCH(bool, stopped);
    EngineRig rig;
    rig.machine.settings.IgnorarErrores = ignore;
    // Sixteen cells of 90000 put 05000 at hex 010 and HLT at 011.
    rig.load(0, repeat(QStringLiteral("90000"), 16) << QStringLiteral("05000") << QStringLiteral("99000"));
    rig.host.answers = {HostAnswer(answer)};
    bool runFlagWhileAsked = true;
    // Records whether the run flag was still set while the question was open. It must already be
    // cleared.
    rig.host.onAsk = [&](const HostQuestion &) { runFlagWhileAsked = runFlagOf(rig.machine); };
    rig.run();
    QCOMPARE(rig.host.questions.size(), ignore ? 0 : 1);
    if (!ignore) {
        QCOMPARE(rig.host.questions[0].text,
                 QStringLiteral("El Simulador acaba de encontrar un Codigo\nde Operación no Válido en su programa.\n\n"
                                "Desea ignorarlo y seguir ejecutandolo??"));
        QCOMPARE(rig.host.questions[0].icon, HostIcon::Question);
        QCOMPARE(rig.host.questions[0].buttons, HostButtons::YesNo);
        QVERIFY(!runFlagWhileAsked);
    }
    Machine::Access a(rig.machine);
    // Unlike a blank-cell stop, this stop keeps the program counter at 0x11 so the run can resume.
    // The controls are all disabled and the captions read "&Reanudar".
    if (stopped) {
        QCOMPARE(a->message(), QStringLiteral("El Error esta en la Posición de memoria: 010"));
        QCOMPARE(a->reg(Machine::PC), QStringLiteral("011"));
        QCOMPARE(rig.machine.programCounter(), 0x11);
        QCOMPARE(a->status(0), QStringLiteral("Error ...."));
        QCOMPARE(a->status(2), QStringLiteral("Se leyo de memoria un Codigo de Operacion no reconocido."));
        const RunControls &r = a->runControls.get();
        QVERIFY(!r.runEnabled && !r.menuEnabled && !r.listaEnabled && !r.valorInstEnabled && !r.agregarEnabled);
        QCOMPARE(r.runCaption, QStringLiteral("&Reanudar"));
        QCOMPARE(r.menuCaption, QStringLiteral("&Reanudar Simulación"));
    } else {
        QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
        // 18 instructions: the sixteen fillers, the invalid code and HLT.
        QCOMPARE(a->statistics.get().counts[StatInstruccion], 18);
    }
}

void TestCycle::stopsShowTheChosenLanguagesCaptions_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<bool>("watched");          // an alert after the first instruction
    QTest::addColumn<QList<HostAnswer>>("answers"); // every question asked, answered so
    QTest::addColumn<bool>("held");             // the look of a pause, the run button off
    // none means no question is expected, and no answer is scripted.
    const QList<HostAnswer> none;
    QTest::newRow("HLT") << QStringList{"90000", "99000"} << false << none << false;
    QTest::newRow("blank cell") << QStringList{"90000"} << false << none << false;
    QTest::newRow("division by zero") << QStringList{"2303", "99000", "", "0"} << false << none << false;
    QTest::newRow("POP on an empty stack, No") << QStringList{"07AX", "99000"} << false
                                               << QList<HostAnswer>{HostAnswer::No} << false;
    QTest::newRow("invalid code, No") << QStringList{"05000", "99000"} << false << QList<HostAnswer>{HostAnswer::No}
                                      << true;
    // The pause that Cancel asks for leaves HLT's stop as it is.
    QTest::newRow("watch alert's Cancel after HLT") << QStringList{"99000"} << true
                                                    << QList<HostAnswer>{HostAnswer::Cancel} << false;
}

// Each of the engine's stops shows the captions of the language the session was given last,
// button and menu item each its own.
void TestCycle::stopsShowTheChosenLanguagesCaptions()
{
    QFETCH(QStringList, program);
    QFETCH(bool, watched);
    QFETCH(QList<HostAnswer>, answers);
    QFETCH(bool, held);
    // Captions are parsed from inline text and handed to the session before LanguageFile is reset.
    // Because of that, the stops can only show the captions the session was given.
    LanguageFile = LanguageTexts::parse("[vtna_ppal]\nb2=&Go\nb2c=&On\n[menus]\n20=&Go now\n20c=&On again\n");
    EngineRig rig;
    SimulationSession(rig.machine).relabelRunCaptions();
    LanguageFile.reset();
    rig.load(0, program);
    {
        Machine::Access a(rig.machine);
        // Slot 0 watches cell 000 with a stale current value and pauses on change, so the first
        // instruction raises the watch alert.
        if (watched)
            a->watch.edit([](WatchSlots &watch) {
                watch.edit(0, [](WatchSlot &w) {
                    w.address = QStringLiteral("000");
                    w.current = QStringLiteral("before");
                    w.pauseOnChange = true;
                });
            });
        // Presets the captions and the red glyph of a running program. Every stop must replace the
        // captions and turn the glyph off.
        RunControlsOf(a).edit([](RunControls &r) {
            r.runCaption = QStringLiteral("&Pausar");
            r.menuCaption = QStringLiteral("&Pausar Simulación");
            r.runGlyphRed = true;
        });
    }
    rig.host.answers.assign(answers.begin(), answers.end());
    rig.run();
    // Exactly one question for each scripted answer, and none for rows without answers.
    QCOMPARE(rig.host.questions.size(), answers.size());
    QCOMPARE(rig.machine.runState(), RunState::Quitting); // the rig's end after the stop's idle pass
    Machine::Access a(rig.machine);
    const RunControls &r = a->runControls.get();
    QCOMPARE(r.runCaption, held ? QStringLiteral("&On") : QStringLiteral("&Go"));
    QCOMPARE(r.menuCaption, held ? QStringLiteral("&On again") : QStringLiteral("&Go now"));
    QCOMPARE(r.runEnabled, !held);
    QCOMPARE(r.menuEnabled, !held);
    QVERIFY(!r.runGlyphRed);
}

void TestCycle::hltWithStatisticsWindow()
{
    EngineRig rig;
    // With MostrarEstadisticas on, HLT opens the statistics window. Flags and SP are preset to
    // show that completion resets them.
    rig.machine.settings.MostrarEstadisticas = true;
    rig.load(0, {QStringLiteral("99000")});
    {
        Machine::Access a(rig.machine);
        for (auto f : {Machine::Z, Machine::N, Machine::C, Machine::O})
            a->setReg(f, QStringLiteral("1"));
        a->setReg(Machine::SP, QStringLiteral("F7F"));
    }
    int countWhileShown = -1;
    rig.host.onStatisticsModal = [&] {
        Machine::Access a(rig.machine);
        countWhileShown = a->statistics.get().counts[StatInstruccion];
    };
    rig.run();
    QCOMPARE(countWhileShown, 0); // the HLT itself is counted after the window closes
    Machine::Access a(rig.machine);
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 1);
    QCOMPARE(a->statistics.get().aviso,
             QStringLiteral("ha terminado su ejecución con éxito, estas son las estadísticas del programa:"));
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("000"));
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
    for (auto f : {Machine::Z, Machine::N, Machine::C, Machine::O})
        QCOMPARE(a->reg(f), QStringLiteral("0"));
    QCOMPARE(runFlagOf(rig.machine), false);
}

void TestCycle::idleRefresh_data()
{
    // Usage is cells*100/4096, rounded down. 3000 gives 73, and 3686 gives 89 in Lime. 3687 gives
    // 90, the first value shown in Red. The editor text comes from the used rows the same way: 41
    // gives 1% and 40 gives 0%.
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("editorRows");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<QString>("editorText");
    QTest::newRow("3000") << 3000 << 41 << 73 << uint(wincolour::Lime) << QStringLiteral("Uso de Memoria: 1%");
    QTest::newRow("3686") << 3686 << 40 << 89 << uint(wincolour::Lime) << QStringLiteral("Uso de Memoria: 0%");
    QTest::newRow("3687") << 3687 << 4096 << 90 << uint(wincolour::Red) << QStringLiteral("Uso de Memoria: 100%");
    QTest::newRow("all, stack included") << 4096 << 0 << 100 << uint(wincolour::Red) << QStringLiteral("Uso de Memoria: 0%");
}

void TestCycle::idleRefresh()
{
    QFETCH(int, cells);
    QFETCH(int, editorRows);
    QFETCH(int, percent);
    QFETCH(uint, colour);
    QFETCH(QString, editorText);
    EngineRig rig;
    // The cells are loaded at the top of memory, so they end at the last cell.
    rig.load(Machine::MemorySize - cells, repeat(QStringLiteral("1"), cells));
    {
        Machine::Access a(rig.machine);
        a->editorUsage.edit([&](EditorUsage &u) { u.usedRows = editorRows; });
    }
    // After eight idle passes the gauge is still untouched.
    rig.idlePassesBeforeQuit = 8;
    rig.run(false);
    {
        Machine::Access a(rig.machine);
        QCOMPARE(a->memGauge(), 0); // the ninth pass refreshes
    }
    // The pass counter lives with the thread: run a fresh engine through nine idle passes.
    EngineRig again;
    again.load(Machine::MemorySize - cells, repeat(QStringLiteral("1"), cells));
    {
        Machine::Access a(again.machine);
        a->editorUsage.edit([&](EditorUsage &u) { u.usedRows = editorRows; });
    }
    again.idlePassesBeforeQuit = 9;
    again.run(false);
    Machine::Access a(again.machine);
    QCOMPARE(a->memGauge(), percent);
    QCOMPARE(a->memGaugeColour(), uint32_t(colour));
    QCOMPARE(a->editorUsage.get().text, editorText);
}

void TestCycle::stackGauge_data()
{
    // Over 128 stack cells: 89*100/128 is 69 in Lime and 90 is 70 in Yellow. 115 is 89 in Yellow
    // and 116 is 90 in Red.
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("percent");
    QTest::addColumn<uint>("colour");
    QTest::newRow("115 of 128") << 115 << 89 << uint(wincolour::Yellow);
    QTest::newRow("116 of 128") << 116 << 90 << uint(wincolour::Red);
    QTest::newRow("89 of 128") << 89 << 69 << uint(wincolour::Lime);
    QTest::newRow("90 of 128") << 90 << 70 << uint(wincolour::Yellow);
}

void TestCycle::stackGauge()
{
    QFETCH(int, used);
    QFETCH(int, percent);
    QFETCH(uint, colour);
    EngineRig rig;
    rig.load(0, {QStringLiteral("99000")});
    // Fills the top used cells and points SP at the lowest of them, so the stack holds exactly
    // used cells when HLT runs.
    rig.load(Machine::MemorySize - used, repeat(QStringLiteral("0"), used));
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::SP, conv::address3(Machine::MemorySize - used));
    }
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->stackGauge(), percent);
    QCOMPARE(a->stackGaugeColour(), uint32_t(colour));
}

void TestCycle::memoryGaugeLeavesOutAnEmptyStack()
{
    EngineRig rig;
    // Nine instructions: the ninth pass refreshes the memory gauge.
    rig.load(0, repeat(QStringLiteral("90000"), 8) << QStringLiteral("99000"));
    // Together with the nine program cells this makes 2000. The 128 cells from F80 are filled but
    // not counted, because SP marks no stack, so the gauge reads 2000*100/4096 = 48.
    rig.load(100, repeat(QStringLiteral("1"), 1991)); // 2000 cells below F80 in all
    rig.load(0xF80, repeat(QStringLiteral("1"), 128));
    {
        Machine::Access a(rig.machine);
        // Presets the stack gauge so the test can show it is not recomputed while the stack is
        // empty.
        a->setStackGauge(33, wincolour::Yellow);
    }
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->memGauge(), 2000 * 100 / 4096);
    QCOMPARE(a->stackGauge(), 33); // kept while the stack is empty
    QCOMPARE(a->stackGaugeColour(), wincolour::Yellow);
}

void TestCycle::quitting_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("idle") << QStringLiteral("idle");
    QTest::newRow("pause point") << QStringLiteral("pause point");
    QTest::newRow("question") << QStringLiteral("question");
    QTest::newRow("animation pause") << QStringLiteral("animation pause");
}

void TestCycle::quitting()
{
    QFETCH(QString, where);
    EngineRig rig;
    // Animation is needed for the step sleep and for the pause point that is reached from it. The
    // 8000 ms delay tells the step sleep apart from the idle 1500 and the paused 750.
    rig.machine.settings.Animacion = where == QLatin1String("animation pause") || where == QLatin1String("pause point");
    StepDelayOf(rig.machine) = 8000;
    // 05000 is an invalid code, so the question case also has a question to stop in.
    rig.load(0, {QStringLiteral("05000"), QStringLiteral("99000")});
    rig.host.onSleep = [&](int ms) {
        if (where == QLatin1String("idle") && ms == 1500)
            rig.host.shutdown();
        if (where == QLatin1String("animation pause") && ms == 8000)
            rig.host.shutdown();
        if (where == QLatin1String("pause point")) {
            if (ms == 8000)
                setRunState(rig.machine, RunState::Paused);
            if (ms == 750)
                rig.host.shutdown();
        }
    };
    rig.host.onAsk = [&](const HostQuestion &) {
        if (where == QLatin1String("question"))
            rig.host.shutdown();
    };
    // Starting Stopped makes the first sleep the idle one. The other cases start Running.
    setRunState(rig.machine, where == QLatin1String("idle") ? RunState::Stopped : RunState::Running);
    rig.sim.Execute(); // returns only because the host stopped
    QVERIFY(rig.host.stopping());
    // The model is left unlocked.
    Machine::Access a(rig.machine);
    QVERIFY(a.ownsLock());
}

void TestCycle::realThreadBesideAView()
{
    // The engine runs on its own thread with ThreadHost, while this thread polls the model as a
    // view would.
    Machine machine;
    machine.settings.Animacion = false;
    {
        Machine::Access a(machine);
        // 3000 cells of 90000 and HLT at 3000 make 3001 instructions per run. Twenty runs give
        // 60020.
        for (int i = 0; i < 3000; ++i)
            a->setCellAndDisplay(i, QStringLiteral("90000"));
        a->setCellAndDisplay(3000, QStringLiteral("99000"));
    }
    ThreadHost host;
    Simulacion sim(machine, host);
    sim.start();
    // Each round presses Run and then reads PC under Access until the run flag drops.
    for (int round = 0; round < 20; ++round) {
        setRunState(machine, RunState::Running);
        // Read the model as a view does while the engine runs.
        while (runFlagOf(machine)) {
            Machine::Access a(machine);
            QVERIFY(!a->reg(Machine::PC).isEmpty());
        }
    }
    // The host is shut down before join, so the engine's loop can end.
    host.shutdown();
    sim.join();
    Machine::Access a(machine);
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 20 * 3001);
}

void TestCycle::unguardedErrorStopsTheRun_data()
{
    QTest::addColumn<QString>("where");
    // "tick" throws from the host's tick-count call during the instruction. "idle sleep" throws at
    // the first idle sleep, outside any instruction.
    QTest::newRow("end of instruction") << QStringLiteral("tick");
    QTest::newRow("idle pass") << QStringLiteral("idle sleep");
}

// An error outside the instruction's own guard stops the run as the cycle's errors do, and the
// thread stays to run the program again.
void TestCycle::unguardedErrorStopsTheRun()
{
    QFETCH(QString, where);
    EngineRig rig;
    // Two idle passes leave room for one run that ends in the error and a second run that
    // completes.
    rig.idlePassesBeforeQuit = 2;
    rig.load(0, {QStringLiteral("90000"), QStringLiteral("99000")});
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::SP, QStringLiteral("F7F"));
    }
    bool thrown = false;
    int runs = 0;
    // Throws std::runtime_error on the first call only, so the second run goes through.
    auto throwOnce = [&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("host failure");
        }
    };
    if (where == QLatin1String("tick"))
        rig.host.onTickCount = throwOnce;
    rig.host.onSleep = [&](int ms) {
        if (ms != 1500)
            return;
        if (where == QLatin1String("idle sleep") && runs == 0)
            throwOnce();
        // At the first idle sleep the state must look like a blank-cell stop at 000. Status 0 is
        // then cleared so the second run's "Simulación Completa." can be told apart, and Run is
        // pressed again.
        if (++runs == 1) {
            {
                Machine::Access a(rig.machine);
                QCOMPARE(a->message(),
                         QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: 000"));
                QCOMPARE(a->status(0), QStringLiteral("Error ...."));
                QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
                QVERIFY(a->runControls.get().runEnabled);
                QCOMPARE(a->runControls.get().runCaption, QStringLiteral("&Ejecutar"));
                a->setStatus(0, QString());
            }
            QVERIFY(thrown);
            QCOMPARE(runFlagOf(rig.machine), false);
            QCOMPARE(rig.machine.programCounter(), 0);
            setRunState(rig.machine, RunState::Running); // Run pressed again
        }
    };
    rig.run(where == QLatin1String("tick"));
    // Two idle sleeps: one after the error stop and one after HLT.
    QCOMPARE(runs, 2);
    Machine::Access a(rig.machine);
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
}

QTEST_GUILESS_MAIN(TestCycle)
#include "tst_cycle.moc"
