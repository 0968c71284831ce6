/*
 * Runs programs through EngineRig whose cycles end in an error, and checks how each error is
 * reported and where the next run starts. A blank cell reached by the program counter stops the
 * run with the blank-cell message. An exception thrown from a host question ends the instruction
 * in the cycle guard and is reported the same way. An exception from the statistics window is
 * ignored, and the run completes.
 */
#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>
#include <stdexcept>

namespace {
// Prefix of the blank-cell stop message; the three-digit hex address follows it.
const QString BlankStop = QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: ");
}

class TestExceptionPaths : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void blankCellStopsAndTheNextRunStartsAtZero();
    void errorInAHandlerGoesToTheCycleGuard();
    void statisticsWindowErrorIsIgnored();
};

void TestExceptionPaths::blankCellStopsAndTheNextRunStartsAtZero()
{
    EngineRig rig;
    // The test expects exactly two 1500 ms sleeps: one after the blank-cell stop and one after the
    // second run.
    rig.idlePassesBeforeQuit = 2;
    QStringList program(10, QStringLiteral("90000")); // a blank cell follows at 00A
    rig.load(0, program);
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::SP, QStringLiteral("F7F"));
    }
    int idle = 0;
    rig.host.onSleep = [&](int ms) {
        // Only the first 1500 ms sleep does the checks and the restart; other sleeps and the
        // second idle pass return at once.
        if (ms != 1500 || ++idle != 1)
            return;
        {
            Machine::Access a(rig.machine);
            QCOMPARE(rig.host.questions.size(), 0);
            QCOMPARE(a->message(), BlankStop + QStringLiteral("00A"));
            QCOMPARE(a->messageColour(), wincolour::Red);
            QCOMPARE(a->status(0), QStringLiteral("Error ...."));
            QCOMPARE(a->status(2), QStringLiteral("Su programa es erroneo o no tiene la instrucción 99 - HLT"));
            QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
            QCOMPARE(a->reg(Machine::PC), QStringLiteral("00B"));
            // Ten NOPs and the blank cell at 00A count as eleven instructions; the PC register
            // already shows 00B while the program counter is back at 0.
            QCOMPARE(a->statistics.get().counts[StatInstruccion], 11);
            QCOMPARE(rig.machine.programCounter(), 0);
            QCOMPARE(runFlagOf(rig.machine), false);
            // HLT at 000 shows where the next run starts.
            a->setCellAndDisplay(0, QStringLiteral("99000"));
        }
        // Restarting executes the HLT at 000, the twelfth counted instruction.
        setRunState(rig.machine, RunState::Running);
    };
    rig.run();
    QCOMPARE(idle, 2);
    Machine::Access a(rig.machine);
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->reg(Machine::MAR), QStringLiteral("000"));
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 12);
}

// The count question is inside the cycle guard: a failure while it is asked stops the run.
void TestExceptionPaths::errorInAHandlerGoesToTheCycleGuard()
{
    EngineRig rig;
    // NOP, then an instruction that asks the host a count question, then HLT.
    rig.load(0, {QStringLiteral("90000"), QStringLiteral("15AX,Z"), QStringLiteral("99000")});
    // The question is recorded before the throw, so one question is seen.
    rig.host.onAsk = [](const HostQuestion &) { throw std::runtime_error("box failed"); };
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(rig.host.questions.size(), 1);
    // The guard reports the throw as the blank-cell stop at 001, the address of the failing
    // instruction, and the HLT never runs.
    QCOMPARE(a->message(), BlankStop + QStringLiteral("001"));
    QCOMPARE(a->status(0), QStringLiteral("Error ...."));
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 2);
    // The instruction ended at the failure: nothing after the question ran.
    QCOMPARE(a->statistics.get().counts[StatDesplaBits], 0);
}

void TestExceptionPaths::statisticsWindowErrorIsIgnored()
{
    EngineRig rig;
    rig.machine.settings.MostrarEstadisticas = true;
    rig.load(0, {QStringLiteral("99000")});
    // MostrarEstadisticas makes the run open the statistics window; its throw still leaves the
    // completed status and an empty message.
    rig.host.onStatisticsModal = [] { throw std::runtime_error("window failed"); };
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->message(), QString());
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 1);
}

QTEST_GUILESS_MAIN(TestExceptionPaths)
#include "tst_exceptionpaths.moc"
