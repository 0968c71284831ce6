#include "engine/SimulationSession.h"

#include "engine/Simulacion.h"
#include "machine/Machine.h"

SimulationSession::SimulationSession() : ownMachine_(std::make_unique<Machine>()), machine_(*ownMachine_) {}

SimulationSession::SimulationSession(Machine &machine) : machine_(machine) {}

SimulationSession::~SimulationSession()
{
    stop();
}

void SimulationSession::replaceHost(std::unique_ptr<SimulationHost> host)
{
    stop();
    engine_.reset();
    host_ = std::move(host);
}

void SimulationSession::start()
{
    stop();
    engine_ = std::make_unique<Simulacion>(machine_, *host_);
    engine_->start();
}

void SimulationSession::stop()
{
    if (!engine_)
        return;
    host_->shutdown();
    engine_->join();
}

void SimulationSession::run()
{
    stop();
    engine_ = std::make_unique<Simulacion>(machine_, *host_);
    engine_->Execute();
}

void SimulationSession::wake()
{
    if (host_)
        host_->wake();
}
