// The engine on any memory image. The first five bytes set the switches, the answers and a
// watch slot; each following line fills one cell from 000 on ("cell" or "cell<TAB>operand").
// The run ends at the first idle pass, or after a bounded number of instructions or host calls,
// on the scripted host's virtual clock.

#include "FuzzSupport.h"

#include "engine/Simulacion.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "platform/Registry.h"
#include "support/RunFieldsForTesting.h"
#include "support/ScriptedHost.h"

#include <QFile>

namespace {

constexpr int MaxInstructions = 3000;
constexpr int MaxHostCalls = 20000;

// One settings store per decimal separator, written once.
QString storeWithSeparator(QTemporaryDir &dir, const QString &separator)
{
    const QString path = dir.filePath(QStringLiteral("registry-%1.ini").arg(separator == u"," ? 0 : 1));
    if (!QFile::exists(path)) {
        qputenv("KORVALEN_REGISTRY", QFile::encodeName(path));
        Registry reg(RegRoot::CurrentUser);
        fuzz::expect(reg.openKey(QStringLiteral("Control Panel\\International"), true), "the settings key opens");
        reg.writeString(QStringLiteral("sDecimal"), separator);
    }
    return path;
}

// The scripted host, ending the run as a stopping host would once the budget is spent: the
// instructions as the statistics count them, and the clock's readings, two for every sample of
// at most 56 instructions of the speed meter, whatever the instructions did.
class BudgetHost : public ScriptedHost {
public:
    int64_t instructionLimit() override { return MaxInstructions; }
    void limitReached() override { throw SimulationStopped{}; }
    uint32_t tickCount() override
    {
        if (++ticks_ > 2 * MaxInstructions)
            throw SimulationStopped{};
        return ScriptedHost::tickCount();
    }
    // Any other call of the host.
    void spend()
    {
        if (++calls_ > MaxHostCalls)
            shutdown();
    }

private:
    int ticks_ = 0;
    int calls_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTemporaryDir &dir = fuzz::setUp();
    uint8_t head[5] = {};
    const size_t headSize = std::min(size, sizeof head);
    std::copy(data, data + headSize, head);
    const uint8_t switches = head[0];

    const QString store = storeWithSeparator(dir, (head[3] & 1) ? QStringLiteral(".") : QStringLiteral(","));
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(store));

    Machine machine;
    BudgetHost host;
    machine.settings.Animacion = switches & 0x01;
    machine.settings.SeguirMem = switches & 0x02;
    machine.settings.SeguirMemInst = switches & 0x04;
    machine.settings.IgnorarErrores = switches & 0x08;
    machine.settings.ResetEstadisticas = switches & 0x10;
    machine.settings.MostrarEstadisticas = switches & 0x20;
    machine.settings.BarraVelocidad = head[1] % 15;
    RunFieldsForTesting::setColours(machine, wincolour::Cyan, wincolour::Magenta);
    host.devicesVisible_ = switches & 0x40;
    host.defaultAnswer = (switches & 0x80) ? HostAnswer::Yes : HostAnswer::No;
    for (int bit = 0; bit < 8; ++bit)
        host.answers.push_back((head[2] >> bit) & 1 ? HostAnswer::Yes : HostAnswer::No);

    {
        Machine::Access a(machine);
        const QString text = fuzz::text(data + headSize, size - headSize);
        int address = 0;
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (address >= Machine::MemorySize)
                break;
            const qsizetype tab = line.indexOf(u'\t');
            a->setCellAndDisplay(address, (tab < 0 ? line : line.left(tab)).toString());
            if (tab >= 0)
                a->setTextOperand(address, line.mid(tab + 1).toString());
            ++address;
        }
    }
    if (head[3] & 6) {
        machine.watch.edit([&](WatchSlots &watch) {
            watch.edit(0, [&](WatchSlot &w) {
                w.active = true;
                w.address = conv::hexUpper(head[4], 3);
                w.pauseOnChange = head[3] & 2;
                w.pauseOnEqual = head[3] & 4;
                w.compare = QStringLiteral("0");
            });
        });
    }

    auto spend = [&] { host.spend(); };
    host.onSleep = [&](int ms) {
        host.spend();
        // The idle pass: the program has stopped.
        if (ms == 1500 && !runFlagOf(machine))
            setRunState(machine, RunState::Quitting);
    };
    host.onAsk = [&](const HostQuestion &) { host.spend(); };
    host.onDevicesModal = spend;
    host.onPauseRun = spend;
    host.onStatisticsModal = spend;

    setRunState(machine, RunState::Running);
    Simulacion sim(machine, host);
    sim.Execute();
    return 0;
}
