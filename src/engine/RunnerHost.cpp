#include "engine/RunnerHost.h"

#include "lang/LanguageFile.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"

#include <time.h>

namespace {

const QString Window = QStringLiteral("vtna_ppal");
const QString Menus = QStringLiteral("menus");
const QString StatusTexts = QStringLiteral("statusbar");

} // namespace

RunnerHost::RunnerHost(Machine &machine, HostAnswer answer, const QStringList &inputs, int32_t limit)
    : machine_(machine), keyboard_(machine), answer_(answer), inputs_(inputs), limit_(limit < 1 ? 1 : limit)
{
}

void RunnerHost::checkStopping() const
{
    if (stopping_)
        throw SimulationStopped{};
}

void RunnerHost::end(Ending ending)
{
    ending_ = ending;
    stopping_ = true;
    machine_.QuitFlag.store(1);
    throw SimulationStopped{};
}

HostAnswer RunnerHost::ask(const HostQuestion &question)
{
    checkStopping();
    return question.buttons == HostButtons::Ok ? HostAnswer::Ok : answer_;
}

void RunnerHost::showStatisticsModal()
{
    checkStopping();
}

void RunnerHost::showDevicesModal()
{
    takeInput();
}

void RunnerHost::bringDevicesToFront()
{
    takeInput();
}

void RunnerHost::takeInput()
{
    checkStopping();
    if (machine_.RunFlag.load(std::memory_order_acquire))
        return;
    if (next_ >= inputs_.size())
        end(Ending::InputRanOut);
    const QString text = inputs_.at(next_++);
    bool floatField = false;
    {
        Machine::Access m(machine_);
        floatField = m->devices().keyboard.campoDecimalFlotante;
    }
    // Handed over as a paste: the whole text reaches the field's handler, which judges it.
    if (floatField)
        keyboard_.setFloatText(text);
    else
        keyboard_.setDecimalText(text);
    if (!keyboard_.okEnabled()) {
        // An empty input leaves an empty field as it was: no handler runs and nothing is said.
        refusal_ = text.isEmpty() ? QStringLiteral("the value is empty") : keyboard_.message();
        end(Ending::InputRefused);
    }
    QString error;
    if (keyboard_.enter(error) != Keyboard::Entered::Accepted) {
        refusal_ = error.isEmpty() ? keyboard_.message() : error;
        end(Ending::InputRefused);
    }
}

void RunnerHost::clickRunButton()
{
    checkStopping();
    pressRunButton(machine_);
}

void RunnerHost::sleep(int)
{
    checkStopping();
    if (machine_.RunFlag.load(std::memory_order_acquire))
        return;
    // With RunFlag at 0 only a person could go on: the idle pass after HLT, a stop, a pause or
    // the instruction limit, or a wait that nothing here would ever end. Either way the run is
    // over.
    end(ending_);
}

void RunnerHost::tone(int, int)
{
    checkStopping();
}

uint32_t RunnerHost::tickCount()
{
    // The engine asks for the time at the end of every instruction pass, on its own thread and
    // with the model's lock held, so the count can be read as it stands. A program that has
    // stopped by itself keeps its own ending.
    if (machine_.RunFlag.load(std::memory_order_relaxed)
        && machine_.statistics().counts[StatInstruccion] >= limit_) {
        machine_.RunFlag.store(0, std::memory_order_release);
        ending_ = Ending::LimitReached;
    }
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

QDateTime RunnerHost::now()
{
    return QDateTime::currentDateTime();
}

// ---------------------------------------------------------------- the run button

QString RunnerHost::noProgramMessage()
{
    return conv::DetectarNewLines(langText(QStringLiteral("mens_main"), QStringLiteral("v16"),
                                           QStringLiteral("No hay ningun Programa en la Memoria!!\\n\\nIntroduzca uno:\\n"
                                                          "-instrucción por instrucción.\\n-Escriba uno Usando el Editor\\n"
                                                          "-o Abra uno desde un archivo.")));
}

void RunnerHost::showPaused(Machine &machine)
{
    const QString caption = langText(Window, QStringLiteral("b2c"), QStringLiteral("&Reanudar"));
    const QString menu = langText(Menus, QStringLiteral("20c"), QStringLiteral("&Reanudar Simulación"));
    const QString state = langText(StatusTexts, QStringLiteral("s1"), QStringLiteral("Simulación Detenida"));
    Machine::Access a(machine);
    a->editRunControls([&](RunControls &r) {
        r.runCaption = caption;
        r.runGlyphRed = false;
        r.menuCaption = menu;
        r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = r.listaEnabled = true;
    });
    a->setStatus(0, state);
}

bool RunnerHost::pressRunButton(Machine &machine)
{
    {
        Machine::Access a(machine);
        if (a->cell(0).isEmpty())
            return false;
    }
    if (machine.RunFlag.load(std::memory_order_acquire)) {
        machine.RunFlag.store(0, std::memory_order_release);
        showPaused(machine);
        return true;
    }
    const QString caption = langText(Window, QStringLiteral("b2b"), QStringLiteral("&Pausar"));
    const QString menu = langText(Menus, QStringLiteral("20b"), QStringLiteral("&Pausar Simulación"));
    const QString state = langText(StatusTexts, QStringLiteral("s2"), QStringLiteral("Simulando . . ."));
    const QString notice = langText(QStringLiteral("vtna_estadis"), QStringLiteral("t3"),
                                    QStringLiteral("mostrará acá sus estadistícas después o durante su ejecución."));
    Machine::Access a(machine);
    if (a->reg(Machine::PC) == QLatin1String("000") && machine.ResetEstadisticas.load())
        a->editStatistics([&](Statistics &s) {
            s.counts.fill(0);
            s.aviso = notice;
        });
    machine.RunFlag.store(1, std::memory_order_release);
    a->editRunControls([&](RunControls &r) {
        r.runCaption = caption;
        r.runGlyphRed = true;
        r.menuCaption = menu;
        r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = false;
        r.listaEnabled = false;
    });
    a->setStatus(0, state);
    a->setMessage(QString(), a->messageColour());
    return true;
}
