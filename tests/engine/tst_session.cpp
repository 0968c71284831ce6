#include "EngineRig.h"
#include "engine/SimulationSession.h"
#include "machine/Keyboard.h"
#include "support/RunFieldsForTesting.h"
#include "support/ShownMachine.h"

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <QRegularExpression>
#include <mutex>
#include <optional>
#include <thread>

// The session as the one way into the run: its commands, the run state they leave, and a quit
// that returns only once the engine has stopped.
class TestSession : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private slots:
    void initTestCase() { registry_ = useTemporaryRegistry(); }
    void commands_data();
    void commands();
    void statesThroughARun();
    void commandsDuringARun_data();
    void commandsDuringARun();
    void commandEndsTheInstruction_data();
    void commandEndsTheInstruction();
    void commandEndsAKeyboardRequest_data();
    void commandEndsAKeyboardRequest();
    void openThatOpensNothingRepeatsNothing_data();
    void openThatOpensNothingRepeatsNothing();
    void twoCommandsWithinOneWait_data();
    void twoCommandsWithinOneWait();
    void openAfterAValueNeverAsksAgain_data();
    void openAfterAValueNeverAsksAgain();
    void valueGoesOnAtOnce_data();
    void valueGoesOnAtOnce();
    void commandRightAfterTheValue_data();
    void commandRightAfterTheValue();
    void watchAlertRecordedWhenShown_data();
    void watchAlertRecordedWhenShown();
    void changesWaitForTheEnginesLock_data();
    void changesWaitForTheEnginesLock();
    void runTestedAgainUnderTheLock_data();
    void runTestedAgainUnderTheLock();
    void quitWaitsForTheEngine();
    void engineEndsAtFullSpeed_data();
    void engineEndsAtFullSpeed();
    void destroyedOnAnotherThread();
};

namespace {

void load(Machine &machine, const QStringList &cells)
{
    Machine::Access a(machine);
    for (int i = 0; i < cells.size(); ++i)
        a->setCellAndDisplay(i, cells.at(i));
}

int executed(Machine &machine)
{
    Machine::Access a(machine);
    return a->statistics.get().counts[StatInstruccion];
}

// Run pressed, and what came of it by name: "started", "paused", "no program" or "refused".
QString pressRunNamed(SimulationSession &session)
{
    static const QStringList names = {"started", "paused", "no program", "refused"};
    return names.at(int(session.pressRun()));
}

// "AX=101" sets a register, "00F=111" a cell.
void apply(Machine &machine, const QStringList &settings)
{
    const QStringList &names = registerNames();
    Machine::Access a(machine);
    for (const QString &setting : settings) {
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (names.contains(name))
            a->setReg(Machine::Reg(names.indexOf(name)), value);
        else
            a->setCellAndDisplay(name.toInt(nullptr, 16), value);
    }
}

// An animated run of `program` (1100 ms a step, errors asked about, no statistics window at the
// end) with `setup` applied, pressed and ready for session.run().
void pressAnimatedRun(Machine &machine, SimulationSession &session, const QStringList &program,
                      const QStringList &setup)
{
    machine.settings.Animacion = true;
    machine.settings.IgnorarErrores = false;
    machine.settings.MostrarEstadisticas = false;
    session.setSpeedPosition(6);
    load(machine, program);
    apply(machine, setup);
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
}

// Status panel 0 after each command that ends a run going: the reset's own text, the send's
// stop, and for new and open what their windows write (here: nothing, the run's text stays).
QString statusAfter(const QString &command)
{
    if (command == QLatin1String("reset"))
        return QStringLiteral("Simulación Incompleta.");
    if (command == QLatin1String("send"))
        return QStringLiteral("Simulación Detenida.");
    return QStringLiteral("Simulando . . .");
}

} // namespace

// Every command from every state: what it answers, where it leaves the run and how the run
// button reads. A command its state does not allow changes nothing.
void TestSession::commands_data()
{
    QTest::addColumn<RunState>("from");
    QTest::addColumn<bool>("program");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<RunState>("state");
    QTest::addColumn<QString>("caption");

    using S = RunState;
    QTest::newRow("run") << S::Stopped << true << "press" << "started" << S::Running << "&Pausar";
    QTest::newRow("resume") << S::Paused << true << "press" << "started" << S::Running << "&Pausar";
    QTest::newRow("pause") << S::Running << true << "press" << "paused" << S::Paused << "&Reanudar";
    QTest::newRow("pause under a question") << S::Asking << true << "press" << "paused" << S::Paused << "&Reanudar";
    QTest::newRow("run during a keyboard wait") << S::WaitingForInput << true << "press" << "refused"
                                                << S::WaitingForInput << "&Ejecutar";
    QTest::newRow("run after the end") << S::Quitting << true << "press" << "refused" << S::Quitting << "&Ejecutar";
    QTest::newRow("run, no program") << S::Stopped << false << "press" << "no program" << S::Stopped << "&Ejecutar";
    QTest::newRow("pause, no program") << S::Running << false << "press" << "no program" << S::Running << "&Ejecutar";
    QTest::newRow("limit while running") << S::Running << true << "pauseIfRunning" << "true" << S::Paused << "&Reanudar";
    QTest::newRow("limit under a question") << S::Asking << true << "pauseIfRunning" << "true" << S::Paused << "&Reanudar";
    QTest::newRow("limit after a stop") << S::Stopped << true << "pauseIfRunning" << "false" << S::Stopped << "&Ejecutar";
    QTest::newRow("limit when paused") << S::Paused << true << "pauseIfRunning" << "false" << S::Paused << "&Ejecutar";
    QTest::newRow("limit during a keyboard wait") << S::WaitingForInput << true << "pauseIfRunning" << "false"
                                                  << S::WaitingForInput << "&Ejecutar";
    for (const char *command : {"reset", "new", "open", "send"}) {
        // A keyboard wait ends with the run it belongs to.
        for (S from : {S::Running, S::Paused, S::Asking, S::Stopped, S::WaitingForInput})
            QTest::addRow("%s from %d", command, int(from)) << from << true << command << "" << S::Stopped << "&Ejecutar";
        QTest::addRow("%s after the end", command) << S::Quitting << true << command << "" << S::Quitting << "&Ejecutar";
    }
    for (S from : {S::Stopped, S::Running, S::Paused, S::WaitingForInput, S::Asking, S::Quitting})
        QTest::addRow("quit from %d", int(from)) << from << true << "quit" << "" << S::Quitting << "&Ejecutar";
}

