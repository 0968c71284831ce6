#pragma once
// One simulated machine with its engine and the engine's host: what the main window and the
// headless runner both run. The host is made by the session for the front end that asks
// (windows, the runner's scripted user); the engine then runs on a thread of its own until
// stop(), or on the caller's thread until it ends by itself.

#include "engine/SimulationHost.h"

#include <memory>
#include <utility>

class Machine;
class Simulacion;

class SimulationSession {
public:
    // A session on a machine of its own.
    SimulationSession();
    // A session on `machine`, which outlives it: the windows share one machine made before them.
    explicit SimulationSession(Machine &machine);
    // Stops the engine before the host goes.
    ~SimulationSession();
    SimulationSession(const SimulationSession &) = delete;
    SimulationSession &operator=(const SimulationSession &) = delete;

    Machine &machine() const { return machine_; }

    // Makes the host of the next run from `args`, stopping a running engine first; the session
    // keeps it until the next one is made. A stopped host stays stopped: a new run needs a new one.
    template <class Host, class... Args> Host &makeHost(Args &&...args)
    {
        auto host = std::make_unique<Host>(std::forward<Args>(args)...);
        Host &made = *host;
        replaceHost(std::move(host));
        return made;
    }
    SimulationHost *host() const { return host_.get(); }

    // The engine on a thread of its own, serving the host made last.
    void start();
    // Ends every wait of the host at once, so that the thread ends, and returns once it has.
    void stop();
    // The engine on the caller's thread, until its host stops it or QuitFlag ends an idle pass.
    void run();
    // Ends the host's wait for the run once RunFlag is up: a run pressed on the run button then
    // starts without waiting out the idle pass or the paused wait.
    void wake();

private:
    void replaceHost(std::unique_ptr<SimulationHost> host);

    std::unique_ptr<Machine> ownMachine_;
    Machine &machine_;
    std::unique_ptr<SimulationHost> host_;
    // Declared after the host: the engine goes first.
    std::unique_ptr<Simulacion> engine_;
};
