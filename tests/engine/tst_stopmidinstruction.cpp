#include "EngineRig.h"
#include "engine/SimulationSession.h"
#include "machine/Keyboard.h"
#include "support/ShownMachine.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>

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
// shows the hand-off's threads meet cleanly (some 10 s there, a second without).
constexpr int OpenRounds = 1000;
// A little more than the waits of a whole run (some 60).
constexpr int MomentsPerRun = 70;
// One round in this many races the engine: the command lands wherever the engine has got to
// after the moment, not inside the moment's wait.
constexpr unsigned RacingRounds = 4;
// The passes an idle engine is let take after a command before the test looks at what it
// left: a whole round of the idle pass's refresh and one more.
constexpr int IdlePasses = 10;

// A host whose waits take no time, so that a whole animated run goes by without waiting on the
// clock, and whose every call tells the test, which waits on these calls, never on the clock.
// The engine's waits are counted: at the one the test picked (meetAt), the engine stands, the
// lock let go, until the test has given its command and lets it go (a command given inside that
// step's pause, its question, its keyboard request); or, on the rounds that race, the test is
// only told and the engine goes on, so that the command lands wherever the engine has got to by
// then (between two instructions, a later step). Questions are answered at random (or,
// `steady`, always alike: the watch alert and an invalid code go on, the end-of-memory question
// does not pause). A keyboard request is answered as the device window takes a value, through
// the session, unless a command withdrew it first; with `valueFromTest`, the first request that
// comes once the test's moment is past waits for the test to enter its value, and stands until
// the test lets it go, time for a command between the value and the engine's going on. The
// waits for the run button end as the program's host's do (the run goes, or the run they belong
// to is over), or when the test lets the idle engine take a pass.
class RaceHost : public RealTimeHost {
public:
    RaceHost(SimulationSession &session, unsigned seed, bool steady = false, bool valueFromTest = false)
        : session_(session), random_(seed), steady_(steady), valueFromTest_(valueFromTest)
    {
    }

    // ---- the test's side ----
    // Before Run: the engine meets the test at its `moment`th wait (none: -1; 0: at once) and,
    // `stand`, stays there until letGo().
    void meetAt(int moment, bool stand)
    {
        moment_ = moment;
        stand_ = stand;
    }
    // The engine has come to the test's moment.
    bool atMoment() const { return moment_ == 0 || met_; }
    // The command is given: the engine's wait at the moment (or in a keyboard request the test
    // answered) ends.
    void letGo()
    {
        letGo_ = true;
        wake();
    }
    // Until `done`, looked at again after each call of the engine's, for 10 s at most: every
    // change of the run that the engine makes is followed by a call (its idle pass, a keyboard
    // request's window, the next step).
    template <typename Done> bool waitUntil(Done done)
    {
        const auto late = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            uint64_t before = 0;
            {
                std::lock_guard<std::mutex> lock(seenMutex_);
                before = calls_;
            }
            if (done())
                return true;
            std::unique_lock<std::mutex> lock(seenMutex_);
            if (!seen_.wait_until(lock, late, [&] { return calls_ != before; })) {
                lock.unlock();
                return done();
            }
        }
    }
    // Lets the idle engine take `passes` passes of its idle loop and waits until it stands in the
    // next one: whatever is still to come of the run a command ended comes by then.
    bool idlePasses(int passes)
    {
        const int from = runWaits_;
        passes_ += passes;
        RealTimeHost::wake();
        return waitUntil([&] { return runWaits_ >= from + passes && passes_ == 0 && session_.engineIdle(); });
    }

    // ---- the engine's side ----
    HostAnswer ask(const HostQuestion &question) override
    {
        pause();
        if (steady_)
            return question.title.startsWith(QLatin1String("Vigilante")) || question.title.startsWith(QLatin1String("Error"))
                       ? HostAnswer::Yes
                       : HostAnswer::No;
        const unsigned pick = random_() % (question.buttons == HostButtons::YesNoCancel ? 3 : 2);
        return pick == 0 ? HostAnswer::Yes : pick == 1 ? HostAnswer::No : HostAnswer::Cancel;
    }
    void showStatisticsModal() override { pause(); }
    void showDevicesModal() override
    {
        pause();
        if (valueFromTest_ && pauses_ >= moment_) {
            valueFromTest_ = false;
            standUntilLetGo();
            return;
        }
        enterAValue(session_);
    }
    bool devicesVisible() override
    {
        tell();
        check();
        return false;
    }
    void bringDevicesToFront() override
    {
        tell();
        check();
    }
    void pauseRun() override
    {
        tell();
        check();
        session_.pauseIfRunning();
    }
    void sleep(int) override { pause(); }
    void waitForRun(int ms, const std::atomic<RunState> &state) override
    {
        // The idle loop's waits and a paused instruction's wait on the run; a keyboard request
        // waits on its own state.
        if (&state == &RunFieldsForTesting::runState(session_.machine()))
            ++runWaits_;
        tell();
        waitFor(std::chrono::milliseconds(ms), [&] { return state.load() == RunState::Running || runIsOver() || takePass(); });
    }
    void tone(int, int) override { pause(); }

