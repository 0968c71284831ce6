#pragma once
// One simulated machine with its engine and the engine's host: what the main window and the
// headless runner both run, and the one way into the run. Windows and the runner give commands
// here (run/pause, reset, new program, load, enter data, speed, animation, quit); only the
// session and the engine change the run fields and the run controls, so the protocol between
// the threads (which flag first, under which lock, when to wake the engine) lives here alone.
// The run's state (RunState) is the one truth; it changes by compare-and-set from named states,
// and its changes go out with the run controls' change mark.
//
// The host is made by the session for the front end that asks (windows, the runner's scripted
// user); the engine then runs on a thread of its own until stop(), or on the caller's thread
// until it ends by itself.

#include "engine/HandOff.h"
#include "engine/SimulationHost.h"
#include "machine/Keyboard.h"
#include "machine/Machine.h"
#include "machine/RunState.h"

#include <QChar>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Simulacion;
struct SessionsStoppedAtExit;

class SimulationSession {
public:
    // A session on a machine of its own.
    SimulationSession();
    // A session on `machine`, which outlives it: the windows share one machine made before them.
    explicit SimulationSession(Machine &machine);
    // Ends its engine, even one running at full speed, before the host goes. The machine's run
    // is left as it stands: another session may go on with it.
    ~SimulationSession();
    SimulationSession(const SimulationSession &) = delete;
    SimulationSession &operator=(const SimulationSession &) = delete;

    Machine &machine() const { return machine_; }

    // Makes the host of the next run from `args`, ending a running engine first; the session
    // keeps it until the next one is made. A stopped host stays stopped: a new run needs a new one.
    template <class Host, class... Args> Host &makeHost(Args &&...args)
    {
        auto host = std::make_unique<Host>(std::forward<Args>(args)...);
        Host &made = *host;
        replaceHost(std::move(host));
        return made;
    }
    SimulationHost *host() const { return host_.get(); }

    // The engine on a thread of its own, serving the host made last. The decimal separator is
    // read from the settings (the user's "sDecimal", "," when empty) and handed to the engine.
    void start();
    // The engine on the caller's thread, until its host stops it or the run's end is seen.
    void run();

    // ---- where the run stands ----
    // The one state of the run; views and the runner read this (with the run controls' change
    // mark as its notification), never RunFlag.
    RunState state() const;
    // True while the engine waits for the run button: on its idle pass or with an instruction
    // fetched before a pause. A run that is not going and an engine that is idle have ended
    // what they were doing: no question, stop or window of theirs is still on its way.
    bool engineIdle() const;
    // True while a program's run is under way: going, paused, in a keyboard request or under a
    // question of the engine. Not before the first run, nor after HLT, a stop or a reset.
    bool runUnderWay() const;

    // ---- commands ----
    // Each command acts only from the states that allow it and says so; none ever resumes a run
    // behind a question, a keyboard wait or an end.
    enum class Press {
        Started,   // stopped or paused: the run starts or resumes
        Paused,    // running, or running under an open question: the run pauses
        NoProgram, // address 000 is blank: nothing changes, whatever the state
        Refused,   // a keyboard wait, the invalid-code stop or the program's end: nothing changes
    };
    // The run button: starts or resumes a program (the counts zeroed first when PC reads "000"
    // and the option asks for it) and wakes the engine, or pauses a running one.
    Press pressRun();
    // The pause of the run button for a run that is still going (also under an open question,
    // whose Yes then leaves it paused); false, changing nothing, from any other state. The
    // engine's own pause requests and the runner's limit come here.
    bool pauseIfRunning();
    // Called by a host on the engine's thread, under the machine's lock: the run stops after
    // this instruction, as a pause; the run controls are left to showPaused().
    void holdAtLimit();
    // The run controls of a pause, for a run the engine held at the instruction limit.
    void showPaused();
    // Every command that stops the run but open ends the instruction under way at once,
    // wherever the engine stands (an animation's pause, its own question, a keyboard request,
    // the pause point): from then on no step of it writes anything, no colour of its step
    // stays, and a question of it that is still open changes nothing when it is answered. A
    // keyboard request is withdrawn with the run, and the run button is usable again.
    enum class Stop {
        Run,   // the main window's start: whatever ran stops; the run controls stay as they are
        Load,  // open, before its questions, which may open nothing and keep the program: the
               // instruction under way finishes its steps at once, without a pause or a
               // question (a watch alert open over it goes away, having recorded its change),
               // unless it waits for the student before writing anything (a question of its
               // own, a keyboard request) or has not begun (its fetch, the pause point): that
               // one is ended, the counter back at it, and the next Run starts it again. Then
               // the run controls show a stopped machine.
        Reset, // the register reset: the run button reads Run again; PC, IR, the general
               // registers, SP and the flags go back to their start, the statistics notice says so
        Quit,  // exit, close, the window destroyed, an end signal: the run ends for good and the
               // engine thread is joined before anything it uses goes away (not from that thread)
    };
    // `then` is what the command writes once the instruction under way is over, under the same
    // lock: at once, or, for an instruction that open lets finish, on the engine's thread as it
    // leaves it (or as the next command comes, whichever is first), so that nothing of the
    // instruction is written over it. It must own what it refers to. Run meanwhile is Refused.
    void stop(Stop kind, const std::function<void(Machine::Access &)> &then = {});
    // New program, open and the editor's send: the run stops as above and `write` puts the new
    // program (or none) into memory, all under one hold of the lock. The run controls show a
    // stopped machine, with the delete button as each command leaves it (the send leaves it
    // alone); a send that stopped a run says so in status panel 0.
    enum class Replacement { New, Open, Send };
    void replaceProgram(Replacement kind, const std::function<void(Machine::Access &)> &write);
    // "&Entrar Dato": during a keyboard request the keyboard hands its value to the register the
    // request reads and the engine waiting for it goes on, under one hold of the lock; at any
    // other time (also a request withdrawn meanwhile) it is refused as a press that nothing
    // asked for (NotAsked), writing nothing.
    Keyboard::Entered enterData(Keyboard &keyboard, QString &error);
    // The speed track bar: the pause of an animated step from the bar's position 0..14; any
    // other position changes nothing.
    void setSpeedPosition(int position);
    // The animation box; switched off during a run, the status bar says the run goes on unseen.
    void setAnimation(bool on);