void TestSession::commands()
{
    QFETCH(RunState, from);
    QFETCH(bool, program);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(RunState, state);
    QFETCH(QString, caption);

    Machine machine;
    SimulationSession session(machine);
    if (program)
        load(machine, {QStringLiteral("99000")});
    setRunState(machine, from);

    QString answered;
    const auto replace = [&](SimulationSession::Replacement kind) {
        session.replaceProgram(kind, [](Machine::Access &) {});
    };
    if (command == QLatin1String("press")) {
        static const QStringList names = {"started", "paused", "no program", "refused"};
        answered = names.at(int(session.pressRun()));
    } else if (command == QLatin1String("pauseIfRunning")) {
        answered = session.pauseIfRunning() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (command == QLatin1String("reset")) {
        session.stop(SimulationSession::Stop::Reset);
    } else if (command == QLatin1String("new")) {
        replace(SimulationSession::Replacement::New);
    } else if (command == QLatin1String("open")) {
        replace(SimulationSession::Replacement::Open);
    } else if (command == QLatin1String("send")) {
        replace(SimulationSession::Replacement::Send);
    } else if (command == QLatin1String("quit")) {
        session.stop(SimulationSession::Stop::Quit);
    }

    QCOMPARE(answered, answer);
    QCOMPARE(session.state(), state);
    QCOMPARE(runFlagOf(machine), state == RunState::Running);
    Machine::Access a(machine);
    QCOMPARE(a->runControls.get().runCaption, caption);
    // A stop shows a usable run button, also one that ended a keyboard wait.
    if (QStringList{"reset", "new", "open", "send"}.contains(command))
        QCOMPARE(a->runControls.get().runEnabled, true);
}

// One run through the engine: a keyboard request, the value entered, HLT, then the end.
void TestSession::statesThroughARun()
{
    Machine machine;
    machine.settings.Animacion = false;
    SimulationSession session(machine);
    load(machine, {QStringLiteral("40000"), QStringLiteral("99000")});
    QCOMPARE(session.state(), RunState::Stopped);
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    QCOMPARE(session.state(), RunState::Running);

    ScriptedHost &host = session.makeHost<ScriptedHost>();
    Keyboard keyboard(machine);
    QList<RunState> seen;
    host.onDevicesModal = [&] {
        seen << session.state();
        keyboard.setDecimalText(QStringLiteral("5"));
        QString error;
        QCOMPARE(session.enterData(keyboard, error), Keyboard::Entered::Accepted);
        seen << session.state();
    };
    host.onSleep = [&](int ms) {
        if (ms != 1500)
            return;
        seen << session.state();
        session.stop(SimulationSession::Stop::Quit);
    };
    session.run();

    QCOMPARE(seen, (QList<RunState>{RunState::WaitingForInput, RunState::Running, RunState::Stopped}));
    QCOMPARE(session.state(), RunState::Quitting);
    Machine::Access a(machine);
    QCOMPARE(a->reg(Machine::AX), QStringLiteral("101"));
}

// A user's command given at one moment of a real run on the scripted host: while a question is
// open, while the engine's own pause command is on its way, during a keyboard request, during an
// animation's pause, while the statistics window follows HLT. The run then ends at its idle pass
// (or in its wait, which the end of the program ends); what it left is what the command allowed.
void TestSession::commandsDuringARun_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<int>("answer");     // of the question or alert; -1: none asked
    // ask, pause command, devices, statistics, or an animation's pause in the fetch or after it
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answered");
    QTest::addColumn<RunState>("state");
    QTest::addColumn<int>("executed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("runEnabled");
    QTest::addColumn<QString>("status0");

    using S = RunState;
    const int yes = int(HostAnswer::Yes), no = int(HostAnswer::No), cancel = int(HostAnswer::Cancel);
    // An invalid code, then a program that would show any run behind the question.
    const QStringList invalid = {"05000", "90000", "90000", "99000"};

    QTest::newRow("question, Run, No: the stop, nothing runs on")
        << invalid << false << no << "ask" << "run" << "paused" << S::Stopped << 1 << "&Reanudar" << false << "Error ....";
    QTest::newRow("question, Run, Yes: paused, not resumed")
        << invalid << false << yes << "ask" << "run" << "paused" << S::Paused << 1 << "&Reanudar" << true
        << "Simulación Detenida";
    // A command ends the instruction the question belongs to: its answer changes nothing, and
    // nothing of it is counted.
    for (const char *command : {"reset", "new", "open", "send"}) {
        const char *status0 = QByteArray(command) == "reset" ? "Simulación Incompleta."
                              : QByteArray(command) == "send" ? "Simulación Detenida."
                                                               : "Simulando . . .";
        for (int answer : {yes, no})
            QTest::addRow("question, %s, %s: the command holds", command, answer == yes ? "Yes" : "No")
                << invalid << false << answer << "ask" << command << "" << S::Stopped << 0 << "&Ejecutar" << true
                << status0;
    }
    QTest::newRow("empty stack question, Run, Yes: paused")
        << QStringList{"07AX", "90000", "99000"} << false << yes << "ask" << "run" << "paused" << S::Paused << 1
        << "&Reanudar" << true << "Simulación Detenida";
    QTest::newRow("empty stack question, Run, No: the error stop")
        << QStringList{"07AX", "90000", "99000"} << false << no << "ask" << "run" << "paused" << S::Stopped << 1
        << "&Ejecutar" << true << "Error....";

    // The engine's own pause requests, with the user's pause landing before them.
    QTest::newRow("watch alert Cancel after a user pause: paused")
        << QStringList{"0200F", "90000", "99000"} << false << cancel << "pause command" << "run" << "paused"
        << S::Paused << 1 << "&Reanudar" << true << "Simulación Detenida";
    QTest::newRow("watch alert, Run while open, Yes: paused")
        << QStringList{"0200F", "90000", "99000"} << false << yes << "ask" << "run" << "paused" << S::Paused << 1
        << "&Reanudar" << true << "Simulación Detenida";
    QTest::newRow("end-of-memory Yes after a user pause: paused")
        << QStringList{"50FFF", "90000", "99000"} << false << yes << "pause command" << "run" << "paused"
        << S::Paused << 1 << "&Reanudar" << true << "Error ....";

    // Pauses racing the ends of a run: the end keeps its state and its texts.
    QTest::newRow("pause after HLT") << QStringList{"99000"} << false << -1 << "statistics" << "pause" << "false"
                                     << S::Stopped << 1 << "&Ejecutar" << true << "Simulación Completa.";
    QTest::newRow("pause, then the division by zero")
        << QStringList{"230FF", "99000"} << true << -1 << "instruction pause" << "pause" << "true" << S::Stopped << 1
        << "&Ejecutar" << true << "Error ....";
    QTest::newRow("pause during a keyboard wait")
        << QStringList{"40000", "99000"} << false << -1 << "devices" << "pause" << "false" << S::WaitingForInput << 0
        << "&Pausar" << false << "Simulando . . .";

    // Commands the states of a keyboard request do not allow.
    QTest::newRow("Run during a keyboard wait")
        << QStringList{"40000", "99000"} << false << -1 << "devices" << "run" << "refused" << S::WaitingForInput << 0
        << "&Pausar" << false << "Simulando . . .";
    QTest::newRow("data entered while paused on a fetched LDT")
        << QStringList{"40000", "99000"} << true << -1 << "fetch pause" << "pause, enter" << "NotAsked"
        << S::Paused << 0 << "&Reanudar" << true << "Simulación Detenida";
}

void TestSession::commandsDuringARun()
{
    QFETCH(QStringList, program);
    QFETCH(bool, animation);
    QFETCH(int, answer);
    QFETCH(QString, moment);
    QFETCH(QString, command);
    QFETCH(QString, answered);
    QFETCH(RunState, state);
    QFETCH(int, executed);
    QFETCH(QString, caption);
    QFETCH(bool, runEnabled);
    QFETCH(QString, status0);

    Machine machine;
    machine.settings.Animacion = animation;
    machine.settings.IgnorarErrores = false;
    machine.settings.MostrarEstadisticas = moment == QLatin1String("statistics");
    SimulationSession session(machine);
    session.setSpeedPosition(6); // 1100 ms, apart from the idle pass's and the waits' sleeps
    load(machine, program);
    if (program.first() == QLatin1String("0200F")) {
        // STA 00F changes a watched cell: the alert asks after the instruction.
        Machine::Access a(machine);
        a->watch.edit([](WatchSlots &w) {
            w.edit(0, [](WatchSlot &slot) {
                slot.active = true;
                slot.address = QStringLiteral("00F");
                slot.current = QStringLiteral("x");
                slot.pauseOnChange = true;
            });
        });
    }
    if (program.first() == QLatin1String("50FFF")) {
        Machine::Access a(machine);
        a->setReg(Machine::BX, QStringLiteral("1"));
    }
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    if (answer >= 0)
        host.answers = {HostAnswer(answer)};

    Keyboard keyboard(machine);
    QString given;
    bool done = false;
    const auto give = [&] {
        if (done)
            return;
        done = true;
        if (command == QLatin1String("run")) {
            static const QStringList names = {"started", "paused", "no program", "refused"};
            given = names.at(int(session.pressRun()));
        } else if (command == QLatin1String("pause")) {
            given = session.pauseIfRunning() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (command == QLatin1String("reset")) {
            session.stop(SimulationSession::Stop::Reset);
        } else if (command == QLatin1String("new") || command == QLatin1String("open")
                   || command == QLatin1String("send")) {
            using R = SimulationSession::Replacement;
            session.replaceProgram(command == QLatin1String("new") ? R::New
                                   : command == QLatin1String("open") ? R::Open
                                                                      : R::Send,
                                   [](Machine::Access &m) {
                                       for (int i = 0; i < 3; ++i)
                                           m->setCellAndDisplay(i, i < 2 ? QStringLiteral("90000") : QStringLiteral("99000"));
                                   });
        }
    };
    if (moment == QLatin1String("ask"))
        host.onAsk = [&](const HostQuestion &) { give(); };
    else if (moment == QLatin1String("devices"))
        host.onDevicesModal = give;
    else if (moment == QLatin1String("statistics"))
        host.onStatisticsModal = give;
    // The host's pause command is the session's pause, as the windows' host runs it; the user's
    // command lands first.
    host.onPauseRun = [&] {
        if (moment == QLatin1String("pause command"))
            give();
        session.pauseIfRunning();
    };
    RunState seen = RunState::Quitting;
    int waits = 0, steps = 0;
    host.onSleep = [&](int ms) {
        // The fetch pauses four times, the last with the instruction in IR; the instruction's
        // own pauses follow.
        const int step = ms == 1100 ? ++steps : 0;
        if ((moment == QLatin1String("fetch pause") && step == 4)
            || (moment == QLatin1String("instruction pause") && step == 5)) {
            give();
            if (command == QLatin1String("pause, enter")) {
                QCOMPARE(session.pauseIfRunning(), true);
                keyboard.setDecimalText(QStringLiteral("5"));
                QString error;
                const Keyboard::Entered entered = session.enterData(keyboard, error);
                given = entered == Keyboard::Entered::NotAsked ? QStringLiteral("NotAsked") : QStringLiteral("taken");
            }
        }
        // The idle pass, or a wait the run cannot leave by itself: what the run came to.
        if ((ms == 1500 || ms == 750) && ++waits == 3) {
            seen = session.state();
            session.stop(SimulationSession::Stop::Quit);
        }
    };
    session.run();

    QCOMPARE(given, answered);
    QCOMPARE(seen, state);
    Machine::Access a(machine);
    QCOMPARE(a->statistics.get().counts[StatInstruccion], executed);
    QCOMPARE(a->runControls.get().runCaption, caption);
    QCOMPARE(a->runControls.get().runEnabled, runEnabled);
    QCOMPARE(a->status(0), status0);
    // No keyboard request took the value entered.
    QVERIFY(a->reg(Machine::AX) != QLatin1String("101"));
}

// A command ends the instruction under way wherever the engine stands: in an animation's pause
// of the instruction's own steps, or with its question open, whatever the answer. Nothing of it
// is written afterwards over what the command left, and nothing of it is counted.
void TestSession::commandEndsTheInstruction_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("moment"); // "step N": the N-th pause of 1100 ms (the fetch has four); "ask"
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expected"); // registers and cells as apply() names them

    const QStringList sta = {"0200F", "99000"}; // STA 00F: the cell is written after three pauses
    const QStringList lda = {"0100F", "99000"}; // LDA 00F: AX is written after three pauses
    const int none = int(HostAnswer::No);
    for (const char *command : {"reset", "new", "open", "send"}) {
        const QString untouchedAx = QByteArray(command) == "send" ? "AX=101" : "AX=0";
        for (const char *step : {"step 5", "step 6", "step 7"}) {
            QTest::addRow("STA 00F at its %s, %s", step, command)
                << sta << QStringList{"AX=101"} << step << none << command << QStringList{"00F=", untouchedAx};
            QTest::addRow("LDA 00F at its %s, %s", step, command)
                << lda << QStringList{"AX=101", "00F=111"} << step << none << command << QStringList{untouchedAx};
        }
        // STB past the end of memory asks whether to pause; No would write cell FFF, Yes would
        // pause the run with "Error ....".
        for (HostAnswer answer : {HostAnswer::Yes, HostAnswer::No})
            QTest::addRow("STB's end-of-memory question, %s, %s", command, answer == HostAnswer::Yes ? "Yes" : "No")
                << QStringList{"51FFF", "99000"} << QStringList{"AX=101", "BX=1"} << "ask" << int(answer) << command
                << QStringList{"FFF="};
    }
}

void TestSession::commandEndsTheInstruction()
{
    QFETCH(QStringList, program);
    QFETCH(QStringList, setup);
    QFETCH(QString, moment);
    QFETCH(int, answer);
    QFETCH(QString, command);
    QFETCH(QStringList, expected);

    Machine machine;
    SimulationSession session(machine);
    pressAnimatedRun(machine, session, program, setup);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    host.answers = {HostAnswer(answer)};
    int steps = 0;
    bool given = false;
    if (moment == QLatin1String("ask"))
        host.onAsk = [&](const HostQuestion &) {
            given = true;
            endTheRun(session, command);
        };
    host.onPauseRun = [&] { session.pauseIfRunning(); };
    host.onSleep = [&](int ms) {
        if (ms == 1100 && moment == QStringLiteral("step %1").arg(++steps)) {
            given = true;
            endTheRun(session, command);
        }
        if (ms == timing::IdleSleep)
            session.stop(SimulationSession::Stop::Quit);
    };
    session.run();

    QVERIFY(given);
    QCOMPARE(executed(machine), 0);
    QStringList seen;
    const QStringList &names = registerNames();
    Machine::Access a(machine);
    for (const QString &e : expected) {
        const QString name = e.section(QLatin1Char('='), 0, 0);
        seen << name + QLatin1Char('=')
                    + (names.contains(name) ? a->reg(Machine::Reg(names.indexOf(name))) : a->cell(name.toInt(nullptr, 16)));
    }
    QCOMPARE(seen, expected);
    QCOMPARE(a->status(0), statusAfter(command));
    QCOMPARE(a->runControls.get().runCaption, QStringLiteral("&Ejecutar"));
    QVERIFY(a->runControls.get().runEnabled);
    QVERIFY(a->message().isEmpty());
}

// A keyboard request ends with its run: the request is withdrawn, the run button is usable, a
// value entered afterwards starts nothing, and the next Run starts as after any stop.
void TestSession::commandEndsAKeyboardRequest_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("instruction"); // LDT, or IN from port 1
    QTest::addColumn<QString>("nextRun");     // what Run does after the command
    QTest::addColumn<QString>("ax");          // AX at the end
    QTest::addColumn<int>("instructions");

    for (const char *instruction : {"40000", "80AX,1"}) {
        // The reset keeps the program: its request comes again and takes the value.
        QTest::addRow("reset, %s", instruction)
            << "reset" << instruction << "started" << (QByteArray(instruction) == "40000" ? "101" : "0000000000000000") << 2;
        QTest::addRow("new, %s", instruction) << "new" << instruction << "no program" << "0" << 0;
        QTest::addRow("open, %s", instruction) << "open" << instruction << "started" << "0" << 2;
        // The send leaves the counter past the instruction it ended: the new program goes on there.
        QTest::addRow("send, %s", instruction) << "send" << instruction << "started" << "111" << 1;
    }
}

