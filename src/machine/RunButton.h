#pragma once
// The run button's click as it changes the machine, for the main window and for the headless
// runner alike: start or resume from RunFlag 0, pause a running program.

#include <QString>
#include <functional>

class Machine;

namespace runbutton {

// Resumes or starts a program (the counts zeroed first when PC reads "000" and the option asks
// for it), or pauses a running one. Returns false, changing nothing, while address 000 is blank.
// `wakeEngine` is called once RunFlag is up, so an engine waiting for it starts at once instead
// of when its idle or pause wait would end.
bool press(Machine &machine, const std::function<void()> &wakeEngine = {});
// What the run button and status bar show after a pause.
void showPaused(Machine &machine);
// The message while address 000 is blank, and its title.
QString noProgramMessage();
QString noProgramTitle();

} // namespace runbutton