private:
    void tell()
    {
        {
            std::lock_guard<std::mutex> lock(seenMutex_);
            ++calls_;
        }
        seen_.notify_all();
    }
    // One of the run's waits: none but the test's moment takes any time.
    void pause()
    {
        const int wait = ++pauses_;
        if (wait == moment_) {
            met_ = true;
            tell();
            if (stand_)
                standUntilLetGo();
        }
        tell();
        check();
    }
    // Cut short by the end of the run it belongs to, as the program's host's waits are.
    void standUntilLetGo()
    {
        tell();
        waitFor(std::chrono::seconds(10), [this] { return letGo_.load() || runIsOver(); });
    }
    bool takePass()
    {
        if (passes_ <= 0)
            return false;
        --passes_;
        return true;
    }

    SimulationSession &session_;
    std::mt19937 random_;
    const bool steady_;
    std::atomic<bool> valueFromTest_;
    std::atomic<int> moment_{-1};
    std::atomic<bool> stand_{false};
    std::atomic<int> pauses_{0};
    std::atomic<bool> met_{false};
    std::atomic<bool> letGo_{false};
    std::atomic<int> runWaits_{0};
    std::atomic<int> passes_{0};
    std::mutex seenMutex_;
    std::condition_variable seen_;
    uint64_t calls_ = 0;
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
        RaceHost &host = session.makeHost<RaceHost>(session, unsigned(random()));
        // The command comes at a random one of the run's waits, or once the run stands still
        // (ended, or paused by the watch): counted in the engine's steps rather than in time,
        // the moments spread over the run however busy the machine is.
        const int moment = int(random() % MomentsPerRun);
        host.meetAt(moment, random() % RacingRounds != 0);
        session.start();
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        const auto goesOn = [&session] {
            const RunState state = session.state();
            return state == RunState::Running || state == RunState::Asking || state == RunState::WaitingForInput;
        };
        host.waitUntil([&] { return host.atMoment() || !goesOn(); });

        std::optional<Picture> atCommand;
        endTheRun(session, command, [&](Machine::Access &a) { atCommand.emplace(a); });
        host.letGo();
        QVERIFY(atCommand);

        // Whatever the engine was doing, it comes back to its idle pass and stays there.
        QVERIFY2(host.waitUntil([&] { return session.engineIdle(); }),
                 qPrintable(QStringLiteral("round %1: the engine never came back").arg(round)));
        QVERIFY2(host.idlePasses(IdlePasses), qPrintable(QStringLiteral("round %1: the engine left its idle pass").arg(round)));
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

// Run pressed, and pressed again after each call of the engine's as long as it is refused.
SimulationSession::Press pressRunUntilTaken(SimulationSession &session, RaceHost &host)
{
    SimulationSession::Press pressed = SimulationSession::Press::Refused;
    host.waitUntil([&] {
        pressed = session.pressRun();
        return pressed != SimulationSession::Press::Refused;
    });
    return pressed;
}

} // namespace