void TestSession::commandEndsAKeyboardRequest()
{
    QFETCH(QString, command);
    QFETCH(QString, instruction);
    QFETCH(QString, nextRun);
    QFETCH(QString, ax);
    QFETCH(int, instructions);

    Machine machine;
    machine.settings.Animacion = false;
    machine.settings.MostrarEstadisticas = false;
    SimulationSession session(machine);
    load(machine, {instruction, QStringLiteral("99000")});
    apply(machine, {QStringLiteral("AX=111")});
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    Keyboard keyboard(machine);
    const auto enter = [&] {
        QString error;
        return session.enterData(keyboard, error);
    };
    int requests = 0, idle = 0;
    RunState afterCommand = RunState::Quitting;
    bool runUsable = false, groupBack = false;
    Keyboard::Entered lateValue = Keyboard::Entered::Accepted;
    QString pressed;
    host.onDevicesModal = [&] {
        // The value typed after the command waits in the field for the next request.
        if (++requests > 1) {
            QCOMPARE(enter(), Keyboard::Entered::Accepted);
            return;
        }
        endTheRun(session, command);
        afterCommand = session.state();
        {
            Machine::Access a(machine);
            const KeyboardGroup &k = a->devices.get().keyboard;
            groupBack = k.request == KeyboardGroup::Request::None && !k.grupoTeclado && k.grupoMonitor
                        && k.botonOcultar && !k.botonLeeTeclOK;
            runUsable = a->runControls.get().runEnabled && a->runControls.get().menuEnabled;
        }
        if (instruction == QLatin1String("40000"))
            keyboard.typeDecimal(QStringLiteral("5"));
        else
            keyboard.typeFloat(QStringLiteral("2.5"));
        lateValue = enter();
    };
    host.onSleep = [&](int ms) {
        if (ms != timing::IdleSleep)
            return;
        if (++idle == 1) {
            QCOMPARE(session.state(), RunState::Stopped);
            pressed = pressRunNamed(session);
            if (pressed == QLatin1String("started"))
                return;
        }
        session.stop(SimulationSession::Stop::Quit);
    };
    session.run();

    QCOMPARE(afterCommand, RunState::Stopped);
    QVERIFY(groupBack);
    QVERIFY(runUsable);
    QCOMPARE(lateValue, Keyboard::Entered::NotAsked);
    QCOMPARE(pressed, nextRun);
    QCOMPARE(executed(machine), instructions);
    Machine::Access a(machine);
    QCOMPARE(a->reg(Machine::AX), ax);
    if (instructions > 0)
        QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
}

