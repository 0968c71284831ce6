// Placeholder bodies.
#include "platform/DisplayModes.h"
bool SystemDisplayModes::enumMode(int, DisplayMode &) { return false; }
int SystemDisplayModes::testChange(const DisplayMode &) { return -1; }
void SystemDisplayModes::applyChange(const DisplayMode &) {}
SwitchOutcome switchTo800x600(DisplayModes &) { return SwitchOutcome::NoMode; }