void TestStopMidInstruction::openThatOpensNothingAtRandomMoments()
{
    std::mt19937 random(20261213u);
    // One run of the program, with an open that opens nothing at its `moment`th wait (none: -1),
    // the engine standing in that wait or (`stand` false) racing on, then Run to the end.
    const auto run = [&](int moment, bool stand, unsigned seed, int &opened) {
        Machine machine;
        prepare(machine);
        SimulationSession session(machine);
        session.setSpeedPosition(6);
        loadOpenProgram(machine);
        RaceHost &host = session.makeHost<RaceHost>(session, seed, true);
        host.meetAt(moment, stand);
        session.start();
        [&] { QCOMPARE(session.pressRun(), SimulationSession::Press::Started); }();
        if (moment >= 0) {
            host.waitUntil([&] { return host.atMoment() || ended(machine); });
            if (!ended(machine))
                ++opened;
            session.stop(SimulationSession::Stop::Load);
            host.letGo();
            // The engine stands: back at its idle pass, with nothing of the open left to write.
            [&] { QVERIFY(host.waitUntil([&] { return session.engineIdle() && session.state() != RunState::Running; })); }();
            // Run goes on from where the open left the program, unless the program had ended.
            if (!ended(machine))
                [&] { QCOMPARE(pressRunUntilTaken(session, host), SimulationSession::Press::Started); }();
        }
        host.waitUntil([&] { return ended(machine) && session.engineIdle(); });
        [&] { QVERIFY(ended(machine)); }();
        const QString paint = paintLeft(machine);
        QStringList result = runResultTexts(machine);
        if (!paint.isEmpty())
            result << QStringLiteral("colour left: ") + paint;
        return result;
    };

    int opened = 0;
    const QStringList uninterrupted = run(-1, false, 1u, opened);
    if (QTest::currentTestFailed())
        return;
    for (int round = 0; round < Rounds; ++round) {
        const int moment = int(random() % MomentsPerRun);
        const bool stand = random() % RacingRounds != 0;
        const QStringList result = run(moment, stand, unsigned(random()), opened);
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
    // Run pressed, then the run taken to its end on the engine's thread; the texts it leaves.
    const auto toTheEnd = [&](SimulationSession &session, RaceHost &host) {
        if (pressRunUntilTaken(session, host) != SimulationSession::Press::Started)
            return QStringList{QStringLiteral("Run not started")};
        host.waitUntil([&] { return ended(session.machine()) && session.engineIdle(); });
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
        const bool stand = random() % RacingRounds != 0;
        const unsigned seed = unsigned(random());
        Machine machine;
        prepare(machine);
        SimulationSession session(machine);
        session.setSpeedPosition(6);
        loadOpenProgram(machine);
        RaceHost &host = session.makeHost<RaceHost>(session, seed, true, value);
        // A round with a value goes on past its moment to the request.
        host.meetAt(moment, stand && !value);
        session.start();
        QCOMPARE(session.pressRun(), SimulationSession::Press::Started);
        host.waitUntil([&] { return host.atMoment() || ended(machine); });
        // The value comes from here, and the open right after it, before the engine has gone on.
        int answered = -1; // the instruction whose request took the value
        if (value) {
            host.waitUntil([&] { return session.state() == RunState::WaitingForInput || ended(machine); });
            const int requestOf = machine.programCounter() - 1;
            if (enterAValue(session) == Keyboard::Entered::Accepted) {
                ++withAValue;
                answered = requestOf;
            }
        }
        const bool inTheRun = !ended(machine);
        openThatOpensNothing(session);
        host.letGo();
        const bool back = host.waitUntil([&] { return session.engineIdle() && session.state() != RunState::Running; });
        QVERIFY2(back, qPrintable(QStringLiteral("round %1: the engine never came back").arg(round)));
        if (!inTheRun)
            continue;
        ++opened;
        const ShownMachine shown(machine);
        if (answered >= 0 && shown.counter == answered)
            QFAIL(qPrintable(QStringLiteral("round %1: the request at %2 is asked for again").arg(round).arg(answered)));
        const QStringList result = toTheEnd(session, host);

        Machine fresh;
        prepare(fresh);
        SimulationSession freshSession(fresh);
        freshSession.setSpeedPosition(6);
        RaceHost &freshHost = freshSession.makeHost<RaceHost>(freshSession, seed, true);
        freshSession.start();
        // The engine starts with the counter at 000: what the windows showed goes in after that.
        freshHost.waitUntil([&] { return freshSession.engineIdle(); });
        shown.into(freshSession);
        const QString difference = firstDifference(toTheEnd(freshSession, freshHost), result);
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