namespace {

// Everything a run leaves that an open whose dialog opens nothing must not change (see
// runResultTexts), and (read while the run stands) the labels' colours.
struct RunResult {
    QStringList texts;
    explicit RunResult(Machine &machine) : texts(runResultTexts(machine)) {}
    QString differenceFrom(const RunResult &o) const
    {
        for (int i = 0; i < std::min(texts.size(), o.texts.size()); ++i)
            if (texts.at(i) != o.texts.at(i))
                return texts.at(i) + QStringLiteral(" became ") + o.texts.at(i);
        return texts.size() == o.texts.size() ? QString() : QStringLiteral("the texts differ in number");
    }
};

} // namespace

// Open whose dialog opens nothing keeps the program, and the Run after it goes on: no
// instruction runs twice, none is left half done, whatever moment of an animated run the open
// lands at (each pause of the fetch and of the body, a question, a watch alert, a keyboard
// request, the statistics after HLT). Each run is compared with the same program run without
// the open; afterwards no label shows the colour of a step.
void TestSession::openThatOpensNothingRepeatsNothing_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<bool>("watched"); // slot 1 on 00F, paused on a change

    QTest::newRow("INC of a cell") << QStringList{"0800F", "99000"} << QStringList{"00F=1"} << false;
    QTest::newRow("DEC of a cell") << QStringList{"0900F", "99000"} << QStringList{"00F=1"} << false;
    QTest::newRow("INC AX") << QStringList{"08AX", "99000"} << QStringList{"AX=1"} << false;
    QTest::newRow("DEC BX") << QStringList{"09BX", "99000"} << QStringList{"BX=101"} << false;
    QTest::newRow("ADD") << QStringList{"2000F", "99000"} << QStringList{"AX=101", "00F=11"} << false;
    QTest::newRow("XAB") << QStringList{"03000", "99000"} << QStringList{"AX=101", "BX=1"} << false;
    QTest::newRow("PUSH AX, POP BX") << QStringList{"06AX", "07BX", "99000"} << QStringList{"AX=101"} << false;
    QTest::newRow("LDT") << QStringList{"40000", "99000"} << QStringList{"AX=111"} << false;
    QTest::newRow("IN from port 1") << QStringList{"80AX,1", "99000"} << QStringList{} << false;
    QTest::newRow("STB past the end of memory, No")
        << QStringList{"51FFF", "99000"} << QStringList{"AX=101", "BX=1"} << false;
    QTest::newRow("an invalid code, Yes") << QStringList{"05000", "0800F", "99000"} << QStringList{} << false;
    QTest::newRow("watched STA") << QStringList{"0200F", "0800F", "99000"} << QStringList{"AX=101"} << true;
}

