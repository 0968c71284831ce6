/*
 * Runs whole programs through EngineRig to check what the engine does once an instruction ends:
 * the memory watch slots and the speed meter. Each test loads cells and either arms watch slots
 * with arm() or sets the speed bar, the animation and the step delay. It then queues the host's
 * answers or hooks and calls rig.run(). Afterwards it reads the questions the host recorded, and
 * the watch and statistics state under Machine::Access. A Cancel reaches the run only through
 * host.onPauseRun, which the tests forward to pauseIfRunning. initTestCase points the registry at
 * a temporary directory that is kept for the whole case.
 */
#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>

namespace {
// Builds a list of n copies of cell, empty when n is zero or less; speedMeter uses it to place
// instructions - 1 NOPs before the HLT.
QStringList repeat(const QString &cell, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << cell;
    return l;
}

// Fixed ending of every change alert, appended after the address and the old and new contents.
const QString ChangedTail = QStringLiteral(
    "\n\nQué desea hacer?\n"
    "Si: Continuar la Simulación pausando si este valor vuelve a cambiar.\n"
    "No: si Continuar la Simulación pero no pausa mas si este valor cambia.\n"
    "Cancelar: No continuar con la simulación.");
// Ending of an equal alert; it opens with the quote that closes the slot number, which the text
// before it leaves open.
const QString EqualTail = QStringLiteral(
    "\"\n\nQué desea hacer?\n"
    "Si: Continuar la Simulación pausando si este valor vuelve a ser igual al especificado.\n"
    "No: Si Continuar la Simulación pero sin pausar por comparar este valor.\n"
    "Cancelar: No continuar con la simulación.");
// Title shared by both kinds of alert.
const QString AlertTitle = QStringLiteral("Vigilante de Memoria (Simulación en Pausa)");
} // namespace

// Holds the temporary registry for the lifetime of the case; every test builds its own EngineRig.
class TestEndOfInstruction : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

    // Slot `index` watches `address`, last seen as `current`; the cell now holds `cell`.
    static void arm(EngineRig &rig, int index, const QString &address, const QString &current, bool onChange,
                    bool onEqual = false, const QString &compare = QString())
    {
        // arm sets every field the checks read, so a slot's earlier values never leak into a test;
        // history is left as it was.
        Machine::Access a(rig.machine);
        a->watch.edit([&](WatchSlots &watch) {
            watch.edit(index, [&](WatchSlot &w) {
                w.active = true;
                w.address = address;
                w.current = current;
                w.pauseOnChange = onChange;
                w.pauseOnEqual = onEqual;
                w.compare = compare;
            });
        });
    }

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void changeAlert_data();
    void changeAlert();
    void equalAlert();
    void unchangedCellAsksNothing();
    void skippedSlots_data();
    void skippedSlots();
    void historyKeepsFiveNewestFirst();
    void slotsAskInOrderAndAfterACancel();
    void cancelAfterAStopLeavesTheRunStopped();
    void speedMeter_data();
    void speedMeter();
    void speedMeterAcrossBandChanges_data();
    void speedMeterAcrossBandChanges();
    void animateMemoryAccessOutsideTheGridStopsTheRun();
};

// Each row maps an answer to two results: whether the slot keeps pausing on change, and whether
// the run gets a pause command.
void TestEndOfInstruction::changeAlert_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stillAsks");
    QTest::addColumn<bool>("pauses");
    QTest::newRow("yes") << int(HostAnswer::Yes) << true << false;
    QTest::newRow("no") << int(HostAnswer::No) << false << false;
    QTest::newRow("cancel") << int(HostAnswer::Cancel) << true << true;
}

