#include "EngineRig.h"
#include "engine/SimulationSession.h"
#include "machine/Keyboard.h"
#include "support/ShownMachine.h"

#include <QTest>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

// Reset, new program, open of a file and the editor's send given at random moments of an
// animated run on the real engine thread: wherever the engine stands (an animation's pause, its
// own question, a watch alert, a keyboard request, the pause point), nothing of the instruction
// under way is written after the command, nothing of it is counted and no colour of its step
// stays. An open whose dialog opens nothing, at random moments too, neither repeats nor skips
// anything: the Run after it ends as the run without it would have.
class TestStopMidInstruction : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private slots:
    void initTestCase() { registry_ = useTemporaryRegistry(); }
    void nothingWrittenAfterTheCommand_data();
    void nothingWrittenAfterTheCommand();
    void openThatOpensNothingAtRandomMoments();
    void openWithItsResetsAtRandomMoments();
};

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr int Rounds = 100; // each round costs many times more under the sanitizer
#else
constexpr int Rounds = 1000;
#endif
// The rounds of the open with its resets: as many under the sanitizer, where this test is what
// shows the hand-off's threads meet cleanly (some 30 s there, a tenth of that without).
constexpr int OpenRounds = 1000;
// A little more than the waits of a whole run (some 60).
constexpr int MomentsPerRun = 70;

// A host whose every pause lasts a few microseconds, so that a whole animated run takes a few
// milliseconds and a command at a random moment lands on each of its steps in turn. Questions
// are answered at random after a moment (or, `steady`, always alike: the watch alert and an
// invalid code go on, the end-of-memory question does not pause); a keyboard request is
// answered as the device window takes a value, through the session, unless a command withdrew
// it first.
class RaceHost : public RealTimeHost {
public:
    // `answerAfter`: microseconds before the host enters a keyboard request's value itself,
    // time for the test to enter one first.
    RaceHost(SimulationSession &session, unsigned seed, bool steady = false, int answerAfter = 0)
        : session_(session), random_(seed), steady_(steady), answerAfter_(answerAfter)
    {
    }

    HostAnswer ask(const HostQuestion &question) override
    {
        briefly(int(random_() % 60));
        if (steady_)
            return question.title.startsWith(QLatin1String("Vigilante")) || question.title.startsWith(QLatin1String("Error"))
                       ? HostAnswer::Yes
                       : HostAnswer::No;
        const unsigned pick = random_() % (question.buttons == HostButtons::YesNoCancel ? 3 : 2);
        return pick == 0 ? HostAnswer::Yes : pick == 1 ? HostAnswer::No : HostAnswer::Cancel;
    }
    void showStatisticsModal() override { briefly(10); }
    void showDevicesModal() override
    {
        briefly(answerAfter_ + int(random_() % 60));
        enterAValue(session_);
    }
    bool devicesVisible() override
    {
        check();
        return false;
    }
    void bringDevicesToFront() override { check(); }
    void pauseRun() override
    {
        check();
        session_.pauseIfRunning();
    }
    void sleep(int) override { briefly(20); }
    void waitForRun(int, const std::atomic<RunState> &state) override
    {
        waitFor(std::chrono::microseconds(200), [&] { return state.load() == RunState::Running; });
    }
    void tone(int, int) override { briefly(20); }
    // How many waits of the run so far.
    int pauses() const { return pauses_; }

private:
    // A wait that the end of the run it belongs to cuts short, as the program's host does.
    void briefly(int microseconds)
    {
        ++pauses_;
        waitFor(std::chrono::microseconds(microseconds), [this] { return runIsOver(); });
    }

    SimulationSession &session_;
    std::mt19937 random_;
    const bool steady_;
    const int answerAfter_;
    std::atomic<int> pauses_{0};
};

// Everything an instruction can write, but the usage gauges, which the idle passes keep up to
// date whatever runs.
struct Picture {
    QStringList texts;
    QList<int> numbers;