void TestSession::openThatOpensNothingRepeatsNothing()
{
    QFETCH(QStringList, program);
    QFETCH(QStringList, setup);
    QFETCH(bool, watched);

    // One run; with `openAt` > 0 the open comes at that moment, and then Run to the end. The
    // moments are the animation's pauses, the questions, the keyboard requests and the
    // statistics window, counted from 1; `moments` says how many the run had.
    const auto runWithOpenAt = [&](int openAt, int &moments, QString &paint) {
        Machine machine;
        machine.settings.Animacion = true;
        machine.settings.IgnorarErrores = false;
        machine.settings.MostrarEstadisticas = true;
        machine.settings.ResetEstadisticas = false;
        RunFieldsForTesting::setColours(machine, wincolour::Cyan, wincolour::Magenta);
        RunFieldsForTesting::setHighlightColour(machine, wincolour::Cyan);
        SimulationSession session(machine);
        session.setSpeedPosition(6);
        load(machine, program);
        apply(machine, setup);
        {
            Machine::Access a(machine);
            a->setTextOperand(0, QStringLiteral("Un numero:"));
            if (watched)
                watchForChanges(a, QStringLiteral("00F"));
        }
        [&] { QCOMPARE(session.pressRun(), SimulationSession::Press::Started); }();
        ScriptedHost &host = session.makeHost<ScriptedHost>();
        int moment = 0, idle = 0;
        bool opened = false;
        const auto atMoment = [&] {
            if (++moment != openAt)
                return false;
            opened = true;
            session.stop(SimulationSession::Stop::Load);
            return true;
        };
        host.onAsk = [&](const HostQuestion &question) {
            // The watch alert goes on; the other questions are answered as their run goes on.
            host.answers = {question.title.startsWith(QLatin1String("Vigilante")) ? HostAnswer::Yes
                            : question.title.startsWith(QLatin1String("Error")) ? HostAnswer::Yes
                                                                                  : HostAnswer::No};
            atMoment();
        };
        host.onStatisticsModal = [&] { atMoment(); };
        host.onDevicesModal = [&] {
            if (!atMoment())
                enterAValue(session);
        };
        host.onPauseRun = [&] { session.pauseIfRunning(); };
        host.onSleep = [&](int ms) {
            if (ms == 1100)
                atMoment();
            if (ms != timing::IdleSleep)
                return;
            // The run stands: after the open, or at its end.
            if (++idle == 1 && opened) {
                paint = paintLeft(machine);
                Machine::Access a(machine);
                if (a->status(2) != QLatin1String("El Programa ha Terminado.")) {
                    a.unlock();
                    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
                    return;
                }
            }
            session.stop(SimulationSession::Stop::Quit);
        };
        session.run();
        moments = moment;
        return RunResult(machine);
    };

    int moments = 0;
    QString paint;
    const RunResult uninterrupted = runWithOpenAt(0, moments, paint);
    QVERIFY(moments > 3);
    for (int at = 1; at <= moments; ++at) {
        int seen = 0;
        const RunResult result = runWithOpenAt(at, seen, paint);
        const QString difference = uninterrupted.differenceFrom(result);
        if (!difference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("open at moment %1 of %2: %3").arg(at).arg(moments).arg(difference)));
        if (!paint.isEmpty())
            QFAIL(qPrintable(QStringLiteral("open at moment %1 of %2: %3 keeps a step's colour").arg(at).arg(moments).arg(paint)));
    }
}

// Two commands given while the engine stands in one wait of an animated instruction (a front end
// may give them in a row): the first one ends the instruction at once, and the open after it
// neither lets it finish nor starts it again. Nothing of it is written or counted after the
// commands, the counter stays where the first one put it, and the next Run goes on from there.
void TestSession::twoCommandsWithinOneWait_data()
{
    QTest::addColumn<QString>("first"); // "reset", "new" or "send"; then an open that opens nothing
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("counter");  // after both commands
    QTest::addColumn<int>("ranAfter"); // instructions the next Run executes; -1: there is no program

    // The commands come at the first pause of the instruction's own steps, before its result.
    QTest::newRow("reset, INC 00F") << "reset" << QStringList{"0800F", "99000"} << QStringList{"00F=1"} << 0 << 2;
    QTest::newRow("reset, PUSH AX and POP BX")
        << "reset" << QStringList{"06AX", "07BX", "99000"} << QStringList{"AX=101"} << 0 << 3;
    QTest::newRow("reset, JMP 005") << "reset" << QStringList{"30005", "90000", "90000", "90000", "90000", "99000"}
                                    << QStringList{} << 0 << 2;
    QTest::newRow("new, STA 00F") << "new" << QStringList{"0200F", "99000"} << QStringList{"AX=101"} << 0 << -1;
    QTest::newRow("new, PUSH AX") << "new" << QStringList{"06AX", "99000"} << QStringList{"AX=101"} << 0 << -1;
    // The send leaves the counter at the next instruction: the sent program goes on there.
    QTest::newRow("send, STA 00F") << "send" << QStringList{"0200F", "99000"} << QStringList{"AX=101"} << 1 << 1;
}

void TestSession::twoCommandsWithinOneWait()
{
    QFETCH(QString, first);
    QFETCH(QStringList, program);
    QFETCH(QStringList, setup);
    QFETCH(int, counter);
    QFETCH(int, ranAfter);

    Machine machine;
    SimulationSession session(machine);
    pressAnimatedRun(machine, session, program, setup);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    int steps = 0, idle = 0;
    QStringList afterCommands, atIdle;
    int counterAtIdle = -1, executedAtIdle = -1;
    QString pressed;
    host.onSleep = [&](int ms) {
        // The fetch has four pauses; the fifth is the instruction's first.
        if (ms == 1100 && ++steps == 5) {
            endTheRun(session, first);
            openThatOpensNothing(session);
            afterCommands = endOfRunTexts(machine);
        }
        if (ms != timing::IdleSleep)
            return;
        if (++idle == 1) {
            atIdle = endOfRunTexts(machine);
            executedAtIdle = executed(machine);
            counterAtIdle = machine.programCounter();
            pressed = pressRunNamed(session);
            if (pressed == QLatin1String("started"))
                return;
        }
        session.stop(SimulationSession::Stop::Quit);
    };
    session.run();

    QVERIFY(!afterCommands.isEmpty());
    const QString difference = firstDifference(afterCommands, atIdle);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(executedAtIdle, 0);
    QCOMPARE(counterAtIdle, counter);
    QVERIFY(paintLeft(machine).isEmpty());
    if (ranAfter < 0) {
        QCOMPARE(pressed, QStringLiteral("no program"));
        return;
    }
    QCOMPARE(pressed, QStringLiteral("started"));
    QCOMPARE(executed(machine), ranAfter);
    Machine::Access a(machine);
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
}

// A value entered is the instruction's: an open that opens nothing, given at any moment after
// it, lets LDT finish with it and never asks for it again. The Run after the open ends as a fresh
// machine started from what the windows showed after it.
void TestSession::openAfterAValueNeverAsksAgain_data()
{
    QTest::addColumn<bool>("windowShown"); // the device window open, or shown for the request
    QTest::addColumn<int>("afterValue");   // the open with the value (0) or at the n-th pause after it

    QTest::newRow("with the value, the window shown for the request") << false << 0;
    QTest::newRow("with the value, the window open") << true << 0;
    QTest::newRow("at LDT's pause after the value") << false << 1;
    QTest::newRow("at LDT's pause after the value, the window open") << true << 1;
    QTest::newRow("at the next instruction's fetch") << false << 2;
    QTest::newRow("in the next instruction's steps") << false << 6;
}