void TestEndOfInstruction::changeAlert()
{
    QFETCH(int, answer);
    QFETCH(bool, stillAsks);
    QFETCH(bool, pauses);
    EngineRig rig;
    // NOP at 000 and HLT at 001, so the watch is checked at the end of two instructions.
    rig.load(0, {QStringLiteral("90000"), QStringLiteral("99000")});
    rig.load(0x1A, {QStringLiteral("110")});
    // Cell 01A holds 110 but slot 1 last saw 101, so the NOP's end finds a change; current then
    // becomes 110 and the HLT's end finds none, so exactly one question is expected for every
    // answer.
    arm(rig, 1, QStringLiteral("01A"), QStringLiteral("101"), true);
    rig.host.answers = {HostAnswer(answer)};
    bool pauseCommand = false;
    // Records the pause command and forwards it, so that a Cancel really pauses the run.
    rig.host.onPauseRun = [&] { pauseCommand = true; pauseIfRunning(rig.machine); };
    rig.run();
    QCOMPARE(rig.host.questions.size(), 1);
    const HostQuestion q = rig.host.questions[0];
    QCOMPARE(q.text, QStringLiteral("El contenido de la dirección 01A, ha cambiado de 101 a 110") + ChangedTail);
    QCOMPARE(q.title, AlertTitle);
    QCOMPARE(q.icon, HostIcon::Information);
    QCOMPARE(q.buttons, HostButtons::YesNoCancel);
    QCOMPARE(pauseCommand, pauses);
    Machine::Access a(rig.machine);
    QCOMPARE(a->watch.get()[1].pauseOnChange, stillAsks);
    QCOMPARE(a->watch.get()[1].current, QStringLiteral("110"));
    // Whatever the answer, the old value goes into history and the cell's text becomes current.
    QCOMPARE(a->watch.get()[1].history, QStringList{QStringLiteral("101")});
    // A cancel pauses after the NOP; the rest of that instruction's work still runs.
    QCOMPARE(a->statistics.get().counts[StatInstruccion], pauses ? 1 : 2);
}

void TestEndOfInstruction::equalAlert()
{
    EngineRig rig;
    rig.load(0, {QStringLiteral("99000")});
    rig.load(0x20, {QStringLiteral("101")});
    // Slot 2 pauses only on equal; the cell differs from current 0 and matches compare 101, so one
    // equal alert is asked at the end of the HLT.
    arm(rig, 2, QStringLiteral("20"), QStringLiteral("0"), false, true, QStringLiteral("101"));
    rig.host.answers = {HostAnswer::No};
    rig.run();
    QCOMPARE(rig.host.questions.size(), 1);
    // The slot number in the text is the index plus one: slot 2 shows as 3.
    QCOMPARE(rig.host.questions[0].text,
             QStringLiteral("El contenido de la dirección 20, es IGUAL al valor 101 especificado por ud en la "
                            "Posición de Vigilancia \"3") + EqualTail);
    Machine::Access a(rig.machine);
    // No clears the equal box, and current follows the cell even though the change box is off.
    QVERIFY(!a->watch.get()[2].pauseOnEqual);
    QCOMPARE(a->watch.get()[2].current, QStringLiteral("101"));
}

void TestEndOfInstruction::unchangedCellAsksNothing()
{
    EngineRig rig;
    rig.load(0, {QStringLiteral("90000"), QStringLiteral("99000")});
    rig.load(0x30, {QStringLiteral("101")});
    // Both slots see current equal to the cell, so neither asks; even slot 0, whose compare
    // matches the cell, is only checked against compare when the cell has changed.
    arm(rig, 0, QStringLiteral("030"), QStringLiteral("101"), false, true, QStringLiteral("101"));
    arm(rig, 1, QStringLiteral("030"), QStringLiteral("101"), true);
    rig.run();
    QVERIFY(rig.host.questions.isEmpty());
    Machine::Access a(rig.machine);
    // With no change there is no history entry.
    QVERIFY(a->watch.get()[0].history.isEmpty());
}

void TestEndOfInstruction::skippedSlots_data()
{
    // Slot 3 last saw 1 and the cell holds 0101, so the cell has changed; each row removes one
    // reason to ask, or shows which alert wins.
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("compare");
    QTest::addColumn<bool>("onChange");
    QTest::addColumn<int>("questions");
    QTest::newRow("inactive") << false << QStringLiteral("040") << QString() << true << 0;
    QTest::newRow("no address") << true << QString() << QString() << true << 0;
    QTest::newRow("compare is exact text") << true << QStringLiteral("040") << QStringLiteral("101") << false << 0;
    QTest::newRow("change box wins over equal") << true << QStringLiteral("040") << QStringLiteral("0101") << true << 1;
}

void TestEndOfInstruction::skippedSlots()
{
    QFETCH(bool, active);
    QFETCH(QString, address);
    QFETCH(QString, compare);
    QFETCH(bool, onChange);
    QFETCH(int, questions);
    EngineRig rig;
    rig.load(0, {QStringLiteral("99000")});
    rig.load(0x40, {QStringLiteral("0101")});
    // The equal box is set only when a compare text is given; active is then overwritten with the
    // row's value, because arm always activates the slot.
    arm(rig, 3, address, QStringLiteral("1"), onChange, !compare.isEmpty(), compare);
    {
        Machine::Access a(rig.machine);
        a->watch.edit([&](WatchSlots &watch) {
            watch.edit(3, [&](WatchSlot &w) { w.active = active; });
        });
    }
    rig.run();
    QCOMPARE(rig.host.questions.size(), questions);
    if (questions)
        QVERIFY(rig.host.questions[0].text.contains(QStringLiteral("ha cambiado de 1 a 0101")));
}

