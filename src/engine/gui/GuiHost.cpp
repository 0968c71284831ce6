/*
 * Carries the simulation thread's requests to the GUI thread and blocks the simulation thread
 * until they are done. post queues a job under mutex_ and asks Qt to call runPosted on the host's
 * own thread, which drains the queue. runOnGui and ask post a job, then waitFor a flag that the
 * job sets under the same mutex before notifying wake_. shutdown sets stopping_, which ends the
 * waits on wake_, and a wait whose goal is still unmet then throws SimulationStopped. Questions
 * open as non-modal boxes kept in questions_, and wake closes them once the run is over.
 */
#include "engine/gui/GuiHost.h"

#include "platform/Speaker.h"
#include "platform/gui/MessageBox.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// HostIcon::None, and any value the switch does not list, fall through to NoIcon.
QMessageBox::Icon toIcon(HostIcon icon)
{
    switch (icon) {
    case HostIcon::Information: return QMessageBox::Information;
    case HostIcon::Question: return QMessageBox::Question;
    case HostIcon::Warning: return QMessageBox::Warning;
    case HostIcon::Critical: return QMessageBox::Critical;
    case HostIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// HostButtons::Ok, and any unlisted value, give a single Ok button.
QMessageBox::StandardButtons toButtons(HostButtons buttons)
{
    switch (buttons) {
    case HostButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case HostButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case HostButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// Any other button counts as No when only Yes and No were offered, else as Cancel. For example, a
// box closed by done(0) has no clicked button, so standardButton gives NoButton (0), which turns
// into No for YesNo and Cancel for YesNoCancel.
HostAnswer toAnswer(int button, HostButtons buttons)
{
    switch (button) {
    case QMessageBox::Yes: return HostAnswer::Yes;
    case QMessageBox::No: return HostAnswer::No;
    case QMessageBox::Ok: return HostAnswer::Ok;
    default: break;
    }
    return buttons == HostButtons::YesNo ? HostAnswer::No : HostAnswer::Cancel;
}

} // namespace

// There is no QObject parent; the widget is held only through a QPointer, as the owner of the
// question boxes.
GuiHost::GuiHost(QWidget *parent) : QObject(nullptr), parent_(parent) {}

void GuiHost::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag is set under the lock, so a waiter that has just checked its predicate cannot
        // miss the notify that follows.
        stopping_ = true;
    }
    wake_.notify_all();
}

void GuiHost::wake()
{
    // Taking the lock orders the wake after a wait that has checked the flag, so none is lost.
    { std::lock_guard<std::mutex> lock(mutex_); }
    wake_.notify_all();
    // The question boxes live on the GUI thread, so closing them is posted there rather than done
    // here.
    if (runIsOver())
        post([this] { closeQuestionsOfAnEndedRun(); });
}

void GuiHost::closeQuestionsOfAnEndedRun()
{
    // Looked at again here: by now the engine may have left the question and gone on with a new
    // run, whose questions stay.
    if (!runIsOver())
        return;
    // A box already closed was deleted through WA_DeleteOnClose, so its QPointer reads null and is
    // skipped.
    for (const QPointer<QMessageBox> &box : questions_)
        if (box)
            box->done(0); // no button: the answer that goes nowhere, as closing the box gives
    questions_.clear();
}

void GuiHost::waitFor(const std::function<bool()> &done)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked under mutex_, the same lock every setter of a flag takes before
    // notifying.
    wake_.wait(lock, [&] { return stopping_.load() || done(); });
    // Waking with `done` still false can only mean shutdown.
    if (!done())
        throw SimulationStopped{};
}

void GuiHost::runOnGui(std::function<void()> work)
{
    // Once stopping, nothing is queued at all.
    if (stopping_)
        throw SimulationStopped{};
    // On the GUI thread itself, waiting would block runPosted forever, so the work runs in place.
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    // Shared ownership keeps the flag alive for the job even when waitFor has already thrown and
    // this frame is gone.
    auto done = std::make_shared<bool>(false);
    post([this, work, done] {
        // After shutdown the work is skipped, but the flag is still set so the waiter is released.
        if (!stopping_)
            work();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            *done = true;
        }
        wake_.notify_all();
    });
    waitFor([done] { return *done; });
}

void GuiHost::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(std::move(job));
    }
    // Each post queues one invocation, but runPosted drains the whole queue, so later invocations
    // may find it empty and return at once.
    QMetaObject::invokeMethod(this, "runPosted", Qt::QueuedConnection);
}