void TestSession::openAfterAValueNeverAsksAgain()
{
    QFETCH(bool, windowShown);
    QFETCH(int, afterValue);

    Machine machine;
    SimulationSession session(machine);
    machine.settings.ResetEstadisticas = false;
    pressAnimatedRun(machine, session, {QStringLiteral("40000"), QStringLiteral("0200F"), QStringLiteral("99000")},
                     {QStringLiteral("AX=111")});
    {
        Machine::Access a(machine);
        a->setTextOperand(0, QStringLiteral("Un numero:"));
    }
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    host.devicesVisible_ = windowShown;
    int requests = 0, pausesAfterValue = -1, idle = 0;
    bool opened = false;
    std::optional<ShownMachine> shown;
    const auto value = [&] {
        ++requests;
        QCOMPARE(enterAValue(session), Keyboard::Entered::Accepted);
        pausesAfterValue = 0;
        if (afterValue == 0) {
            opened = true;
            openThatOpensNothing(session);
        }
    };
    host.onDevicesModal = value;
    // With the window open the value comes during the request's wait: the fetch's four pauses
    // take 4400 ms.
    if (windowShown)
        host.at(4500, value);
    host.onSleep = [&](int ms) {
        // A request asked again waits for a value nobody gives: the run ends instead.
        if (host.clock() > 600000) {
            session.stop(SimulationSession::Stop::Quit);
            return;
        }
        if (ms == 1100 && pausesAfterValue >= 0 && ++pausesAfterValue == afterValue) {
            opened = true;
            openThatOpensNothing(session);
        }
        if (ms != timing::IdleSleep)
            return;
        if (++idle == 1 && opened) {
            shown.emplace(machine);
            QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
            return;
        }
        session.stop(SimulationSession::Stop::Quit);
    };
    session.run();

    QVERIFY(opened && shown);
    QCOMPARE(requests, 1);
    QCOMPARE(host.log.count(QStringLiteral("devices")) + host.log.count(QStringLiteral("front")), 1);
    const QStringList texts = endOfRunTexts(machine);
    QCOMPARE(texts.filter(QStringLiteral("monitor Un numero:")).size(), 1);
    QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^monitor 5 "))).size(), 1);
    QCOMPARE(executed(machine), 3);
    const QString difference = firstDifference(runFreshFrom(*shown), texts);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

namespace {

// Real-time waits as plain as a host may make them: a sleep is cut short only by the end of the
// run it belongs to, a wait for the run by a wake once the state it is given reads Running,
// whatever the engine waits for. The device window is open, so a keyboard request waits in the
// engine's own loop.
class RealWaits : public RealTimeHost {
public:
    HostAnswer ask(const HostQuestion &) override { return HostAnswer::No; }
    void showStatisticsModal() override {}
    void showDevicesModal() override {}
    bool devicesVisible() override { return true; }
    void bringDevicesToFront() override {}
    void pauseRun() override {}
    void sleep(int ms) override { waitFor(std::chrono::milliseconds(ms), [this] { return runIsOver(); }); }
    void waitForRun(int ms, const std::atomic<RunState> &state) override
    {
        waitFor(std::chrono::milliseconds(ms), [&] { return state.load() == RunState::Running || runIsOver(); });
    }
    void tone(int, int ms) override { sleep(ms); }
};

} // namespace

// "&Entrar Dato" lets the program go on at once, not at the wait's next look at the run.
void TestSession::valueGoesOnAtOnce_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::newRow("LDT") << "40000";
    QTest::newRow("IN from port 1") << "80AX,1";
}

void TestSession::valueGoesOnAtOnce()
{
    QFETCH(QString, instruction);

    Machine machine;
    machine.settings.Animacion = false;
    machine.settings.MostrarEstadisticas = false;
    SimulationSession session(machine);
    load(machine, {instruction, QStringLiteral("99000")});
    session.makeHost<RealWaits>();
    session.start();
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    using Clock = std::chrono::steady_clock;
    const auto late = Clock::now() + std::chrono::seconds(10);
    while (session.state() != RunState::WaitingForInput && Clock::now() < late)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QCOMPARE(session.state(), RunState::WaitingForInput);
    // Well inside the request's wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto entered = Clock::now();
    QCOMPARE(enterAValue(session), Keyboard::Entered::Accepted);
    while (executed(machine) < 2 && Clock::now() < late)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - entered);
    session.stop(SimulationSession::Stop::Quit);
    QCOMPARE(executed(machine), 2);
    QVERIFY2(took.count() < 50, qPrintable(QStringLiteral("the next instruction came %1 ms after the value").arg(took.count())));
}

// A command given between "&Entrar Dato" and the engine's waking (a front end's pause, a reset,
// an open whose dialog opens nothing) never leaves the engine sleeping out the wait's poll: the
// wait is for the value, and it ends at once. Given before the engine has taken the value in,
// the pause holds the run once the instruction is over, the value in its register and counted;
// the reset ends the instruction where it stands, the value lost with the run; the open lets the
// instruction finish with the value and then writes its zeros. The command is given as soon as
// the value is in, so it mostly comes before the engine is awake; where the engine was faster,
// the program has ended and only the time is asked about. Either way the Run after it ends as a
// fresh machine started from what the windows showed.
void TestSession::commandRightAfterTheValue_data()
{
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("command");
    QTest::addColumn<RunState>("state"); // where the command leaves the run
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("ax");
    QTest::addColumn<int>("counted"); // instructions executed, and values read, by then

    const QString ldt = QStringLiteral("40000"), in = QStringLiteral("80AX,1");
    // 5 in binary; the low half of 2.5's bits.
    const QString five = QStringLiteral("101"), lowHalf = QStringLiteral("0000000000000000");
    QTest::newRow("LDT, pause") << ldt << "pause" << RunState::Paused << 1 << five << 1;
    QTest::newRow("LDT, reset") << ldt << "reset" << RunState::Stopped << 0 << "0" << 0;
    QTest::newRow("LDT, open") << ldt << "open" << RunState::Stopped << 1 << "0" << 1;
    QTest::newRow("IN from port 1, pause") << in << "pause" << RunState::Paused << 1 << lowHalf << 1;
    QTest::newRow("IN from port 1, reset") << in << "reset" << RunState::Stopped << 0 << "0" << 0;
    QTest::newRow("IN from port 1, open") << in << "open" << RunState::Stopped << 1 << "0" << 1;
}