void TestEndOfInstruction::historyKeepsFiveNewestFirst()
{
    EngineRig rig;
    rig.load(0, {QStringLiteral("99000")});
    rig.load(0x50, {QString()}); // a cell that became blank is a change too
    // Slot 4 pauses neither on change nor on equal, yet it still records the change.
    arm(rig, 4, QStringLiteral("050"), QStringLiteral("6"), false);
    {
        Machine::Access a(rig.machine);
        a->watch.edit([&](WatchSlots &watch) {
            watch.edit(4, [](WatchSlot &w) {
                // History is kept newest first and is already full at five entries.
                w.history = {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
                             QStringLiteral("1")};
            });
        });
    }
    rig.run();
    Machine::Access a(rig.machine);
    // 6, the value before the blank, goes in front and the oldest, 1, drops out.
    QCOMPARE(a->watch.get()[4].history, (QStringList{QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("4"),
                                                  QStringLiteral("3"), QStringLiteral("2")}));
    QCOMPARE(a->watch.get()[4].current, QString());
}

void TestEndOfInstruction::slotsAskInOrderAndAfterACancel()
{
    EngineRig rig;
    rig.load(0, {QStringLiteral("90000"), QStringLiteral("99000")});
    rig.load(0x60, {QStringLiteral("1")});
    // Three slots watch the same cell, and slot 4 writes the address as 60; all three see 0 become
    // 1.
    arm(rig, 1, QStringLiteral("060"), QStringLiteral("0"), true);
    arm(rig, 2, QStringLiteral("060"), QStringLiteral("0"), true);
    arm(rig, 4, QStringLiteral("60"), QStringLiteral("0"), true);
    // The first slot is answered Cancel, and the other two are still asked after it.
    rig.host.answers = {HostAnswer::Cancel, HostAnswer::Yes, HostAnswer::Yes};
    int pauseCommands = 0;
    rig.host.onPauseRun = [&] { ++pauseCommands; pauseIfRunning(rig.machine); };
    rig.run();
    QCOMPARE(rig.host.questions.size(), 3);
    // Questions follow slot order, and each one quotes its slot's address as written.
    QVERIFY(rig.host.questions[2].text.contains(QStringLiteral("dirección 60,")));
    // Only the Cancel sends a pause command, and the run stops after the NOP with one instruction
    // counted.
    QCOMPARE(pauseCommands, 1);
    Machine::Access a(rig.machine);
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 1);
}

void TestEndOfInstruction::cancelAfterAStopLeavesTheRunStopped()
{
    EngineRig rig;
    // Only the HLT runs, so the alert is asked after the run has already stopped.
    rig.load(0, {QStringLiteral("99000")});
    rig.load(0x70, {QStringLiteral("1")});
    arm(rig, 0, QStringLiteral("070"), QStringLiteral("0"), true);
    rig.host.answers = {HostAnswer::Cancel};
    // The pause command finds the run stopped by HLT and leaves it so: never a click that
    // would start it again.
    RunState afterPause = RunState::Running;
    rig.host.onPauseRun = [&] {
        pauseIfRunning(rig.machine);
        afterPause = rig.machine.runState();
    };
    rig.run();
    QCOMPARE(rig.host.questions.size(), 1);
    QCOMPARE(afterPause, RunState::Stopped);
}