    explicit Picture(Machine::Access &a)
    {
        for (int address = 0; address < Machine::MemorySize; ++address)
            if (!a->cell(address).isEmpty() || !a->row(address).display.isEmpty())
                texts << QStringLiteral("%1 %2 %3").arg(address, 3, 16, QLatin1Char('0')).arg(a->cell(address),
                                                                                                a->row(address).display);
        for (int r = 0; r < Machine::RegCount; ++r)
            texts << QStringLiteral("reg %1 %2").arg(r).arg(a->reg(Machine::Reg(r)));
        for (int panel : {0, 2})
            texts << QStringLiteral("status %1 %2").arg(panel).arg(a->status(panel));
        texts << QStringLiteral("message ") + a->message();
        const RunControls &r = a->runControls.get();
        texts << QStringLiteral("run ") + r.runCaption + QLatin1Char(' ') + r.menuCaption;
        numbers << int(r.runEnabled) << int(r.menuEnabled) << int(r.valorInstEnabled) << int(r.listaEnabled)
                << a->programCounter();
        for (int32_t count : a->statistics.get().counts)
            numbers << count;
        const Devices &d = a->devices.get();
        for (int i = 0; i < d.lineCount(); ++i)
            texts << QStringLiteral("monitor ") + d.line(i).text;
        texts << QStringLiteral("output ") + d.salidaPantallaDec + QLatin1Char(' ') + d.salidaPantallaBin;
        numbers << int(d.keyboard.request) << int(d.keyboard.grupoTeclado) << int(d.keyboard.botonLeeTeclOK);
    }
    bool operator==(const Picture &o) const { return texts == o.texts && numbers == o.numbers; }
    // The first difference, for the failure message.
    QString differenceFrom(const Picture &later) const
    {
        for (int i = 0; i < std::min(texts.size(), later.texts.size()); ++i)
            if (texts.at(i) != later.texts.at(i))
                return texts.at(i) + QStringLiteral(" became ") + later.texts.at(i);
        if (texts.size() != later.texts.size())
            return QStringLiteral("the texts differ in number");
        return QStringLiteral("the run controls, the counter or the counts");
    }
};

// LDT, STA under a watch, LDA, MSG (the device group flashes), PUSH, IN from port 1, STB and LDB
// past the end of memory (their question), HLT.
const QStringList Program = {"40000", "0200F", "0100F", "42000", "06AX", "80AX,1", "51FFF", "50FFF", "99000"};

} // namespace

void TestStopMidInstruction::nothingWrittenAfterTheCommand_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"reset", "new", "open", "send"})
        QTest::newRow(command) << command;
}

void TestStopMidInstruction::nothingWrittenAfterTheCommand()
{
    QFETCH(QString, command);

    std::mt19937 random(20261213u + unsigned(qHash(command)));
    int missed = 0;
    for (int round = 0; round < Rounds; ++round) {
        Machine machine;
        machine.settings.Animacion = true;
        machine.settings.IgnorarErrores = false;
        machine.settings.MostrarEstadisticas = true;
        SimulationSession session(machine);
        session.setSpeedPosition(6);
        {
            Machine::Access a(machine);
            for (int i = 0; i < Program.size(); ++i)
                a->setCellAndDisplay(i, Program.at(i));
            watchForChanges(a, QStringLiteral("00F"));
        }
        const RaceHost &host = session.makeHost<RaceHost>(session, unsigned(random()));
        session.start();
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        // The command comes after a random number of the run's waits, or once the run stands
        // still (ended, or paused by the watch): counted in the engine's steps rather than in
        // time, the moments spread over the run however busy the machine is.
        const int moment = int(random() % MomentsPerRun);
        const auto goesOn = [&session] {
            const RunState state = session.state();
            return state == RunState::Running || state == RunState::Asking || state == RunState::WaitingForInput;
        };
        const auto late = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (host.pauses() < moment && goesOn() && std::chrono::steady_clock::now() < late)
            std::this_thread::sleep_for(std::chrono::microseconds(20));

        std::optional<Picture> atCommand;
        endTheRun(session, command, [&](Machine::Access &a) { atCommand.emplace(a); });
        if (!atCommand) {
            Machine::Access a(machine);
            atCommand.emplace(a);
        }

        // Whatever the engine was doing, it comes back to its idle pass and stays there.
        // (Between two idle passes it is briefly not waiting: seen waiting once is enough.)
        const auto settled = [&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < deadline) {
                if (session.engineIdle())
                    return true;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            return false;
        };
        QVERIFY2(settled(), qPrintable(QStringLiteral("round %1: the engine never came back").arg(round)));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QVERIFY(settled());
        QCOMPARE(session.state(), RunState::Stopped);

        const QString paint = paintLeft(machine);
        if (!paint.isEmpty())
            QFAIL(qPrintable(QStringLiteral("round %1: %2 keeps a step's colour").arg(round).arg(paint)));
        Machine::Access a(machine);
        const Picture now(a);
        if (!(now == *atCommand))
            QFAIL(qPrintable(QStringLiteral("round %1: %2").arg(round).arg(atCommand->differenceFrom(now))));
        if (command == QLatin1String("reset")) {
            // The picture above is taken just after the reset: the registers must be the reset's.
            QCOMPARE(a->reg(Machine::PC), QStringLiteral("000"));
            QCOMPARE(a->reg(Machine::IR), QStringLiteral("90000"));
            for (Machine::Reg r : {Machine::AX, Machine::BX, Machine::CX, Machine::Z, Machine::N, Machine::C, Machine::O})
                QCOMPARE(a->reg(r), QStringLiteral("0"));
            QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
            QCOMPARE(a->programCounter(), 0);
            QCOMPARE(a->status(0), QStringLiteral("Simulación Incompleta."));
            QCOMPARE(a->status(2), QStringLiteral("El Programa ha sido Terminado manualmente."));
        }
        if (a->statistics.get().counts[StatInstruccion] == 0)
            ++missed;
    }
    // The moments spread over the run: most commands land after its first instruction.
    QVERIFY2(missed < Rounds / 2, qPrintable(QStringLiteral("%1 rounds ended before the first instruction").arg(missed)));
}