void TestSession::commandRightAfterTheValue()
{
    QFETCH(QString, instruction);
    QFETCH(QString, command);
    QFETCH(RunState, state);
    QFETCH(int, counter);
    QFETCH(QString, ax);
    QFETCH(int, counted);

    using Clock = std::chrono::steady_clock;
    // Each waits at most a few seconds: a failing round must not hang the suite.
    const auto until = [](const std::function<bool()> &done) {
        const auto late = Clock::now() + std::chrono::seconds(5);
        while (!done() && Clock::now() < late)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        return done();
    };
    const auto readings = [](Machine &machine) {
        Machine::Access a(machine);
        return a->statistics.get().counts[StatEntrada];
    };

    constexpr int Rounds = 40;
    int landed = 0;
    for (int round = 0; round < Rounds; ++round) {
        Machine machine;
        machine.settings.Animacion = false;
        machine.settings.MostrarEstadisticas = false;
        machine.settings.ResetEstadisticas = false;
        SimulationSession session(machine);
        load(machine, {instruction, QStringLiteral("99000")});
        session.makeHost<RealWaits>();
        session.start();
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        QVERIFY(until([&] { return session.state() == RunState::WaitingForInput; }));

        const auto entered = Clock::now();
        QCOMPARE(enterAValue(session), Keyboard::Entered::Accepted);
        bool paused = false;
        if (command == QLatin1String("pause"))
            paused = session.pauseIfRunning();
        else if (command == QLatin1String("reset"))
            session.stop(SimulationSession::Stop::Reset);
        else
            openThatOpensNothing(session);
        const bool idle = until([&] { return session.engineIdle(); });
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - entered);
        QVERIFY(idle);
        QVERIFY2(took.count() < 200, qPrintable(QStringLiteral("round %1: the instruction ended %2 ms after the value")
                                                    .arg(round)
                                                    .arg(took.count())));

        // Before the engine was awake, or after the program's end (the pause then refused).
        const bool before = command == QLatin1String("pause") ? paused : executed(machine) < 2;
        if (before) {
            ++landed;
            QCOMPARE(session.state(), state);
            Machine::Access a(machine);
            QCOMPARE(a->programCounter(), counter);
            QCOMPARE(a->reg(Machine::AX), ax);
            QCOMPARE(a->statistics.get().counts[StatInstruccion], counted);
            QCOMPARE(a->statistics.get().counts[StatEntrada], counted);
            QCOMPARE(a->devices.get().keyboard.request, KeyboardGroup::Request::None);
            QVERIFY(a->runControls.get().runEnabled);
        }

        // Run again: the instruction comes again where the reset ended it or the program had
        // ended, and takes a value; otherwise the run goes on after it.
        const ShownMachine shown(machine);
        const int ran = executed(machine), read = readings(machine);
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        QVERIFY(until([&] { return session.state() != RunState::Running; }));
        const bool askedAgain = session.state() == RunState::WaitingForInput;
        QCOMPARE(askedAgain, !before || command == QLatin1String("reset"));
        if (askedAgain) {
            QCOMPARE(enterAValue(session), Keyboard::Entered::Accepted);
            QVERIFY(until([&] { return session.state() != RunState::Running; }));
        }
        QVERIFY(until([&] { return session.engineIdle(); }));
        QCOMPARE(session.state(), RunState::Stopped);
        QCOMPARE(executed(machine), ran + (askedAgain ? 2 : 1));
        QCOMPARE(readings(machine), read + int(askedAgain));
        const QStringList texts = endOfRunTexts(machine);
        session.stop(SimulationSession::Stop::Quit);
        const QString difference = firstDifference(runFreshFrom(shown), texts);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(difference)));
    }
    // The commands came before the engine was awake often enough to have been tried there.
    QVERIFY2(landed > 0, "no command came before the engine took the value in");
}

// A watch alert's slot records the change when the alert is shown: a command given while it is
// open changes nothing about what the next alert says.
void TestSession::watchAlertRecordedWhenShown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("alerts");  // the changes the alerts name, "old>new"
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("history");
    // Open keeps the program: STA is over, its alert is not asked again.
    QTest::newRow("open") << "open" << QStringList{">101"} << "101" << QStringList{""};
    // The reset zeroes AX: the next run's STA changes the cell again.
    QTest::newRow("reset") << "reset" << QStringList{">101", "101>0"} << "0" << QStringList{"101", ""};
}

void TestSession::watchAlertRecordedWhenShown()
{
    QFETCH(QString, command);
    QFETCH(QStringList, alerts);
    QFETCH(QString, current);
    QFETCH(QStringList, history);

    Machine machine;
    machine.settings.Animacion = false;
    machine.settings.MostrarEstadisticas = false;
    SimulationSession session(machine);
    load(machine, {QStringLiteral("0200F"), QStringLiteral("99000")});
    apply(machine, {QStringLiteral("AX=101")});
    {
        Machine::Access a(machine);
        watchForChanges(a, QStringLiteral("00F"));
    }
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    host.defaultAnswer = HostAnswer::Yes;
    QStringList asked;
    host.onAsk = [&](const HostQuestion &question) {
        const QString text = question.text.section(QStringLiteral("ha cambiado de "), 1).section(QLatin1Char('\n'), 0, 0);
        asked << text.section(QStringLiteral(" a "), 0, 0) + QLatin1Char('>') + text.section(QStringLiteral(" a "), 1);
        if (asked.size() == 1) {
            if (command == QLatin1String("open"))
                session.stop(SimulationSession::Stop::Load);
            else
                session.stop(SimulationSession::Stop::Reset);
        }
    };
    int idle = 0;
    host.onSleep = [&](int ms) {
        if (ms != timing::IdleSleep)
            return;
        if (++idle == 1) {
            QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
            return;
        }
        session.stop(SimulationSession::Stop::Quit);
    };
    session.run();

    QCOMPARE(asked, alerts);
    Machine::Access a(machine);
    QCOMPARE(a->watch.get()[0].current, current);
    QCOMPARE(a->watch.get()[0].history, history);
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
}

// What a command changes waits for the lock the engine holds through an instruction's steps,
// the run state with it: a pause, the animation switch and a value entered find the run where
// the engine's end or a reset left it, and write nothing over it; quit moves nothing meanwhile.
void TestSession::changesWaitForTheEnginesLock_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("pause, then HLT's end") << "pause";
    QTest::newRow("animation off, then HLT's end") << "animation";
    QTest::newRow("a value, then a reset") << "value";
    QTest::newRow("quit") << "quit";
}

