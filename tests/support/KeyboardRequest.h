#pragma once
// A real keyboard request for the windows' tests: the cell `instruction` (an LDT, or an IN from
// port 1) runs through a session on an engine thread of its own until it waits for
// "&Entrar Dato", as a program would bring it there. The engine then stays inside the request's
// hand-over to the device window until the request goes, so the registers the button writes can
// be read before the instruction goes on with them.

#include "engine/SimulationSession.h"
#include "machine/Machine.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class KeyboardRequest {
public:
    KeyboardRequest(Machine &machine, const QString &instruction) : session_(machine)
    {
        {
            Machine::Access m(machine);
            m->setCellAndDisplay(0, instruction);
            m->setCellAndDisplay(1, QStringLiteral("99000"));
        }
        session_.makeHost<Host>();
        session_.start();
        session_.pressRun();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (session_.state() != RunState::WaitingForInput && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~KeyboardRequest() { session_.stop(SimulationSession::Stop::Quit); }
    KeyboardRequest(const KeyboardRequest &) = delete;
    KeyboardRequest &operator=(const KeyboardRequest &) = delete;

    bool waiting() const { return session_.state() == RunState::WaitingForInput; }

private:
    // Short real waits; the device window's hand-over holds the engine until shutdown.
    class Host : public SimulationHost {
    public:
        HostAnswer ask(const HostQuestion &) override
        {
            wait(0);
            return HostAnswer::No;
        }
        void showStatisticsModal() override { wait(0); }
        void showDevicesModal() override { wait(-1); }
        bool devicesVisible() override { return false; }
        void bringDevicesToFront() override { wait(0); }
        void pauseRun() override { wait(0); }
        void sleep(int) override { wait(1); }
        void waitForRun(int, const std::atomic<RunState> &) override { wait(1); }
        void tone(int, int) override { wait(1); }
        uint32_t tickCount() override { return 0; }
        QDateTime now() override { return QDateTime::currentDateTime(); }
        bool stopping() const override { return stopping_; }
        void wake() override {}
        void shutdown() override
        {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                stopping_ = true;
            }
            wake_.notify_all();
        }

    private:
        // ms < 0: until shutdown.
        void wait(int ms)
        {
            std::unique_lock<std::mutex> lock(mutex_);
            const auto stopping = [this] { return stopping_.load(); };
            if (ms < 0)
                wake_.wait(lock, stopping);
            else
                wake_.wait_for(lock, std::chrono::milliseconds(ms), stopping);
            if (stopping_)
                throw SimulationStopped{};
        }
        std::mutex mutex_;
        std::condition_variable wake_;
        std::atomic<bool> stopping_{false};
    };

    SimulationSession session_;
};
