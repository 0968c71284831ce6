#pragma once
// The guards of an instruction pass, nested as the steps they cover: the cycle guard around
// decoding and the whole instruction, and inside it the guards of the steps that have a
// reaction of their own.

#include "engine/Simulacion.h"

template <typename Steps, typename Handler>
void Simulacion::guarded(Steps steps, Handler handler)
{
    try {
        steps();
    } catch (const SimulationStopped &) {
        throw; // the program is ending
    } catch (const InstructionAbandoned &) {
        throw; // a command ended the run: no reaction of this one's is left to show
    } catch (...) {
        handler();
    }
}

template <typename Steps>
void Simulacion::cycleGuard(Steps steps)
{
    guarded(steps, [this] { blankCellStop(); });
}

template <typename Steps>
void Simulacion::repeatGuard(Steps steps, const ShiftTexts &texts)
{
    guarded(steps, [&] { countQuestion(texts); });
}

template <typename Steps>
void Simulacion::monitorGuard(Steps appends)
{
    guarded(appends, [this] { clearMonitor(); });
}

template <typename Steps>
void Simulacion::portGuard(Steps steps, PortInstruction which)
{
    guarded(steps, [&] { portQuestion(which); });
}

template <typename Steps>
void Simulacion::handOverGuard(Steps steps)
{
    guarded(steps, [] {});
}