void TestSession::changesWaitForTheEnginesLock()
{
    QFETCH(QString, command);

    Machine machine;
    machine.settings.Animacion = true;
    SimulationSession session(machine);
    load(machine, {QStringLiteral("40000"), QStringLiteral("99000")});
    apply(machine, {QStringLiteral("IR=40000"), QStringLiteral("AX=111")});
    Keyboard keyboard(machine);
    keyboard.typeDecimal(QStringLiteral("5"));
    setRunState(machine, command == QLatin1String("value") ? RunState::WaitingForInput : RunState::Running);

    QString answered;
    RunState whileHeld = RunState::Quitting;
    std::thread commander;
    {
        // The engine in the middle of an instruction.
        Machine::Access a(machine);
        commander = std::thread([&] {
            if (command == QLatin1String("pause")) {
                answered = session.pauseIfRunning() ? QStringLiteral("paused") : QStringLiteral("refused");
            } else if (command == QLatin1String("animation")) {
                session.setAnimation(false);
            } else if (command == QLatin1String("value")) {
                QString error;
                answered = session.enterData(keyboard, error) == Keyboard::Entered::NotAsked ? QStringLiteral("not asked")
                                                                                              : QStringLiteral("taken");
            } else {
                session.stop(SimulationSession::Stop::Quit);
            }
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (lockWaitersOf(machine) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QVERIFY(lockWaitersOf(machine) > 0);
        whileHeld = machine.runState();
        if (command == QLatin1String("value")) {
            setRunState(machine, RunState::Stopped);
            a->setReg(Machine::AX, QStringLiteral("0"));
        } else if (command != QLatin1String("quit")) {
            setRunState(machine, RunState::Stopped);
            a->setStatus(0, QStringLiteral("Simulación Completa."));
            a->setStatus(2, QStringLiteral("El Programa ha Terminado."));
        }
    }
    commander.join();

    Machine::Access a(machine);
    if (command == QLatin1String("quit")) {
        QCOMPARE(whileHeld, RunState::Running);
        QCOMPARE(machine.runState(), RunState::Quitting);
        return;
    }
    QCOMPARE(machine.runState(), RunState::Stopped);
    if (command == QLatin1String("value")) {
        QCOMPARE(answered, QStringLiteral("not asked"));
        QCOMPARE(a->reg(Machine::AX), QStringLiteral("0"));
        return;
    }
    if (command == QLatin1String("pause"))
        QCOMPARE(answered, QStringLiteral("refused"));
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
    QCOMPARE(a->runControls.get().runCaption, QStringLiteral("&Ejecutar"));
}

// A command that comes after the engine has seen the run going and before it has taken the
// machine's lock for a batch: the batch tests the run again under the lock, so nothing of the
// run is fetched (no instruction waits at the pause point for a run that is not going), and the
// next Run starts where the command left the program.
void TestSession::runTestedAgainUnderTheLock_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ir"); // IR after the command
    QTest::addColumn<QString>("cell"); // what STA wrote in the Run after it (the reset zeroes AX)
    QTest::newRow("pause") << "pause" << "00000" << "101";
    QTest::newRow("reset") << "reset" << "90000" << "0";
}

void TestSession::runTestedAgainUnderTheLock()
{
    QFETCH(QString, command);
    QFETCH(QString, ir);
    QFETCH(QString, cell);

    Machine machine;
    machine.settings.Animacion = false;
    machine.settings.MostrarEstadisticas = false;
    machine.settings.ResetEstadisticas = false;
    SimulationSession session(machine);
    load(machine, {QStringLiteral("0200F"), QStringLiteral("99000")});
    apply(machine, {QStringLiteral("AX=101")});
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    ScriptedHost &host = session.makeHost<ScriptedHost>();
    bool given = false;
    host.onStopping = [&] {
        if (given || session.state() != RunState::Running)
            return;
        given = true;
        if (command == QLatin1String("pause"))
            session.pauseIfRunning();
        else
            session.stop(SimulationSession::Stop::Reset);
    };
    QStringList afterCommand;
    int firstWait = 0, sleeps = 0;
    host.onSleep = [&](int ms) {
        if (++sleeps == 1) {
            firstWait = ms;
            afterCommand = QStringList{registerNames().at(Machine::PC) + QLatin1Char('=') + [&] {
                Machine::Access a(machine);
                return a->reg(Machine::PC) + QLatin1Char(' ') + a->reg(Machine::IR) + QLatin1Char(' ') + a->cell(0xF);
            }()};
            QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
            return;
        }
        if (ms == timing::IdleSleep || sleeps > 10)
            session.stop(SimulationSession::Stop::Quit);
    };
    session.run();

    QVERIFY(given);
    // The engine went to its idle pass, not to the pause point with a fetched instruction.
    QCOMPARE(firstWait, timing::IdleSleep);
    QCOMPARE(afterCommand, QStringList{QStringLiteral("PC=000 ") + ir + QLatin1Char(' ')});
    QCOMPARE(executed(machine), 2);
    Machine::Access a(machine);
    QCOMPARE(a->cell(0xF), cell);
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
}

// Quit returns once the engine thread has ended: nothing runs after it.
void TestSession::quitWaitsForTheEngine()
{
    Machine machine;
    machine.settings.Animacion = false;
    SimulationSession session(machine);
    load(machine, {QStringLiteral("30000")}); // JMP 0, for ever
    session.makeHost<ThreadHost>();
    session.start();
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    QTRY_VERIFY(executed(machine) > 1000);

    session.stop(SimulationSession::Stop::Quit);
    const int atQuit = executed(machine);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCOMPARE(executed(machine), atQuit);
    QCOMPARE(session.state(), RunState::Quitting);
}

// A session that goes, or that is given another host, ends its engine even in a run at full
// speed, where the engine waits for nothing; the machine's run is left as it stands.
void TestSession::engineEndsAtFullSpeed_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("the session destroyed") << true;
    QTest::newRow("another host made") << false;
}

void TestSession::engineEndsAtFullSpeed()
{
    QFETCH(bool, destroyed);

    // Shared with the thread that ends the engine, which would outlive a test that failed.
    struct Shared {
        Machine machine;
        std::unique_ptr<SimulationSession> session;
        std::atomic<bool> done{false};
    };
    auto shared = std::make_shared<Shared>();
    Machine &machine = shared->machine;
    machine.settings.Animacion = false;
    shared->session = std::make_unique<SimulationSession>(machine);
    load(machine, {QStringLiteral("30000")}); // JMP 0, for ever
    shared->session->makeHost<ThreadHost>();
    shared->session->start();
    QCOMPARE(shared->session->pressRun(), SimulationSession::Press::Started);
    QTRY_VERIFY(executed(machine) > 1000);

    std::thread([shared, destroyed] {
        if (destroyed)
            shared->session.reset();
        else
            shared->session->makeHost<ThreadHost>();
        shared->done = true;
    }).detach();
    QTRY_VERIFY_WITH_TIMEOUT(shared->done.load(), 10000);
    const int atEnd = executed(machine);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QCOMPARE(executed(machine), atEnd);
    QCOMPARE(machine.runState(), RunState::Running);
}

// Started on one thread and destroyed on another: the starting thread's end, which stops the
// sessions it started, must not reach the one that is gone.
void TestSession::destroyedOnAnotherThread()
{
    Machine machine;
    std::unique_ptr<SimulationSession> session;
    std::mutex lock;
    std::condition_variable changed;
    bool started = false, destroyed = false;
    std::thread starter([&] {
        session = std::make_unique<SimulationSession>(machine);
        session->makeHost<ThreadHost>();
        session->start();
        std::unique_lock<std::mutex> hold(lock);
        started = true;
        changed.notify_all();
        changed.wait(hold, [&] { return destroyed; });
    });
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return started; });
    }
    session.reset();
    // The machine runs on under a session of its own.
    SimulationSession next(machine);
    load(machine, {QStringLiteral("30000")});
    QCOMPARE(next.pressRun(), SimulationSession::Press::Started);
    {
        std::lock_guard<std::mutex> hold(lock);
        destroyed = true;
    }
    changed.notify_all();
    starter.join();
    QCOMPARE(machine.runState(), RunState::Running);
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