namespace {

// LDT, INC and DEC of a cell, ADD, XAB, PUSH and POP, IN from port 1, STB past the end of
// memory (its question answered No), STA under a watch (its alert answered Yes), HLT.
const QStringList OpenProgram = {"40000", "0801F", "0901E", "2001F", "03000", "06AX", "07CX",
                                 "80AX,1", "51FFF", "0200F", "99000"};

// Animated, with the questions of errors and the statistics kept from one run to the next.
void prepare(Machine &machine)
{
    machine.settings.Animacion = true;
    machine.settings.IgnorarErrores = false;
    machine.settings.MostrarEstadisticas = true;
    machine.settings.ResetEstadisticas = false;
}

// OpenProgram in memory, with LDT's text, the cells INC and DEC change and the watch on STA's.
void loadOpenProgram(Machine &machine)
{
    Machine::Access a(machine);
    for (int i = 0; i < OpenProgram.size(); ++i)
        a->setCellAndDisplay(i, OpenProgram.at(i));
    a->setTextOperand(0, QStringLiteral("Un numero:"));
    a->setCellAndDisplay(0x1E, QStringLiteral("1"));
    a->setCellAndDisplay(0x1F, QStringLiteral("11"));
    watchForChanges(a, QStringLiteral("00F"));
}

bool ended(Machine &machine)
{
    Machine::Access a(machine);
    return machine.runState() == RunState::Stopped && a->status(2) == QLatin1String("El Programa ha Terminado.");
}

// Run pressed, and pressed again for a while as long as it is refused.
SimulationSession::Press pressRunUntilTaken(SimulationSession &session)
{
    SimulationSession::Press pressed = session.pressRun();
    for (int i = 0; i < 1000 && pressed == SimulationSession::Press::Refused; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        pressed = session.pressRun();
    }
    return pressed;
}

} // namespace

