#pragma once
// The check boxes and the speed bar of several windows that the engine reads at every step:
// atomics, written by the windows and read by the engine without the machine's lock.

#include <atomic>

struct RunSettings {
    std::atomic<bool> Animacion{true};
    std::atomic<bool> SeguirMem{false};
    std::atomic<bool> SeguirMemInst{false};
    std::atomic<int> BarraVelocidad{5};          // speed track bar position 0..14
    std::atomic<bool> IgnorarErrores{false};     // options: skip invalid operation codes
    std::atomic<bool> ResetEstadisticas{false};  // options: zero the counts when a run starts at 000
    std::atomic<bool> MostrarEstadisticas{false}; // statistics window shown after HLT
};
