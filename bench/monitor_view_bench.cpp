// Measures what the device window's monitor costs while a program writes to it at top speed:
// the time a pause takes, from the click's arrival to the run button's work done, and the share
// of a core that the window's thread uses meanwhile.
//
//   korvalen-monitorbench PROGRAM.asm CAPACITY [SAMPLES]
//
// Prints a row of bench/README.md's monitor table: the capacity, the median and the longest of
// SAMPLES pauses (default 20), and the median of the window thread's load over a second before
// each pause.
// Runs on the current Qt platform (QT_QPA_PLATFORM=offscreen for no display), with the windows
// of the program, the device window shown, animation off and the monitor's capacity set in the
// options dialog as a user would.

#include "app/Forms.h"
#include "app/StartUp.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "runner/RunnerCommon.h"
#include "windows/Config.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double threadCpu(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs `work` on the GUI thread as a posted event, as a click arrives behind what is queued;
// returns once it has run, with the time it took from the posting.
double onGuiThread(const std::function<void()> &work)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    Clock::time_point end;
    const Clock::time_point start = Clock::now();
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            work();
            std::lock_guard<std::mutex> lock(mutex);
            end = Clock::now();
            finished = true;
            done.notify_one();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return finished; });
    return seconds(end - start);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: korvalen-monitorbench PROGRAM.asm CAPACITY [SAMPLES]\n");
        return 2;
    }
    QTemporaryDir registry;
    qputenv("KORVALEN_REGISTRY", registry.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    QApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString capacity = QString::fromLocal8Bit(argv[2]);
    const int samples = argc > 3 ? std::max(1, atoi(argv[3])) : 20;
    TProcesad::setStartCommandLine({app.arguments().value(0)});
    TProcesad::setStartScreen({96, 1024, nullptr});

    Machine machine;
    if (!loadProgram(program, machine, HostAnswer::No))
        return 2;
    createWindows(machine);
    Procesad->show();
    Estadis->MostrarEstadisticasCheckBox->setChecked(false);
    Procesad->Animacion->setChecked(false);
    Configuracion->NumLineas->setText(capacity);
    if (Configuracion->NumLineas->text() != capacity) {
        std::fprintf(stderr, "capacity %s refused\n", qPrintable(capacity));
        return 2;
    }
    DispES->show();

    clockid_t guiClock{};
    pthread_getcpuclockid(pthread_self(), &guiClock);
    std::vector<double> pauses, loads;
    std::thread measure([&] {
        auto press = [] { Procesad->BotonEjecutarClick(); };
        onGuiThread(press);
        for (int i = 0; i < samples; ++i) {
            // Let the monitor fill and turn over, then take the window thread's share of a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const double cpu0 = threadCpu(guiClock);
            const Clock::time_point wall0 = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            loads.push_back((threadCpu(guiClock) - cpu0) / seconds(Clock::now() - wall0));
            pauses.push_back(onGuiThread(press));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (i + 1 < samples)
                onGuiThread(press);
        }
        onGuiThread([] { QCoreApplication::exit(0); });
    });
    app.exec();
    measure.join();
    destroyWindows();
    std::printf("| %s | %.2f ms | %.1f ms | %.0f %% |\n", qPrintable(capacity), 1000 * median(pauses),
                1000 * *std::max_element(pauses.begin(), pauses.end()), 100 * median(loads));
    return 0;
}