void TestStopMidInstruction::openThatOpensNothingAtRandomMoments()
{
    std::mt19937 random(20261213u);
    // The engine stands: back at its idle pass, with nothing of the open left to write.
    const auto settled = [](SimulationSession &session) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (session.engineIdle() && session.state() != RunState::Running)
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return false;
    };
    // One run of the program, with an open that opens nothing after `moment` waits (none: -1),
    // then Run to the end.
    const auto run = [&](int moment, unsigned seed, int &opened) {
        Machine machine;
        prepare(machine);
        SimulationSession session(machine);
        session.setSpeedPosition(6);
        loadOpenProgram(machine);
        const RaceHost &host = session.makeHost<RaceHost>(session, seed, true);
        session.start();
        [&] { QCOMPARE(session.pressRun(), SimulationSession::Press::Started); }();
        if (moment >= 0) {
            const auto late = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (host.pauses() < moment && !ended(machine) && std::chrono::steady_clock::now() < late)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            if (!ended(machine))
                ++opened;
            session.stop(SimulationSession::Stop::Load);
            [&] { QVERIFY(settled(session)); }();
            // Run goes on from where the open left the program, unless the program had ended.
            if (!ended(machine))
                [&] { QCOMPARE(pressRunUntilTaken(session), SimulationSession::Press::Started); }();
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(ended(machine) && session.engineIdle()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        [&] { QVERIFY(ended(machine)); }();
        const QString paint = paintLeft(machine);
        QStringList result = runResultTexts(machine);
        if (!paint.isEmpty())
            result << QStringLiteral("colour left: ") + paint;
        return result;
    };

    int opened = 0;
    const QStringList uninterrupted = run(-1, 1u, opened);
    if (QTest::currentTestFailed())
        return;
    for (int round = 0; round < Rounds; ++round) {
        const int moment = int(random() % MomentsPerRun);
        const QStringList result = run(moment, unsigned(random()), opened);
        if (QTest::currentTestFailed())
            return;
        if (result != uninterrupted) {
            QString difference = QStringLiteral("the texts differ in number");
            for (int i = 0; i < std::min(result.size(), uninterrupted.size()); ++i)
                if (result.at(i) != uninterrupted.at(i)) {
                    difference = uninterrupted.at(i) + QStringLiteral(" became ") + result.at(i);
                    break;
                }
            QFAIL(qPrintable(QStringLiteral("round %1, open after %2 waits: %3").arg(round).arg(moment).arg(difference)));
        }
    }
    // The moments spread over the run: most opens land while it goes on.
    QVERIFY2(opened > Rounds / 2, qPrintable(QStringLiteral("only %1 opens landed in the run").arg(opened)));
}

// Open with the resets of the main window's open, at random moments of the same run, some of
// them just after a value entered for a keyboard request: what the windows show after the open
// is what the run goes on with, so the Run after it ends as a fresh machine started from what
// they showed, and a value entered is never asked for again.
void TestStopMidInstruction::openWithItsResetsAtRandomMoments()
{
    std::mt19937 random(20261214u);
    using Clock = std::chrono::steady_clock;
    // Run pressed, then the run taken to its end on the engine's thread; the texts it leaves.
    const auto toTheEnd = [&](SimulationSession &session) {
        if (pressRunUntilTaken(session) != SimulationSession::Press::Started)
            return QStringList{QStringLiteral("Run not started")};
        const auto late = Clock::now() + std::chrono::seconds(10);
        while (!(ended(session.machine()) && session.engineIdle()) && Clock::now() < late)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        QStringList texts = endOfRunTexts(session.machine());
        if (!ended(session.machine()))
            texts << QStringLiteral("the run never ended");
        const QString paint = paintLeft(session.machine());
        if (!paint.isEmpty())
            texts << QStringLiteral("colour left: ") + paint;
        return texts;
    };

    int opened = 0, withAValue = 0;
    for (int round = 0; round < OpenRounds; ++round) {
        const int moment = int(random() % MomentsPerRun);
        const bool value = random() % 2 == 0;
        const unsigned seed = unsigned(random());
        Machine machine;
        prepare(machine);
        SimulationSession session(machine);
        session.setSpeedPosition(6);
        loadOpenProgram(machine);
        const RaceHost &host = session.makeHost<RaceHost>(session, seed, true, value ? 3000 : 0);
        session.start();
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        const auto late = Clock::now() + std::chrono::seconds(10);
        while (host.pauses() < moment && !ended(machine) && Clock::now() < late)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        // The value comes from here, and the open right after it, before the engine has gone on.
        int answered = -1; // the instruction whose request took the value
        if (value) {
            while (session.state() != RunState::WaitingForInput && !ended(machine) && Clock::now() < late)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            const int requestOf = machine.programCounter() - 1;
            if (enterAValue(session) == Keyboard::Entered::Accepted) {
                ++withAValue;
                answered = requestOf;
            }
        }
        const bool inTheRun = !ended(machine);
        openThatOpensNothing(session);
        // Between two idle passes the engine is briefly not waiting: seen waiting once is enough.
        // The wait has time of its own, whatever the waits before it took.
        const auto settling = Clock::now() + std::chrono::seconds(10);
        bool back = false;
        while (!(back = session.engineIdle() && session.state() != RunState::Running) && Clock::now() < settling)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        QVERIFY2(back, qPrintable(QStringLiteral("round %1: the engine never came back").arg(round)));
        if (!inTheRun)
            continue;
        ++opened;
        const ShownMachine shown(machine);
        if (answered >= 0 && shown.counter == answered)
            QFAIL(qPrintable(QStringLiteral("round %1: the request at %2 is asked for again").arg(round).arg(answered)));
        const QStringList result = toTheEnd(session);

        Machine fresh;
        prepare(fresh);
        SimulationSession freshSession(fresh);
        freshSession.setSpeedPosition(6);
        freshSession.makeHost<RaceHost>(freshSession, seed, true);
        freshSession.start();
        // The engine starts with the counter at 000: what the windows showed goes in after that.
        const auto starting = Clock::now() + std::chrono::seconds(10);
        while (!freshSession.engineIdle() && Clock::now() < starting)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        shown.into(freshSession);
        const QString difference = firstDifference(toTheEnd(freshSession), result);
        if (!difference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("round %1, open after %2 waits%3: %4")
                                 .arg(round)
                                 .arg(moment)
                                 .arg(value ? QStringLiteral(" and a value") : QString())
                                 .arg(difference)));
    }
    // The moments spread over the run, and many opens come right after a value.
    QVERIFY2(opened > OpenRounds / 2, qPrintable(QStringLiteral("only %1 opens landed in the run").arg(opened)));
    QVERIFY2(withAValue > OpenRounds / 10, qPrintable(QStringLiteral("only %1 values came before an open").arg(withAValue)));
}

QTEST_GUILESS_MAIN(TestStopMidInstruction)
#include "tst_stopmidinstruction.moc"
