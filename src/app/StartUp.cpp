#include "app/StartUp.h"

#include "app/Forms.h"
#include "editor/gui/EditorInterno.h"
#include "lang/ErrorText.h"
#include "lang/LanguageChoice.h"
#include "lang/QtTranslations.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "platform/gui/MessageBox.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/FormKit.h"
#include "windows/ModificadorMem.h"
#include "windows/SplashS.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>
#include <QWindow>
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

} // namespace

std::vector<StartStep> startTable(Machine &machine)
{
    // Every window but the splash belongs to the main window: the window system keeps them with
    // it (above it, one task-bar entry) and they cannot outlive it.
    return {
        {QStringLiteral("Vtna Ppal.."), [&machine] { Procesad = new TProcesad(machine); }, 15},
        {QStringLiteral("Acerca de.."), [] { AboutBox = new TAboutBox(Procesad); }, 25},
        {QStringLiteral("Conversor.."), [] { ConvBases = new TConvBases(Procesad); }, 35},
        {QStringLiteral("Modificador.."), [] { ModificaMem = new TModificaMem(Procesad); }, 40},
        {QStringLiteral("Configuración.."), [] { Configuracion = new TConfiguracion(Procesad); }, 55},
        {QStringLiteral("Estadísticas.."), [] { Estadis = new TEstadis(Procesad); }, 65},
        {QStringLiteral("Disp E/S.."), [] { DispES = new TDispES(Procesad); }, 70},
        {QStringLiteral("Vigilante.."), [] { Vigilar = new TVigilar(Procesad); }, 80},
        {QStringLiteral("Editor.."), [] {
             Editor = new TEditor(Procesad, Procesad->machine(), Procesad->MostrarInst);
             if (Configuracion)
                 Configuracion->setEditorOptions(&Editor->options());
         }, 96},
        {QStringLiteral("Switches.."), [] { Switch = new TSwitch(Procesad); }, 100},
    };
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
    destroy(Switch);
    destroy(Editor);
    destroy(Vigilar);
    destroy(DispES);
    destroy(Estadis);
    destroy(Configuracion);
    destroy(ModificaMem);
    destroy(ConvBases);
    destroy(AboutBox);
    destroy(Procesad);
}

int StartUp(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvalen"));
    app.setWindowIcon(formkit::programIcon());
    // Messages shown before the main window applies the language choice still get buttons in
    // the language of their texts.
    lang::installQtTranslations(lang::storedLanguage().value_or(lang::Language::Spanish));

    Machine machine;
    try {
        createWindows(machine);
        // An end that came while a box of the start was up has ended only that box's loop.
        if (!Procesad->endRequested()) {
            Procesad->show();
            app.exec();
        }
    } catch (const std::exception &error) {
        // The splash stays on top of everything; it must not hide the report.
        if (SplashScreen)
            SplashScreen->hide();
        showMessageBox(nullptr, {lang::errorText(error), QApplication::applicationName(),
                                 QMessageBox::Critical, QMessageBox::Ok});
    } catch (...) {
        // Anything else is dropped; the program still ends in order below.
    }
    destroyWindows();
    return 0;
}
