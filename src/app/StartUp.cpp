#include "app/StartUp.h"

#include "app/Forms.h"
#include "lang/ErrorText.h"
#include "lang/LanguageChoice.h"
#include "lang/LanguageKeys.h"
#include "lang/QtTranslations.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "mainwin/ToolWindows.h"
#include "platform/UserFile.h"
#include "platform/gui/MessageBox.h"
#include "windows/FormKit.h"
#include "windows/SplashS.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <exception>
#include <utility>

namespace {

// The message loop is not running yet while the windows are made: let the splash's own paint
// and expose events through, but no input.
void flushSplash()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A new window is mapped by the window system a little later; wait (briefly) until it can be
// painted, so that the splash is seen at all.
void waitUntilExposed(QWidget &window)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) {
        flushSplash();
        if (window.windowHandle() && window.windowHandle()->isExposed())
            return;
        QThread::msleep(5);
    }
}

template <class W>
void destroy(W *&window)
{
    delete std::exchange(window, nullptr);
}

// An error that ended the windows is told twice: in a box while there is a display to show it,
// and on standard error, where it stays once the box is gone (or was never seen). The program
// then ends with a failure status.
void tellFailure(const QString &text)
{
    // The splash stays on top of everything; it must not hide the report.
    if (SplashScreen)
        SplashScreen->hide();
    const QByteArray line = "korvalen: " + userfile::shown(text, userfile::LineBreaks::Kept).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    showMessageBox(nullptr, {text, QApplication::applicationName(), QMessageBox::Critical, QMessageBox::Ok});
}

} // namespace

std::vector<StartStep> startTable(Machine &machine)
{
    std::vector<StartStep> steps{
        {QStringLiteral("Vtna Ppal.."), [&machine] { Procesad = new TProcesad(machine); }, 15}};
    for (const ToolWindow &tool : toolWindows())
        steps.push_back({tool.startLabel, [&tool] {
                             tool.make(ToolContext{*Procesad, Procesad->machine(), Procesad->simulation()});
                         }, tool.startPosition});
    return steps;
}

void runStartTable(TSplashScreen &splash, const std::vector<StartStep> &steps, const StartObserver &observer)
{
    auto showLabel = [&](const QString &text) {
        splash.LblActual->setText(text);
        splash.LblActual->repaint();
        flushSplash();
        if (observer.labelShown)
            observer.labelShown(text);
    };
    for (const StartStep &step : steps) {
        showLabel(step.label);
        step.create();
        splash.Cargado->setValue(step.position);
        if (observer.positionSet)
            observer.positionSet(step.position);
    }
    showLabel(QStringLiteral("OK.."));
}

void createWindows(Machine &machine, const StartObserver &observer)
{
    formkit::installButtonKeys();
    SplashScreen = new TSplashScreen;
    SplashScreen->show();
    SplashScreen->repaint();
    waitUntilExposed(*SplashScreen);
    runStartTable(*SplashScreen, startTable(machine), observer);
    Procesad->connectToolWindows();
}

void destroyWindows()
{
    // The simulation thread ends before any window or model it serves goes away.
    if (Procesad)
        Procesad->stopSimulation();
    destroy(SplashScreen);
    const std::vector<ToolWindow> &tools = toolWindows();
    for (auto tool = tools.rbegin(); tool != tools.rend(); ++tool)
        tool->destroy();
    destroy(Procesad);
}

int runWindows(const StartObserver &observer)
{
    Machine machine;
    int status = 0;
    try {
        createWindows(machine, observer);
        // An end that came while a box of the start was up has ended only that box's loop.
        if (!Procesad->endRequested()) {
            Procesad->show();
            QApplication::exec();
        }
    } catch (const std::exception &error) {
        tellFailure(lang::errorText(error));
        status = 1;
    } catch (...) {
        tellFailure(lang::message(lang::keys::mens_main::x1));
        status = 1;
    }
    // In order, whatever ended the windows.
    destroyWindows();
    return status;
}

int StartUp(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvalen"));
    app.setWindowIcon(formkit::programIcon());
    // Messages shown before the main window applies the language choice still get buttons in
    // the language of their texts.
    lang::installQtTranslations(lang::storedLanguage().value_or(lang::Language::Spanish));
    return runWindows();
}
