/*
 * Carries out the run button's click on the machine. press refuses when address 000 is blank,
 * pauses a running program by clearing RunFlag, and otherwise raises RunFlag, shows the running
 * captions, disables entry, then wakes the engine. Language texts are read before the machine's
 * lock is taken.
 */
#include "machine/RunButton.h"

#include "lang/LanguageKeys.h"
#include "machine/Machine.h"

namespace runbutton {

QString noProgramMessage()
{
    return lang::message(lang::keys::mens_main::v16);
}

void showPaused(Machine &machine)
{
    const QString caption = lang::text(lang::keys::vtna_ppal::b2c);
    const QString menu = lang::text(lang::keys::menus::k20c);
    const QString state = lang::text(lang::keys::StoppedOnPause);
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
        // A blank address 000 means no program: nothing changes, and the lock ends with this
        // block.
        if (a->cell(0).isEmpty())
            return false;
    }
    if (machine.RunFlag.load(std::memory_order_acquire)) {
        machine.RunFlag.store(0, std::memory_order_release);
        showPaused(machine);
        return true;
    }
    const QString caption = lang::text(lang::keys::vtna_ppal::b2b);
    const QString menu = lang::text(lang::keys::menus::k20b);
    const QString state = lang::text(lang::keys::statusbar::s2);
    const QString notice = lang::text(lang::keys::vtna_estadis::t3);
    Machine::Access a(machine);
    // Counts are zeroed only for a run starting at address 000 with the option set; a resume from
    // elsewhere keeps them.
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
    // The lock is released before the wake call, so wakeEngine runs without it.
    a.unlock();
    if (wakeEngine)
        wakeEngine();
    return true;
}

QString noProgramTitle()
{
    return lang::message(lang::keys::mens_main::v16t);
}

} // namespace runbutton
