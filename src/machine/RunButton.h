#pragma once
// The run button's click as it changes the machine, for the main window and for the headless
// runner alike: start or resume from RunFlag 0, pause a running program.

#include <QString>

class Machine;

namespace runbutton {

// Resumes or starts a program (the counts zeroed first when PC reads "000" and the option asks
// for it), or pauses a running one. Returns false, changing nothing, while address 000 is blank.
bool press(Machine &machine);
// What the run button and status bar show after a pause.
void showPaused(Machine &machine);
// The message while address 000 is blank, and its title.
QString noProgramMessage();
QString noProgramTitle();

} // namespace runbutton
