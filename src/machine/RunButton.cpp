#include "machine/RunButton.h"

#include "lang/LanguageFile.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"

namespace runbutton {

namespace {
const QString Window = QStringLiteral("vtna_ppal");
const QString Menus = QStringLiteral("menus");
const QString StatusTexts = QStringLiteral("statusbar");
} // namespace

QString noProgramMessage()
{
    return conv::DetectarNewLines(langText(QStringLiteral("mens_main"), QStringLiteral("v16"),
                                           QStringLiteral("No hay ningun Programa en la Memoria!!\\n\\nIntroduzca uno:\\n"
                                                          "-instrucción por instrucción.\\n-Escriba uno Usando el Editor\\n"
                                                          "-o Abra uno desde un archivo.")));
}

void showPaused(Machine &machine)
{
    const QString caption = langText(Window, QStringLiteral("b2c"), QStringLiteral("&Reanudar"));
    const QString menu = langText(Menus, QStringLiteral("20c"), QStringLiteral("&Reanudar Simulación"));
    const QString state = langText(StatusTexts, QStringLiteral("s1"), QStringLiteral("Simulación Detenida"));
    Machine::Access a(machine);
    a->runControls.edit([&](RunControls &r) {
        r.runCaption = caption;
        r.runGlyphRed = false;
        r.menuCaption = menu;
        r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = r.listaEnabled = true;
    });
    a->setStatus(0, state);
}

bool press(Machine &machine, const std::function<void()> &wakeEngine)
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
    if (a->reg(Machine::PC) == QLatin1String("000") && machine.settings.ResetEstadisticas.load())
        a->statistics.edit([&](Statistics &s) {
            s.counts.fill(0);
            s.aviso = notice;
        });
    machine.RunFlag.store(1, std::memory_order_release);
    a->runControls.edit([&](RunControls &r) {
        r.runCaption = caption;
        r.runGlyphRed = true;
        r.menuCaption = menu;
        r.valorInstEnabled = r.agregarEnabled = r.borrarEnabled = false;
        r.listaEnabled = false;
    });
    a->setStatus(0, state);
    a->setMessage(QString(), a->messageColour());
    a.unlock();
    if (wakeEngine)
        wakeEngine();
    return true;
}

QString noProgramTitle()
{
    return langText(QStringLiteral("mens_main"), QStringLiteral("v16t"), QStringLiteral("Atención"));
}

} // namespace runbutton
