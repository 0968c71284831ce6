// The program's host of the simulation thread: questions shown without application modality
// and answered back, work run on the GUI thread, and every wait ended by shutdown().

#include "support/GuiRig.h"

#include "engine/HandOff.h"
#include "engine/gui/GuiHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <thread>

namespace {

// Runs `call` on a thread of its own and records how it ended.
struct EngineSide {
    std::thread thread;
    std::atomic<bool> done{false};
    std::atomic<bool> stopped{false};
    HostAnswer answer = HostAnswer::Ok;

    template <typename F> void run(F call)
    {
        thread = std::thread([this, call] {
            try {
                call(*this);
            } catch (const SimulationStopped &) {
                stopped = true;
            }
            done = true;
        });
    }
    ~EngineSide()
    {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

class TestGuiHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void questionIsAnsweredWithoutHoldingTheProgram();
    void shutdownEndsAnOpenQuestion();
    void shutdownEndsASleep();
    void wakeEndsOnlyTheWaitForTheRun();
    void aRunThatIsOverLeavesNothingWaiting_data();
    void aRunThatIsOverLeavesNothingWaiting();
    void workRunsOnTheGuiThread();
    void afterShutdownEveryCallStops();
};

void TestGuiHost::questionIsAnsweredWithoutHoldingTheProgram()
{
    QWidget owner;
    GuiHost host(&owner);
    EngineSide engine;
    engine.run([&host](EngineSide &e) {
        e.answer = host.ask({QStringLiteral("¿Seguir?"), QStringLiteral("Pregunta"), HostIcon::Question,
                             HostButtons::YesNo});
    });
    QTRY_VERIFY(guirig::openMessageBox() != nullptr);
    QMessageBox *box = guirig::openMessageBox();
    QCOMPARE(box->text(), QStringLiteral("¿Seguir?"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Pregunta"));
    // The other windows stay usable while the simulation waits.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!engine.done);
    box->button(QMessageBox::Yes)->click();
    QTRY_VERIFY(engine.done);
    QCOMPARE(engine.answer, HostAnswer::Yes);
    QVERIFY(!engine.stopped);
}

void TestGuiHost::shutdownEndsAnOpenQuestion()
{
    QWidget owner;
    GuiHost host(&owner);
    EngineSide engine;
    engine.run([&host](EngineSide &e) {
        e.answer = host.ask({QStringLiteral("x"), QStringLiteral("y"), HostIcon::Information, HostButtons::YesNoCancel});
    });
    QTRY_VERIFY(guirig::openMessageBox() != nullptr);
    host.shutdown();
    QTRY_VERIFY(engine.done);
    QVERIFY(engine.stopped);
    delete guirig::openMessageBox();
}

void TestGuiHost::shutdownEndsASleep()
{
    QWidget owner;
    GuiHost host(&owner);
    EngineSide engine;
    engine.run([&host](EngineSide &) { host.sleep(8000000); });
    QTest::qWait(50);
    QVERIFY(!engine.done);
    host.shutdown();
    QTRY_VERIFY(engine.done);
    QVERIFY(engine.stopped);
}

void TestGuiHost::wakeEndsOnlyTheWaitForTheRun()
{
    QWidget owner;
    GuiHost host(&owner);
    EngineSide raisedBefore, raisedDuring, valueWait, animation;
    std::atomic<RunState> state{RunState::Stopped};
    // A failed check must not leave a thread asleep for hours.
    struct ShutdownAtEnd {
        GuiHost &host;
        ~ShutdownAtEnd() { host.shutdown(); }
    } atEnd{host};

    // Run pressed while the engine is still on its way to its idle wait: the wait sees the state.
    state = RunState::Running;
    raisedBefore.run([&](EngineSide &) { host.waitForRun(8000000, state); });
    QTRY_VERIFY(raisedBefore.done);
    QVERIFY(!raisedBefore.stopped);

    // A wake with the run not going (the pause button) leaves the wait alone; with it going, the
    // wait ends at once.
    state = RunState::Paused;
    std::atomic<bool> ended{false};
    raisedDuring.run([&](EngineSide &) {
        host.waitForRun(8000000, state);
        ended = true;
    });
    host.wake();
    QTest::qWait(50);
    QVERIFY(!ended);
    state = RunState::Running;
    host.wake();
    QTRY_VERIFY(ended);
    QVERIFY(!raisedDuring.stopped);

    // A keyboard request's wait watches the request, not the run going: a wake while the
    // request stands leaves it alone; once the value is in, it ends even where a pause came
    // before the wake.
    state = RunState::WaitingForInput;
    HandOff request;
    request.requestWaits();
    std::atomic<bool> valueCame{false};
    valueWait.run([&](EngineSide &) {
        host.waitForRun(8000000, request.valueState());
        valueCame = true;
    });
    host.wake();
    QTest::qWait(50);
    QVERIFY(!valueCame);
    request.valueArrives();
    state = RunState::Running;
    state = RunState::Paused;
    host.wake();
    QTRY_VERIFY(valueCame);
    QVERIFY(!valueWait.stopped);

    // An animation's pause is never cut short by a wake.
    std::atomic<bool> slept{false};
    animation.run([&](EngineSide &) {
        host.sleep(8000000);
        slept = true;
    });
    host.wake();
    QTest::qWait(50);
    QVERIFY(!slept);
    host.shutdown();
    QTRY_VERIFY(animation.done);
    QVERIFY(animation.stopped);
}

// A command that ends the run moves the run generation on and wakes the host: a sleep, a tone or
// a question of that run ends at once, without stopping the engine, which then leaves the
// instruction; the question's box goes away. A wake within the same run (Run, Pause) leaves
// them alone.
void TestGuiHost::aRunThatIsOverLeavesNothingWaiting_data()
{
    QTest::addColumn<QString>("wait");
    QTest::addColumn<bool>("runEnded");
    for (const char *wait : {"sleep", "tone", "question"}) {
        QTest::addRow("%s, the run ended", wait) << wait << true;
        QTest::addRow("%s, the same run", wait) << wait << false;
    }
}

void TestGuiHost::aRunThatIsOverLeavesNothingWaiting()
{
    QFETCH(QString, wait);
    QFETCH(bool, runEnded);
    QWidget owner;
    GuiHost host(&owner);
    std::atomic<uint32_t> generation{7};
    host.serveRun(generation, 7);
    EngineSide engine;
    // Before the engine's thread is joined, a wait left going ends.
    struct ShutdownAtEnd {
        GuiHost &host;
        ~ShutdownAtEnd() { host.shutdown(); }
    } atEnd{host};
    engine.run([&](EngineSide &e) {
        if (wait == QLatin1String("sleep"))
            host.sleep(8000000);
        else if (wait == QLatin1String("tone"))
            host.tone(440, 8000000);
        else
            e.answer = host.ask({QStringLiteral("¿Pausar?"), QStringLiteral("STB: Error"), HostIcon::Question,
                                 HostButtons::YesNo});
    });
    if (wait == QLatin1String("question"))
        QTRY_VERIFY(guirig::openMessageBox() != nullptr);
    else
        QTest::qWait(50);
    if (runEnded)
        generation = 8;
    host.wake();
    if (!runEnded) {
        QTest::qWait(100);
        QVERIFY(!engine.done);
        if (wait == QLatin1String("question")) {
            QVERIFY(guirig::openMessageBox() != nullptr);
            host.shutdown();
            QTRY_VERIFY(engine.done);
            delete guirig::openMessageBox();
        }
        return;
    }
    QTRY_VERIFY(engine.done);
    QVERIFY(!engine.stopped);
    QTRY_VERIFY(guirig::openMessageBox() == nullptr);
    if (wait == QLatin1String("question"))
        QCOMPARE(engine.answer, HostAnswer::No);
}

void TestGuiHost::workRunsOnTheGuiThread()
{
    QWidget owner;
    GuiHost host(&owner);
    QThread *ranOn = nullptr;
    host.statisticsModal = [&ranOn] { ranOn = QThread::currentThread(); };
    host.devicesShown = [] { return true; };
    bool visible = false;
    EngineSide engine;
    engine.run([&](EngineSide &) {
        host.showStatisticsModal();
        visible = host.devicesVisible();
    });
    QTRY_VERIFY(engine.done);
    QCOMPARE(ranOn, QThread::currentThread());
    QVERIFY(visible);
    QVERIFY(!engine.stopped);
}

void TestGuiHost::afterShutdownEveryCallStops()
{
    QWidget owner;
    GuiHost host(&owner);
    bool touched = false;
    host.statisticsModal = [&touched] { touched = true; };
    host.pauseRunCommand = [&touched] { touched = true; };
    host.shutdown();
    EngineSide engine;
    int stops = 0;
    engine.run([&](EngineSide &) {
        auto count = [&](auto call) {
            try {
                call();
            } catch (const SimulationStopped &) {
                ++stops;
            }
        };
        count([&] { host.ask({QStringLiteral("a"), QStringLiteral("b"), HostIcon::None, HostButtons::Ok}); });
        count([&] { host.showStatisticsModal(); });
        count([&] { host.pauseRun(); });
        count([&] { host.sleep(10); });
        count([&] { host.tone(440, 10); });
    });
    QTRY_VERIFY(engine.done);
    QCOMPARE(stops, 5);
    QTest::qWait(20);
    QVERIFY(!touched);
    QVERIFY(guirig::openMessageBox() == nullptr);
}

QTEST_MAIN(TestGuiHost)
#include "tst_guihost.moc"
