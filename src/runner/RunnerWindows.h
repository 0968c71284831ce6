#pragma once
// The runner's --gui mode: the same run through the real windows, their views and the GUI host,
// on the current Qt platform, so that what the views cost shows in the rate.

#include "runner/RunnerCommon.h"

// Creates the application and the windows, runs the program loaded from `options.file` and
// writes its output; returns the exit status.
int runWithWindows(int &argc, char **argv, const RunOptions &options, bool freshRegistry);
