#pragma once
// The run's timing figures, shared by the engine, the session and the speed controls.

#include <cstdint>

namespace timing {

// Speed track bar position 0..14 to the pause of an animated step, in ms.
constexpr int SpeedPositions = 15;
constexpr int32_t SpeedTable[SpeedPositions] = {8000, 6400, 5000, 3800, 2300, 1500, 1100, 750,
                                                500,  250,  100,  60,   30,   10,   0};
constexpr int InitialSpeedPosition = 5;
constexpr int FastestSpeedPosition = SpeedPositions - 1;
constexpr int32_t InitialStepDelay = SpeedTable[InitialSpeedPosition];

// The engine's sleep on an idle pass, and how often it looks at the run's state while an
// instruction waits (paused after its fetch, or for keyboard input).
constexpr int IdleSleep = 1500;
constexpr int RunTestInterval = 750;

} // namespace timing