void TestEndOfInstruction::speedMeter_data()
{
    // Columns are the speed bar position, animation, the step delay in ms, and the instructions
    // run with the last one the HLT; then come the expected speed text, mean instruction time in
    // ms, unit and unit hint.
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("instructions");
    QTest::addColumn<QString>("vel");
    QTest::addColumn<QString>("mean");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("hint");
    const QString hz = QStringLiteral("Hertz (ciclos por segundo)");
    // With animation each NOP takes five pauses of 10 ms: 50 ms an instruction.
    QTest::newRow("fast, animated") << 10 << true << 10 << 19 << QStringLiteral("20") << QStringLiteral("50")
                                    << QStringLiteral("Hz") << hz;
    // One NOP fewer leaves position 10 with animation short of a publication, so speed and mean
    // stay 0: the 18 sampled instructions publish on the 19th.
    QTest::newRow("fast, not yet") << 10 << true << 10 << 18 << QStringLiteral("0") << QStringLiteral("0")
                                   << QStringLiteral("Hz") << hz;
    // Position 6 publishes on the 9th instruction: 1000 / 50 ms = 20 Hz, shown as 20000 in mHz.
    QTest::newRow("middle") << 6 << true << 10 << 9 << QStringLiteral("20000") << QStringLiteral("50")
                            << QStringLiteral("mHz")
                            << QStringLiteral("miliHertz(mHz), NO MegaHertz(MHz) (un mHz es 1Hz/1000)");
    // Position 2 publishes on the 4th instruction, and the same 20 Hz shows as 20000000 in µHz.
    QTest::newRow("slow, unsigned") << 2 << true << 10 << 4 << QStringLiteral("20000000") << QStringLiteral("50")
                                    << QStringLiteral("\u00B5Hz")
                                    << QStringLiteral("microHertz(\u00B5Hz) (1 \u00B5Hz es 1Hz/1000000)");
    // With no time measured, the mean is 0 and the speed is the sample count times 1000 Hz: 55
    // samples give 55000 Hz. The later rows give 18 × 1000 Hz, then 8 × 1000 Hz as 8000000 mHz and
    // 3 × 1000 Hz as 3000000000 µHz.
    QTest::newRow("fast, no time measured") << 12 << false << 10 << 56 << QStringLiteral("55000") << QStringLiteral("0")
                                            << QStringLiteral("Hz") << hz;
    QTest::newRow("slow, no time measured") << 0 << false << 10 << 4 << QStringLiteral("3000000000")
                                            << QStringLiteral("0") << QStringLiteral("\u00B5Hz")
                                            << QStringLiteral("microHertz(\u00B5Hz) (1 \u00B5Hz es 1Hz/1000000)");
    QTest::newRow("fast, animated, no time measured") << 10 << true << 0 << 19 << QStringLiteral("18000")
                                                      << QStringLiteral("0") << QStringLiteral("Hz") << hz;
    QTest::newRow("middle, no time measured") << 6 << true << 0 << 9 << QStringLiteral("8000000")
                                              << QStringLiteral("0") << QStringLiteral("mHz")
                                              << QStringLiteral("miliHertz(mHz), NO MegaHertz(MHz) (un mHz es 1Hz/1000)");
}

void TestEndOfInstruction::speedMeter()
{
    QFETCH(int, position);
    QFETCH(bool, animation);
    QFETCH(int, delay);
    QFETCH(int, instructions);
    QFETCH(QString, vel);
    QFETCH(QString, mean);
    QFETCH(QString, unit);
    QFETCH(QString, hint);
    EngineRig rig;
    rig.machine.settings.BarraVelocidad = position;
    rig.machine.settings.Animacion = animation;
    // The delay sets the length of each animation pause; 0 removes the measured time in the
    // animated rows.
    StepDelayOf(rig.machine) = delay;
    // instructions - 1 NOPs then a HLT, so the run executes exactly the row's number of
    // instructions.
    rig.load(0, repeat(QStringLiteral("90000"), instructions - 1) << QStringLiteral("99000"));
    rig.run();
    Machine::Access a(rig.machine);
    QCOMPARE(a->statistics.get().vel, vel);
    QCOMPARE(a->statistics.get().promInst, mean);
    QCOMPARE(a->statistics.get().sigla, unit);
    QCOMPARE(a->statistics.get().siglaHint, hint);
}