    // ---- the run fields that the windows and the runner set, under the machine's lock ----
    // The animation's read and write colours: the stored ones at the main window's start, the
    // options dialog's on "&Aceptar", the runner's defaults.
    void setColours(uint32_t read, uint32_t write);
    // The program counter and the PC text that shows it, at `address`: the main window's start.
    void setCounter(int address);
    // The same under the caller's own hold of the lock: new program and open write it with
    // their memory (replaceProgram); the reset, and an open that starts an instruction again.
    static void setCounter(Machine::Access &a, int address);

    // ---- the run controls that are not the engine's but share its model ----
    enum class EntryControl { Value, Delete };
    void enableEntry(EntryControl control, bool enabled);
    // The run button's and menu item's captions of each state in the current language, which
    // every later start, stop and pause shows, the engine's too; the button and item read those
    // of the state they show at once, so that their caption says what the next press does.
    void relabelRunCaptions();

    // The message and title while address 000 is blank.
    static QString noProgramMessage();
    static QString noProgramTitle();

private:
    void replaceHost(std::unique_ptr<SimulationHost> host);
    void prepareEngine();
    // Ends every wait of the host at once and returns once the engine thread has ended; safe
    // to call again, and never from the engine's own thread.
    void join();
    void wake();
    // What a stopping command does with the program under way: abandons its run, the
    // instruction under way ending where it stands (every command but open), or keeps it, so
    // that the next Run may go on with it (open before its dialog, which may open nothing): the
    // instruction under way is then started again where it waits for the student or has not
    // begun, and otherwise finished.
    enum class Program { Abandoned, MayGoOn };
    // What every stopping command does under its hold of the lock: the run out of every state
    // but quitting (`to`: Stopped, or Quitting for good), the instruction under way ended as
    // `program` asks, and on a stop a keyboard request withdrawn. `then` is what the command
    // writes once the instruction is over (at once unless it finishes). True when a run was
    // going, paused, asking or waiting.
    bool endRunUnderWay(Machine::Access &a, RunState to, Program program = Program::Abandoned,
                        const HandOff::Then &then = {});
    // The engine's side of the hand-off, none before an engine is made.
    HandOff *handOff() const;
    // What a pause shows: the resume captions the run controls keep, the entry controls usable
    // and status panel 0, whose text is looked up before the lock is taken.
    struct PausedTexts {
        PausedTexts();
        void show(Machine::Access &a) const;
        QString state;
    };
    // The run controls of a stopped machine, the run button usable; `deleteEnabled` as the
    // command leaves the delete button (none: as it was).
    static void showStopped(Machine::Access &a, std::optional<bool> deleteEnabled);
    void resetRegisters(Machine::Access &a);

    std::unique_ptr<Machine> ownMachine_;
    Machine &machine_;
    std::unique_ptr<SimulationHost> host_;
    // Declared after the host: the engine goes first.
    std::unique_ptr<Simulacion> engine_;
    // The thread that started the engine keeps this session for the process's exit; its list
    // is left again from whatever thread the session goes on.
    friend struct SessionsStoppedAtExit;
    SessionsStoppedAtExit *stopsAtExit_ = nullptr;
};
