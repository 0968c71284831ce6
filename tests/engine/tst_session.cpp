#include "EngineRig.h"
#include "engine/SimulationSession.h"
#include "machine/Keyboard.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>
#include <chrono>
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
    void quitWaitsForTheEngine();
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

} // namespace

void TestSession::commands_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("program");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<RunState>("state");
    QTest::addColumn<QString>("caption");

    QTest::newRow("run") << false << true << "press" << true << RunState::Running << "&Pausar";
    QTest::newRow("pause") << true << true << "press" << true << RunState::Paused << "&Reanudar";
    QTest::newRow("run, no program") << false << false << "press" << false << RunState::Stopped << "&Ejecutar";
    QTest::newRow("pause, no program") << true << false << "press" << false << RunState::Running << "&Ejecutar";
    QTest::newRow("limit while running") << true << true << "pauseIfRunning" << true << RunState::Paused << "&Reanudar";
    QTest::newRow("limit after a stop") << false << true << "pauseIfRunning" << false << RunState::Stopped << "&Ejecutar";
    QTest::newRow("register reset") << true << true << "reset" << true << RunState::Stopped << "&Ejecutar";
    QTest::newRow("new program") << true << true << "new" << true << RunState::Stopped << "&Ejecutar";
    QTest::newRow("open") << true << true << "load" << true << RunState::Stopped << "&Ejecutar";
    QTest::newRow("quit") << true << true << "quit" << true << RunState::Ended << "&Ejecutar";
}

void TestSession::commands()
{
    QFETCH(bool, running);
    QFETCH(bool, program);
    QFETCH(QString, command);
    QFETCH(bool, accepted);
    QFETCH(RunState, state);
    QFETCH(QString, caption);

    Machine machine;
    SimulationSession session(machine);
    if (program)
        load(machine, {QStringLiteral("99000")});
    RunFlagOf(machine) = running ? 1 : 0;

    bool done = true;
    if (command == QLatin1String("press"))
        done = session.pressRun();
    else if (command == QLatin1String("pauseIfRunning"))
        done = session.pauseIfRunning();
    else if (command == QLatin1String("reset"))
        session.resetRegisters();
    else if (command == QLatin1String("new"))
        session.stopForNewProgram();
    else if (command == QLatin1String("load"))
        session.stopForLoad();
    else if (command == QLatin1String("quit"))
        session.quit();

    QCOMPARE(done, accepted);
    QCOMPARE(session.state(), state);
    QCOMPARE(session.running(), state == RunState::Running);
    QCOMPARE(int(machine.quitFlag()), state == RunState::Ended ? 1 : 0);
    Machine::Access a(machine);
    QCOMPARE(a->runControls.get().runCaption, caption);
}

// One run through the engine: a keyboard request, the value entered, HLT, then the end.
void TestSession::statesThroughARun()
{
    Machine machine;
    machine.settings.Animacion = false;
    SimulationSession session(machine);
    load(machine, {QStringLiteral("40000"), QStringLiteral("99000")});
    QCOMPARE(session.state(), RunState::Stopped);
    QVERIFY(session.pressRun());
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
        session.quit();
    };
    session.run();

    QCOMPARE(seen, (QList<RunState>{RunState::WaitingForInput, RunState::Running, RunState::Stopped}));
    QCOMPARE(session.state(), RunState::Ended);
    Machine::Access a(machine);
    QCOMPARE(a->reg(Machine::AX), QStringLiteral("101"));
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
    QVERIFY(session.pressRun());
    QTRY_VERIFY(executed(machine) > 1000);

    session.quit();
    const int atQuit = executed(machine);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCOMPARE(executed(machine), atQuit);
    QCOMPARE(session.state(), RunState::Ended);
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
