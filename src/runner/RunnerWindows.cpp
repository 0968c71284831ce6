#include "runner/RunnerWindows.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "engine/SimulationSession.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"
#include "mainwin/Main.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/gui/MessageBox.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/Switches.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace {

constexpr int TickMs = 5;
constexpr int NoProgressSeconds = 60;

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the process when nothing has moved for too long, whatever the GUI thread is stuck in.
class Watchdog {
public:
    Watchdog() : last_(steadyMs()), thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void progress() { last_.store(steadyMs()); }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
            if (steadyMs() - last_.load() > NoProgressSeconds * 1000) {
                printError(QStringLiteral("korvalen-run: no progress for %1 s with --gui; giving up").arg(NoProgressSeconds));
                std::_Exit(ExitNoProgress);
            }
        }
    }

    std::atomic<qint64> last_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// Presses the run button, then follows the run at the views' pace: enters each input into the
// device window when a request shows it, pauses at the instruction limit and ends the event loop
// once the machine has stopped for good.
class GuiDriver : public QObject {
public:
    GuiDriver(Machine &machine, const RunOptions &options, Watchdog &watchdog, const QString &lastBox)
        : machine_(machine), options_(options), watchdog_(watchdog), lastBox_(lastBox)
    {
        connect(&timer_, &QTimer::timeout, this, &GuiDriver::tick);
    }

    void start()
    {
        // The switches set by their buttons, as a person would before the run.
        for (int i = 0; i < options_.switches.size() && i < 16; ++i) {
            if (options_.switches.at(i) == QLatin1Char('1'))
                Switch->buttons[size_t(i)]->click();
        }
        // The button wakes the engine from its idle sleep: the run starts now.
        clock_.start();
        Procesad->BotonEjecutarClick();
        timer_.start(TickMs);
    }

    RunReport report() const
    {
        RunReport r = report_;
        r.inputsTaken = next_;
        return r;
    }

private:
    void tick()
    {
        SimulationSession &session = Procesad->simulation();
        // The state first: an engine seen idle after it has stopped has nothing left on its way
        // (a question, a stop's window), while one seen idle before may just have been woken.
        const RunState state = session.state();
        const bool idle = session.engineIdle();
        int32_t count = 0;
        {
            Machine::Access m(machine_);
            count = m->statistics.get().counts[StatInstruccion];
        }
        const qint64 now = clock_.nsecsElapsed();
        if (count != lastCount_) {
            lastCount_ = count;
            watchdog_.progress();
        }
        // The run ends where the engine last stopped, not where the windows settled after it.
        const bool going = state == RunState::Running || state == RunState::Asking;
        if (going)
            stoppedAt_ = -1;
        else if (stoppedAt_ < 0)
            stoppedAt_ = now;
        if (state == RunState::WaitingForInput) {
            if (DispES->isVisible())
                enterInput();
            return;
        }
        if (state == RunState::Running) {
            // Only a run that is still going is paused; one that has just stopped keeps its end.
            if (count >= options_.limit && session.pauseIfRunning()) {
                stoppedAt_ = now;
                limitReached_ = true;
            }
            return;
        }
        if (!going && idle)
            finish(limitReached_ ? RunEnd::LimitReached : RunEnd::Idle);
    }