void GuiHost::runPosted()
{
    for (;;) {
        std::function<void()> job;
        {
            // The job is popped under the lock but run outside it, because jobs take mutex_
            // themselves and std::mutex does not allow the same thread to lock it twice.
            std::lock_guard<std::mutex> lock(mutex_);
            if (posted_.empty())
                return;
            job = std::move(posted_.front());
            posted_.pop_front();
        }
        job();
    }
}

HostAnswer GuiHost::ask(const HostQuestion &question)
{
    if (stopping_)
        throw SimulationStopped{};
    // If no answer arrives before shutdown, waitFor throws instead, so the Cancel default is never
    // returned.
    struct Pending {
        bool answered = false;
        HostAnswer answer = HostAnswer::Cancel;
    };
    auto pending = std::make_shared<Pending>();
    auto answerWith = [this, pending](HostAnswer a) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending->answer = a;
            pending->answered = true;
        }
        wake_.notify_all();
    };
    post([this, question, answerWith] {
        // After shutdown no box is shown and no answer is given; the waiting thread leaves through
        // the throw in waitFor.
        if (stopping_)
            return;
        // When messageBoxHooked() holds, showMessageBox gives the answer at once, and no box is
        // kept in questions_.
        if (messageBoxHooked()) {
            const int b = showMessageBox(parent_, {question.text, question.title, toIcon(question.icon),
                                                   toButtons(question.buttons)});
            answerWith(toAnswer(b, question.buttons));
            return;
        }
        // The question holds the simulation, not the program: the other windows stay usable.
        // Its text may quote a cell's text, shown as every message shows outside text.
        QMessageBox *box = messageBox(parent_, {question.text, question.title, toIcon(question.icon),
                                                toButtons(question.buttons)})
                               .release();
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        // Pointers to boxes already deleted are pruned first, so the list does not grow with every
        // question.
        questions_.erase(std::remove(questions_.begin(), questions_.end(), nullptr), questions_.end());
        questions_.push_back(box);
        // For YesNo and YesNoCancel, Enter answers Yes.
        if (question.buttons != HostButtons::Ok)
            box->setDefaultButton(QMessageBox::Yes);
        // The host as context: a box still open when the host goes away answers nobody.
        connect(box, &QMessageBox::finished, this, [box, answerWith, buttons = question.buttons] {
            // A box closed without a button has no clickedButton, and toAnswer then maps it to No
            // or Cancel.
            answerWith(toAnswer(box->standardButton(box->clickedButton()), buttons));
        });
        box->show();
        box->raise();
        box->activateWindow();
    });
    waitFor([pending] { return pending->answered; });
    return pending->answer;
}

void GuiHost::showStatisticsModal()
{
    // A window callback left unset is skipped, and the call still waits for the GUI thread.
    runOnGui([this] {
        if (statisticsModal)
            statisticsModal();
    });
}

void GuiHost::showDevicesModal()
{
    runOnGui([this] {
        if (devicesModal)
            devicesModal();
    });
}

bool GuiHost::devicesVisible()
{
    bool visible = false;
    // An unset devicesShown reads as not visible.
    runOnGui([this, &visible] { visible = devicesShown && devicesShown(); });
    return visible;
}

void GuiHost::bringDevicesToFront()
{
    runOnGui([this] {
        if (devicesToFront)
            devicesToFront();
    });
}

void GuiHost::raiseDevices()
{
    runOnGui([this] {
        if (devicesRaise)
            devicesRaise();
    });
}

void GuiHost::pauseRun()
{
    runOnGui([this] {
        if (pauseRunCommand)
            pauseRunCommand();
    });
}

void GuiHost::sleep(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // An animation's pause of a run that a command has ended has nothing left to show.
    if (ms > 0)
        wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load() || runIsOver(); });
    // With ms of zero or less there is no wait, but a shutdown still throws.
    if (stopping_)
        throw SimulationStopped{};
}

void GuiHost::waitForRun(int ms, const std::atomic<RunState> &state)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms > 0)
        wake_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            // Besides shutdown and the end of the run, the wait also ends early once the state
            // turns Running.
            return stopping_.load() || state.load(std::memory_order_acquire) == RunState::Running || runIsOver();
        });
    if (stopping_)
        throw SimulationStopped{};
}

void GuiHost::tone(int frequency, int ms)
{
    // The check passed to Speaker is the same condition that ends sleep early.
    Speaker().tone(frequency, ms, [this] { return stopping_.load() || runIsOver(); });
    if (stopping_)
        throw SimulationStopped{};
}

uint32_t GuiHost::tickCount()
{
    return coarseMilliseconds();
}

QDateTime GuiHost::now()
{
    return QDateTime::currentDateTime();
}
