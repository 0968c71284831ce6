#pragma once
// What opening a program file does with what was read: the open command of the main window
// and the headless runner both store it through here, with the same texts.

#include "machine/ProgramFile.h"

#include <QString>

class Machine;

namespace programfile {

struct StoreReport {
    bool loaded = false; // cells and text operands were stored
    QString message;     // to show in the plain message window; empty when there is none
    bool beep = false;   // a beep follows the message
    QString status;      // for status panel 2, before the path; only when loaded
};

// Stores the rows of a file that can be loaded into cells and text operands (columns 1 and 2)
// in one locked step, and says what the person is told.
StoreReport storeInto(Machine &machine, const ReadResult &read);

} // namespace programfile