    void enterInput()
    {
        if (next_ >= options_.inputs.size())
            return finish(RunEnd::InputRanOut);
        const QString text = options_.inputs.at(next_++);
        bool floatField = false;
        {
            Machine::Access m(machine_);
            floatField = m->devices.get().keyboard.campoDecimalFlotante;
        }
        // Typed, one key at a time, through the field's key filter.
        QLineEdit *field = floatField ? DispES->CampoDecimalFlotante : DispES->CampoDecimal;
        field->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
        }
        if (!DispES->BotonLeeTeclOK->isEnabled()) {
            report_.refusal = text.isEmpty()          ? QStringLiteral("the value is empty")
                              : field->text().isEmpty() ? QStringLiteral("the field took none of its keys")
                                                        : DispES->Errores->text();
            return finish(RunEnd::InputRefused);
        }
        const QString boxBefore = lastBox_;
        DispES->BotonLeeTeclOK->click();
        if (Procesad->simulation().state() == RunState::WaitingForInput) {
            report_.refusal = lastBox_ != boxBefore ? lastBox_ : DispES->Errores->text();
            return finish(RunEnd::InputRefused);
        }
        watchdog_.progress();
    }

    void finish(RunEnd end)
    {
        timer_.stop();
        report_.end = end;
        // From the press to the end, as the headless run measures it: every instruction counts.
        const qint64 endedAt = stoppedAt_ >= 0 ? stoppedAt_ : clock_.nsecsElapsed();
        int32_t count = 0;
        {
            Machine::Access m(machine_);
            count = m->statistics.get().counts[StatInstruccion];
        }
        report_.seconds = double(endedAt) / 1e9;
        report_.rate = endedAt > 0 ? count / report_.seconds : 0;
        // A request shown modally holds a nested loop; it goes with the main one.
        if (DispES->isVisible())
            DispES->done(QDialog::Rejected);
        QCoreApplication::exit(0);
    }

    Machine &machine_;
    const RunOptions &options_;
    Watchdog &watchdog_;
    const QString &lastBox_;
    QTimer timer_;
    QElapsedTimer clock_;
    int next_ = 0;
    int32_t lastCount_ = 0;
    qint64 stoppedAt_ = -1; // ns since the press; -1 while the engine runs
    bool limitReached_ = false;
    RunReport report_;
};

// A fresh store that has seen a start before: the main window then neither counts a first run
// nor registers the program's file type on this desktop.
void markStartedBefore()
{
    try {
        Registry registry;
        if (registry.openKey(regkey::Product, true)) {
            registry.writeString(QString(), regkey::FirstRunMarker);
            registry.writeString(regkey::StartCount, QStringLiteral("1"));
            registry.closeKey();
        }
    } catch (const RegistryError &) {
        // The temporary XDG folder below still keeps the desktop untouched.
    }
}

} // namespace

int runWithWindows(int &argc, char **argv, const RunOptions &options, bool freshRegistry)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvalen"));
    QTemporaryDir desktop;
    if (desktop.isValid())
        qputenv("XDG_DATA_HOME", desktop.path().toLocal8Bit());
    if (freshRegistry)
        markStartedBefore();

    // FILE is this runner's to load, and the display is never switched.
    TProcesad::setStartCommandLine({app.arguments().value(0, QStringLiteral("korvalen-run"))});
    TProcesad::setStartScreen({96, 1024, nullptr});

    Machine machine;
    if (!loadProgram(options.file, machine, options.answer))
        return ExitBadRun;
    bool noProgram = false;
    {
        Machine::Access m(machine);
        noProgram = m->cell(0).isEmpty();
    }
    if (noProgram) {
        printError(SimulationSession::noProgramMessage());
        return ExitBadRun;
    }

    // Every question gets the command line's answer; a message is kept for a refused input.
    QString lastBox;
    setMessageBoxHook([&options, &lastBox](const MessageRequest &request) {
        if (request.buttons & QMessageBox::Yes)
            return int(options.answer == HostAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
        lastBox = request.text;
        return int(QMessageBox::Ok);
    });
    Watchdog watchdog;
    RunReport report;
    try {
        createWindows(machine);
        Procesad->show();
        Estadis->MostrarEstadisticasCheckBox->setChecked(false);
        Procesad->Animacion->setChecked(false);
        Procesad->BarraVelocidad->setValue(timing::FastestSpeedPosition);
        watchdog.progress();
        GuiDriver driver(machine, options, watchdog, lastBox);
        driver.start();
        app.exec();
        report = driver.report();
    } catch (const std::exception &error) {
        destroyWindows();
        setMessageBoxHook({});
        printError(QStringLiteral("korvalen-run: the windows failed: ") + QString::fromUtf8(error.what()));
        return ExitBadRun;
    }
    // The simulation thread has ended once the windows are gone: the state below is final.
    destroyWindows();
    setMessageBoxHook({});
    return reportRun(machine, options, report);
}
