// Writes made by others while a program runs reach the engine before its next instruction,
// however it keeps registers and decoded instructions between its releases of the lock.

#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>
#include <chrono>
#include <thread>

class TestOutsideWrites : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }
    void writesWhileRunning_data();
    void writesWhileRunning();
    void programRewritesAnInstructionItRan();
};

namespace {
struct CellText {
    int address;
    QString text;
};
} // namespace
Q_DECLARE_METATYPE(QList<CellText>)

void TestOutsideWrites::writesWhileRunning_data()
{
    QTest::addColumn<QList<CellText>>("program");
    QTest::addColumn<QList<CellText>>("sent");
    QTest::addColumn<bool>("setCarry");
    QTest::addColumn<QString>("ax");
    // Loops until C is 1, then loads the cell written meanwhile.
    QTest::newRow("carry flag and a cell")
        << QList<CellText>{{0, "35002"}, {1, "30000"}, {2, "01010"}, {3, "99000"}, {0x10, "1"}}
        << QList<CellText>{{0x10, "101"}} << true << QStringLiteral("101");
    // A loop whose jump is replaced by a load while it runs, as the editor's send writes it.
    QTest::newRow("the loop's own cell sent again")
        << QList<CellText>{{0, "30000"}, {1, "99000"}, {0x10, "11"}}
        << QList<CellText>{{0, "01010"}} << false << QStringLiteral("11");
}

void TestOutsideWrites::writesWhileRunning()
{
    QFETCH(QList<CellText>, program);
    QFETCH(QList<CellText>, sent);
    QFETCH(bool, setCarry);
    QFETCH(QString, ax);
    Machine machine;
    machine.settings.Animacion = false;
    {
        Machine::Access a(machine);
        for (const CellText &c : program)
            a->setCell(c.address, c.text);
    }
    ThreadHost host;
    Simulacion sim(machine, host);
    setRunState(machine, RunState::Running);
    sim.start();
    // Long enough for the loop to have run its cells many times.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    QVERIFY(runFlagOf(machine));
    {
        Machine::Access a(machine);
        for (const CellText &c : sent)
            a->setCell(c.address, c.text);
        // The main window's flag double-click.
        if (setCarry)
            a->setReg(Machine::C, a->reg(Machine::C) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runFlagOf(machine) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool ended = !runFlagOf(machine);
    // A loop that never saw the writes goes idle here, where the host can stop it.
    setRunState(machine, RunState::Paused);
    host.shutdown();
    sim.join();
    QVERIFY(ended);
    Machine::Access a(machine);
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->reg(Machine::AX), ax);
}

// The cell at 000 runs as NOP, is rewritten by the program into a load, and runs again as that.
void TestOutsideWrites::programRewritesAnInstructionItRan()
{
    EngineRig rig;
    rig.load(0, {QStringLiteral("90000"), QStringLiteral("35006"), QStringLiteral("0100A"), QStringLiteral("02000"),
                 QStringLiteral("26000"), QStringLiteral("30000"), QStringLiteral("99000")});
    rig.load(0xA, {QStringLiteral("0100B"), QStringLiteral("1111")});
    rig.run();
    QCOMPARE(rig.status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(rig.reg(Machine::AX), QStringLiteral("1111"));
    Machine::Access a(rig.machine);
    QCOMPARE(a->cell(0), QStringLiteral("0100B"));
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 9);
}

QTEST_GUILESS_MAIN(TestOutsideWrites)
#include "tst_outsidewrites.moc"
