#pragma once
// What the runner does the same with and without windows: loading the program file, telling how
// the run ended, and writing the monitor and the machine's state.

#include "engine/SimulationHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class Machine;

struct RunOptions {
    QStringList inputs;
    QString switches; // the word of port 9, switch F first; empty leaves them all off
    HostAnswer answer = HostAnswer::No;
    int32_t limit = 100000000;
    bool dump = false;
    bool gui = false;
    QString file;
};

// The exit statuses, as --help tells them.
enum RunnerExit {
    ExitHalted = 0,     // the program ended at HLT
    ExitStopped = 1,    // it ended at a stop or a pause
    ExitBadRun = 2,     // bad usage, an unreadable file, a program that does not load, a refused input
    ExitLimit = 3,      // the instruction limit was reached
    ExitNoInput = 4,    // a keyboard request found no input left
    ExitNoProgress = 5, // with --gui, nothing moved for too long
    ExitUnwritten = 6,  // standard output could not be written (a full device, a pipe nobody reads)
};

// How a run ended, as the runner saw it.
enum class RunEnd {
    Idle,         // the engine went idle: HLT, a stop or a pause
    LimitReached, // the instruction limit was reached; the run was held between two instructions
    InputRanOut,  // a keyboard request found no input left
    InputRefused, // the device window refused an input; the report names why
    NoProgress,   // with --gui, nothing moved for too long
};

// Loads FILE (".krv" as the open command reads a program file, ".asm" as the editor reads a
// source file and sends it to memory) into a machine that holds no program yet. What the program
// would have told the user goes to standard error; false when no run can follow.
bool loadProgram(const QString &path, Machine &machine, HostAnswer answer);

// What a run came to, for its report.
struct RunReport {
    RunEnd end = RunEnd::Idle;
    QString refusal;     // the device window's message for a refused input
    int inputsTaken = 0; // inputs handed to keyboard requests, the refused one included
    double seconds = 0;  // how long the program ran
    double rate = 0;     // instructions per second over that time
};

// Writes the monitor (and with `dump` the machine's state) to standard output, then what ended
// the run and the rate line to standard error; returns the exit status.
int reportRun(Machine &machine, const RunOptions &options, const RunReport &report);

// A line for the standard error stream.
void printError(const QString &text);

// Writes `bytes` to standard output, whole. False when they could not all be written; why is
// then told in one line on standard error. A pipe whose reader has gone fails so too, as the
// runner ignores SIGPIPE (ignoreBrokenPipes) rather than dying of it.
bool writeOutput(const QByteArray &bytes);
void ignoreBrokenPipes();

// Tells, on standard error, of a settings file the store could not read (and kept aside, where
// it could); the run goes on with the defaults, as the program does.
void reportUnreadableSettings();
