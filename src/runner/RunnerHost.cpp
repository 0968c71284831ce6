#include "runner/RunnerHost.h"

#include "engine/SimulationSession.h"
#include "machine/Machine.h"

RunnerHost::RunnerHost(SimulationSession &session, HostAnswer answer, const QStringList &inputs, int32_t limit)
    : session_(session), machine_(session.machine()), keyboard_(machine_), answer_(answer), inputs_(inputs), limit_(limit < 1 ? 1 : limit)
{
}

void RunnerHost::checkStopping() const
{
    if (stopping_)
        throw SimulationStopped{};
}

void RunnerHost::end(RunEnd ending)
{
    ending_ = ending;
    stopping_ = true;
    throw SimulationStopped{};
}

HostAnswer RunnerHost::ask(const HostQuestion &question)
{
    checkStopping();
    return question.buttons == HostButtons::Ok ? HostAnswer::Ok : answer_;
}

void RunnerHost::showStatisticsModal()
{
    checkStopping();
}

void RunnerHost::showDevicesModal()
{
    takeInput();
}

void RunnerHost::bringDevicesToFront()
{
    takeInput();
}

void RunnerHost::takeInput()
{
    checkStopping();
    if (session_.state() != RunState::WaitingForInput)
        return;
    if (next_ >= inputs_.size())
        end(RunEnd::InputRanOut);
    const QString text = inputs_.at(next_++);
    bool floatField = false;
    {
        Machine::Access m(machine_);
        floatField = m->devices.get().keyboard.campoDecimalFlotante;
    }
    // Typed, one key at a time, as a person would.
    if (floatField)
        keyboard_.typeFloat(text);
    else
        keyboard_.typeDecimal(text);
    if (!keyboard_.okEnabled()) {
        // An empty input leaves an empty field as it was: no handler runs and nothing is said.
        const bool typedNothing = (floatField ? keyboard_.floatText() : keyboard_.decimalText()).isEmpty();
        refusal_ = text.isEmpty()  ? QStringLiteral("the value is empty")
                   : typedNothing ? QStringLiteral("the field took none of its keys")
                                  : keyboard_.message();
        end(RunEnd::InputRefused);
    }
    QString error;
    if (session_.enterData(keyboard_, error) != Keyboard::Entered::Accepted) {
        refusal_ = error.isEmpty() ? keyboard_.message() : error;
        end(RunEnd::InputRefused);
    }
}

void RunnerHost::pauseRun()
{
    checkStopping();
    session_.pauseIfRunning();
}

void RunnerHost::sleep(int)
{
    checkStopping();
    if (session_.state() == RunState::Running)
        return;
    // With the run not going only a person could go on: the idle pass after HLT, a stop, a pause or
    // the instruction limit, or a wait that nothing here would ever end. Either way the run is
    // over.
    end(ending_);
}

void RunnerHost::tone(int, int)
{
    checkStopping();
}

void RunnerHost::limitReached()
{
    // A program that has stopped by itself keeps its own ending: the engine asks only while the
    // run is going.
    session_.holdAtLimit();
    ending_ = RunEnd::LimitReached;
}

uint32_t RunnerHost::tickCount()
{
    return coarseMilliseconds();
}

QDateTime RunnerHost::now()
{
    return QDateTime::currentDateTime();
}
