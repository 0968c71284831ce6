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
    QTest::newRow("run after the end") << S::Ended << true << "press" << "refused" << S::Ended << "&Ejecutar";
    QTest::newRow("run, no program") << S::Stopped << false << "press" << "no program" << S::Stopped << "&Ejecutar";
    QTest::newRow("pause, no program") << S::Running << false << "press" << "no program" << S::Running << "&Ejecutar";
    QTest::newRow("limit while running") << S::Running << true << "pauseIfRunning" << "true" << S::Paused << "&Reanudar";
    QTest::newRow("limit under a question") << S::Asking << true << "pauseIfRunning" << "true" << S::Paused << "&Reanudar";
    QTest::newRow("limit after a stop") << S::Stopped << true << "pauseIfRunning" << "false" << S::Stopped << "&Ejecutar";
    QTest::newRow("limit when paused") << S::Paused << true << "pauseIfRunning" << "false" << S::Paused << "&Ejecutar";
    QTest::newRow("limit during a keyboard wait") << S::WaitingForInput << true << "pauseIfRunning" << "false"
                                                  << S::WaitingForInput << "&Ejecutar";
    for (const char *command : {"reset", "new", "open", "send"}) {
        for (S from : {S::Running, S::Paused, S::Asking, S::Stopped})
            QTest::addRow("%s from %d", command, int(from)) << from << true << command << "" << S::Stopped << "&Ejecutar";
        // Only "&Entrar Dato" ends a keyboard wait.
        QTest::addRow("%s during a keyboard wait", command)
            << S::WaitingForInput << true << command << "" << S::WaitingForInput << "&Ejecutar";
        QTest::addRow("%s after the end", command) << S::Ended << true << command << "" << S::Ended << "&Ejecutar";
    }
    for (S from : {S::Stopped, S::Running, S::Paused, S::WaitingForInput, S::Asking, S::Ended})
        QTest::addRow("quit from %d", int(from)) << from << true << "quit" << "" << S::Ended << "&Ejecutar";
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
        session.resetRegisters();
    } else if (command == QLatin1String("new")) {
        replace(SimulationSession::Replacement::New);
    } else if (command == QLatin1String("open")) {
        replace(SimulationSession::Replacement::Open);
    } else if (command == QLatin1String("send")) {
        replace(SimulationSession::Replacement::Send);
    } else if (command == QLatin1String("quit")) {
        session.quit();
    }

    QCOMPARE(answered, answer);
    QCOMPARE(session.state(), state);
    QCOMPARE(runFlagOf(machine), state == RunState::Running);
    Machine::Access a(machine);
    QCOMPARE(a->runControls.get().runCaption, caption);
    // A keyboard wait keeps its run button off whatever stops around it.
    if (from == RunState::WaitingForInput && command != QLatin1String("quit"))
        QVERIFY(!a->runControls.get().runEnabled || command == QLatin1String("press")
                || command == QLatin1String("pauseIfRunning"));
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
    QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
    QTRY_VERIFY(executed(machine) > 1000);

    session.quit();
    const int atQuit = executed(machine);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCOMPARE(executed(machine), atQuit);
    QCOMPARE(session.state(), RunState::Ended);
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