void TestEndOfInstruction::speedMeterAcrossBandChanges_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<int>("tones");
    QTest::addColumn<int>("changeAt");
    QTest::addColumn<int>("newPosition");
    QTest::addColumn<bool>("newAnimation");
    QTest::addColumn<QString>("newBx");
    QTest::addColumn<QString>("vel");
    QTest::addColumn<QString>("mean");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("hint");
    const QString hz = QStringLiteral("Hertz (ciclos por segundo)");
    const QString mhz = QStringLiteral("miliHertz(mHz), NO MegaHertz(MHz) (un mHz es 1Hz/1000)");
    // Every tone takes 10 ms; a change at 305 ms comes during the 32nd instruction, at 15 ms
    // during the 3rd.
    QTest::newRow("first publication at the 56th") << 12 << false << 55 << -1 << 12 << false << QString()
                                                   << QStringLiteral("100") << QStringLiteral("10")
                                                   << QStringLiteral("Hz") << hz;
    // 54 tones and the HLT make 55 instructions, one short of the 56th that publishes; in the row
    // before it, 55 tones of 10 ms give 550 ms over 55, a mean of 10 and 100 Hz.
    QTest::newRow("none at the 55th") << 12 << false << 54 << -1 << 12 << false << QString() << QStringLiteral("0")
                                      << QStringLiteral("0") << QStringLiteral("Hz") << hz;
    // 12 times counted towards 18 when the bar moves: the 32nd publishes them over 8, its own
    // time left out.
    QTest::newRow("to a band of fewer samples") << 10 << true << 32 << 305 << 6 << true << QString()
                                                << QStringLiteral("66666") << QStringLiteral("15")
                                                << QStringLiteral("mHz") << mhz;
    // 2 times counted towards 3: the sample goes on to 8 and the 9th publishes.
    QTest::newRow("to a band of more samples") << 2 << true << 9 << 15 << 6 << true << QString()
                                               << QStringLiteral("100000") << QStringLiteral("10")
                                               << QStringLiteral("mHz") << mhz;
    // 12 times of 10 ms counted towards 18, then 43 of 20 ms towards 55: the 75th publishes.
    QTest::newRow("between the fast bands") << 10 << true << 75 << 305 << 10 << false << QStringLiteral("10100")
                                            << QStringLiteral("56") << QStringLiteral("17") << QStringLiteral("Hz")
                                            << hz;
}

// The meter keeps its sample across a change of band; only the publication follows the new one.
void TestEndOfInstruction::speedMeterAcrossBandChanges()
{
    QFETCH(int, position);
    QFETCH(bool, animation);
    QFETCH(int, tones);
    QFETCH(int, changeAt);
    QFETCH(int, newPosition);
    QFETCH(bool, newAnimation);
    QFETCH(QString, newBx);
    QFETCH(QString, vel);
    QFETCH(QString, mean);
    QFETCH(QString, unit);
    QFETCH(QString, hint);
    EngineRig rig;
    rig.machine.settings.BarraVelocidad = position;
    rig.machine.settings.Animacion = animation;
    // No pause: the instructions' times are their tones.
    StepDelayOf(rig.machine) = 0;
    // tones copies of the tone instruction, then a HLT; AX and BX are set before the run starts.
    rig.load(0, repeat(QStringLiteral("8113,AX"), tones) << QStringLiteral("99000"));
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::AX, QStringLiteral("1"));
        a->setReg(Machine::BX, QStringLiteral("1010"));
    }
    // host.at runs the hook once the run's clock reaches changeAt ms; rows with -1 change nothing
    // mid-run.
    if (changeAt >= 0)
        rig.host.at(uint64_t(changeAt), [&] {
            rig.machine.settings.BarraVelocidad = newPosition;
            rig.machine.settings.Animacion = newAnimation;
            // An empty newBx leaves BX as it was.
            if (!newBx.isEmpty()) {
                Machine::Access a(rig.machine);
                a->setReg(Machine::BX, newBx);
            }
        });
    rig.run();
    Machine::Access a(rig.machine);
    // Every tone and the HLT are counted, whether or not the band changed.
    QCOMPARE(a->statistics.get().counts[StatInstruccion], tones + 1);
    // Worked numbers: 12 × 10 ms = 120 ms over 8 gives mean 15 and 8 / 0.12 s ≈ 66.666 Hz,
    // truncated to 66666 mHz. 8 × 10 ms over 8 gives 10 and 100000 mHz. 120 + 43 × 20 = 980 ms
    // over 55 gives 17.8 ms and 56.1 Hz, shown truncated as 17 and 56.
    QCOMPARE(a->statistics.get().vel, vel);
    QCOMPARE(a->statistics.get().promInst, mean);
    QCOMPARE(a->statistics.get().sigla, unit);
    QCOMPARE(a->statistics.get().siglaHint, hint);
}

void TestEndOfInstruction::animateMemoryAccessOutsideTheGridStopsTheRun()
{
    EngineRig rig;
    rig.machine.settings.Animacion = true;
    rig.machine.settings.SeguirMem = true;
    StepDelayOf(rig.machine) = 0;
    Machine::Access a(rig.machine);
    // Called outside an instruction the error reaches the caller; in the cycle it becomes the
    // blank-cell stop.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, rig.sim.AnimateMemoryAccess(4096, QStringLiteral("x")));
}

QTEST_GUILESS_MAIN(TestEndOfInstruction)
#include "tst_endofinstruction.moc"
