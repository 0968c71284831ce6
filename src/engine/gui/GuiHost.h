#pragma once
// The program's host of the simulation thread: questions and modal windows run on the GUI
// thread while the simulation thread waits; sleeps and tones wait on the simulation thread
// itself. shutdown() ends every wait at once and makes every later call throw
// SimulationStopped, so the thread can be joined before any window goes away.

#include "engine/SimulationHost.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class GuiHost : public QObject, public SimulationHost {
    Q_OBJECT
public:
    // `parent` lives on the GUI thread and is the owner of the question boxes.
    explicit GuiHost(QWidget *parent);

    // What the windows do for the engine; each runs on the GUI thread.
    std::function<void()> statisticsModal;
    std::function<void()> devicesModal;
    std::function<bool()> devicesShown;
    std::function<void()> devicesToFront;
    std::function<void()> devicesRaise;
    std::function<void()> pauseRunCommand;

    HostAnswer ask(const HostQuestion &question) override;
    void showStatisticsModal() override;
    void showDevicesModal() override;
    bool devicesVisible() override;
    void bringDevicesToFront() override;
    void raiseDevices() override;
    void pauseRun() override;
    void sleep(int ms) override;
    void waitForRun(int ms, const std::atomic<RunState> &state) override;
    void tone(int frequency, int ms) override;
    uint32_t tickCount() override;
    QDateTime now() override;
    bool stopping() const override { return stopping_.load(); }
    void shutdown() override;
    // The run button wakes the engine when it starts or resumes a program; a command that ended
    // the run wakes it too, and then a question of that run still open goes away unanswered.
    void wake() override;

private:
    // Runs `work` on the GUI thread and waits for it; throws SimulationStopped when the program
    // ends first.
    void runOnGui(std::function<void()> work);
    // Waits until `done` or shutdown; throws SimulationStopped on shutdown.
    void waitFor(const std::function<bool()> &done);
    // Hands `job` to the GUI thread through a queue under mutex_, so that the hand-off is one
    // ThreadSanitizer can see (Qt's own event queue is not).
    void post(std::function<void()> job);
    Q_INVOKABLE void runPosted();
    // Closes the questions still open while the run they belong to is over (on the GUI thread).
    void closeQuestionsOfAnEndedRun();

    QPointer<QWidget> parent_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
    std::deque<std::function<void()>> posted_; // under mutex_
    std::vector<QPointer<QMessageBox>> questions_; // the engine's boxes, on the GUI thread
};
