#pragma once
// The program's start: the splash, every window once in its order, the message loop and the end.

#include <QString>
#include <functional>
#include <vector>

class Machine;
class TSplashScreen;

// One row of the start table: the splash names the window while it is made, and the progress
// bar moves to `position` once it exists.
struct StartStep {
    QString label;
    std::function<void()> create;
    int position;
};

// Told of every change of the splash, in order (tests check the sequence with it).
struct StartObserver {
    std::function<void(const QString &label)> labelShown;
    std::function<void(int position)> positionSet;
};

// The program's windows in creation order, each stored in its global reference.
std::vector<StartStep> startTable(Machine &machine);

// Runs the table on the splash: for each row the label (painted at once, before the window is
// made), the window, the position; then "OK..".
void runStartTable(TSplashScreen &splash, const std::vector<StartStep> &steps, const StartObserver &observer = {});

// Shows a new splash (the global `SplashScreen`) and creates every window through the start
// table, without entering the message loop.
void createWindows(Machine &machine, const StartObserver &observer = {});

// Deletes the splash if it is still there and every window, the main window last, and clears
// their global references.
void destroyWindows();

// On the application that exists: the windows made, shown and run until the end, then destroyed.
// Returns the program's exit status: 0, or 1 when an error ended the windows, which is told in a
// box and on standard error first.
int runWindows(const StartObserver &observer = {});

// The program's entry: the application made, then runWindows().
int StartUp(int argc, char **argv);
