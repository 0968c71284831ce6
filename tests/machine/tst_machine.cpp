/*
 * Checks the Machine state holder: its starting registers and status texts, how filled memory
 * cells are counted over a span, and how writes made under Machine::Access are merged into one
 * changed or memoryChanged signal per batch. ChangeMarks is driven on its own by a small script,
 * showing how row spans and dirty bits build up until take hands them over and how often it asks
 * for a delivery. A writer on a second thread must still have its signals arrive on the receiving
 * object's thread. Each signal test first waits for the report sent at construction and then
 * clears its spy.
 */
#include "machine/ChangeMarks.h"
#include "support/RunFieldsForTesting.h"
#include "machine/Machine.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <thread>

// Each slot builds its own Machine, so nothing carries over from one slot to the next.
class TestMachine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialState();
    void usedCells_data();
    void usedCells();
    void writesAreCoalesced();
    void memorySpanCoversEveryWrittenRow();
    void rowMarksReachADelivery_data();
    void rowMarksReachADelivery();
    void smallModelsMarkTheirOwnBit_data();
    void smallModelsMarkTheirOwnBit();
    void writesFromAnotherThreadArriveOnOwnThread();
    void resetEmptiesMemory();
};

void TestMachine::initialState()
{
    // MDR and AX start as 16 zero characters, PC and MAR as three, IR as five and BP as F80. SP
    // starts as "-" rather than as an address.
    Machine m;
    Machine::Access a(m);
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("000"));
    QCOMPARE(a->reg(Machine::MAR), QStringLiteral("000"));
    QCOMPARE(a->reg(Machine::MDR), QString(16, QLatin1Char('0')));
    QCOMPARE(a->reg(Machine::IR), QStringLiteral("00000"));
    QCOMPARE(a->reg(Machine::AX), QString(16, QLatin1Char('0')));
    QCOMPARE(a->reg(Machine::BP), QStringLiteral("F80"));
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
    for (auto f : {Machine::Z, Machine::N, Machine::C, Machine::O})
        QCOMPARE(a->reg(f), QStringLiteral("0"));
    QCOMPARE(a->status(0), QStringLiteral("Simulación Detenida."));
    QCOMPARE(a->status(1), QStringLiteral("-"));
    QCOMPARE(a->status(2), QStringLiteral("No Hay ningún Programa en Memoria"));
    QCOMPARE(a->usedCells(0, Machine::MemorySize - 1), 0);
    QCOMPARE(runFlagOf(m), false);
    QCOMPARE(StepDelayOf(m).load(), 1500);
    QCOMPARE(m.decimalSeparator(), QString());
}

void TestMachine::usedCells_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("expected");
    // Cells 0, 1, 63, 64, 2000, 3967 (below BP's F80), 3968, 4095 are filled.
    QTest::newRow("all") << 0 << 4095 << 8;
    QTest::newRow("first only") << 0 << 0 << 1;
    QTest::newRow("word boundary") << 63 << 64 << 2;
    QTest::newRow("empty span") << 2 << 62 << 0;
    QTest::newRow("program area") << 0 << 3967 << 6;
    QTest::newRow("stack area") << 3968 << 4095 << 2;
    QTest::newRow("last only") << 4095 << 4095 << 1;
    // When the first bound is past the last, the count is 0 rather than an error.
    QTest::newRow("reversed") << 10 << 5 << 0;
    // Bounds outside memory are cut to 0..4095, so -5..5000 still counts all 8 filled cells.
    QTest::newRow("clipped") << -5 << 5000 << 8;
}

void TestMachine::usedCells()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, expected);
    Machine m;
    Machine::Access a(m);
    for (int addr : {0, 1, 63, 64, 2000, 3967, 3968, 4095})
        a->setCell(addr, QStringLiteral("1"));
    a->setCell(5, QStringLiteral("1"));
    // An empty text must remove a cell from the count. Cell 5 was written and then emptied, so
    // only the eight addresses above count.
    a->setCellAndDisplay(5, QString()); // emptied again: no longer counted
    QCOMPARE(a->usedCells(first, last), expected);
}

void TestMachine::writesAreCoalesced()
{
    Machine m;
    QSignalSpy spy(&m, &Machine::changed);
    // QTRY keeps the event loop running until that first report arrives. It is then cleared so
    // that only the writes below are counted.
    QTRY_VERIFY(spy.count() >= 1); // the reset at construction
    spy.clear();
    {
        Machine::Access a(m);
        for (int i = 0; i < 10000; ++i)
            a->setReg(Machine::AX, QString::number(i, 2));
        a->setStatus(2, QStringLiteral("x"));
    }
    // 10000 register writes and one status write under a single Access must give exactly one
    // signal. Its bits must combine registers and status with no memory bit, and the 50 ms wait
    // shows that no late second signal follows.
    QTRY_COMPARE(spy.count(), 1);
    const uint32_t what = spy.at(0).at(0).value<uint32_t>();
    QVERIFY(what & Machine::DirtyRegisters);
    QVERIFY(what & Machine::DirtyStatus);
    QVERIFY(!(what & Machine::DirtyMemory));
    QTest::qWait(50);
    QCOMPARE(spy.count(), 1);
}

void TestMachine::memorySpanCoversEveryWrittenRow()
{
    Machine m;
    QSignalSpy spy(&m, &Machine::memoryChanged);
    QTRY_VERIFY(spy.count() >= 1);
    spy.clear();
    {
        Machine::Access a(m);
        a->setCell(700, QStringLiteral("1"));
        a->setDisplay(12, QStringLiteral(" HLT"));
        a->setCellAndDisplay(300, QStringLiteral("0"));
    }
    // Writes at rows 700, 12 and 300, made through cell, display or both, arrive as one
    // memoryChanged. Its span runs from the lowest row written to the highest: 12..700.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 12);
    QCOMPARE(spy.at(0).at(1).toInt(), 700);
}

void TestMachine::rowMarksReachADelivery_data()
{
    // A script of steps on the marks: "g7" adds row 7 to the span (a row's first step), "m1"
    // marks bits 1 (the rows' bit is its second step), "t" is a delivery. Each delivery shows as
    // its bits, and its rows when it has any.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("deliveries");
    QTest::addColumn<int>("requests");
    // In "g7 m1 t", row 7 joins the span, bit 1 is marked and take returns what=1 with rows 7..7,
    // after one request.
    QTest::newRow("a row's two steps") << "g7 m1 t" << QStringList{"1 7..7"} << 1;
    // Another mark asked for a delivery, which comes between the row's two steps.
    QTest::newRow("a delivery between the two steps")
        << "m4 g7 t m1 t" << QStringList{"4", "1 7..7"} << 2;
    QTest::newRow("the span widens both ways") << "g9 g3 m1 g5 m1 t" << QStringList{"1 3..9"} << 1;
    // take empties the span, so the second delivery carries bit 1 but no rows.
    QTest::newRow("a span is delivered once") << "g5 m1 t m1 t" << QStringList{"1 5..5", "1"} << 2;
    // Marks made before a take share one request and combine into 2|4 = 6. An empty take returns 0
    // and asks for nothing, and m4 after it asks again, for 2 requests in all.
    QTest::newRow("one request for a batch") << "m2 m4 m2 t t m4 t" << QStringList{"6", "0", "4"} << 2;
}

void TestMachine::rowMarksReachADelivery()
{
    QFETCH(QString, script);
    QFETCH(QStringList, deliveries);
    QFETCH(int, requests);
    int asked = 0;
    ChangeMarks marks([&asked] { ++asked; });
    QStringList seen;
    for (const QString &step : script.split(QLatin1Char(' '))) {
        const int n = step.mid(1).toInt();
        if (step.startsWith(QLatin1Char('g'))) {
            marks.growSpan(n);
        } else if (step.startsWith(QLatin1Char('m'))) {
            marks.mark(uint32_t(n));
        } else {
            const ChangeMarks::Taken t = marks.take();
            QString text = QString::number(t.what);
            // A Taken with no rows has first > last, so row numbers are added only when the span
            // is non-empty.
            if (t.first <= t.last)
                text += QStringLiteral(" %1..%2").arg(t.first).arg(t.last);
            seen << text;
        }
    }
    QCOMPARE(seen, deliveries);
    QCOMPARE(asked, requests);
}

void TestMachine::smallModelsMarkTheirOwnBit_data()
{
    QTest::addColumn<std::function<void(Machine &)>>("edit");
    QTest::addColumn<uint32_t>("bit");
    QTest::newRow("run controls") << std::function<void(Machine &)>([](Machine &m) {
        RunControlsOf(m).edit([](RunControls &r) { r.runEnabled = false; });
    }) << uint32_t(Machine::DirtyRunControls);
    QTest::newRow("statistics") << std::function<void(Machine &)>([](Machine &m) {
        m.statistics.edit([](Statistics &s) { ++s.counts[StatPush]; });
    }) << uint32_t(Machine::DirtyStatistics);
    QTest::newRow("watch slots") << std::function<void(Machine &)>([](Machine &m) {
        m.watch.edit([](WatchSlots &w) { w.edit(2, [](WatchSlot &s) { s.address = QStringLiteral("A"); }); });
    }) << uint32_t(Machine::DirtyWatch);
    QTest::newRow("editor usage") << std::function<void(Machine &)>([](Machine &m) {
        m.editorUsage.edit([](EditorUsage &u) { u.text = QStringLiteral("Uso de Memoria: 1%"); });
    }) << uint32_t(Machine::DirtyEditorUsage);
    QTest::newRow("devices") << std::function<void(Machine &)>([](Machine &m) {
        m.devices.edit([](Devices &d) { return d.appendLine(QStringLiteral("x"), wincolour::Lime); });
    }) << uint32_t(Machine::DirtyDevices);
}

void TestMachine::smallModelsMarkTheirOwnBit()
{
    QFETCH(std::function<void(Machine &)>, edit);
    QFETCH(uint32_t, bit);
    Machine m;
    QSignalSpy spy(&m, &Machine::changed);
    QTRY_VERIFY(spy.count() >= 1); // the reset at construction
    spy.clear();
    {
        Machine::Access a(m);
        // The edit runs while an Access is held. The one signal that follows must carry exactly
        // that model's bit and no other.
        edit(m);
    }
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<uint32_t>(), bit);
}

void TestMachine::writesFromAnotherThreadArriveOnOwnThread()
{
    Machine m;
    QThread *const own = QThread::currentThread();
    QThread *deliveredOn = nullptr;
    uint32_t seen = 0;
    connect(&m, &Machine::changed, this, [&](uint32_t what) {
        deliveredOn = QThread::currentThread();
        seen |= what;
    });
    // The writer takes a fresh Access on each of 100000 passes, writing every cell about 24 times
    // and moving the program counter through every address.
    std::thread writer([&m] {
        for (int i = 0; i < 100000; ++i) {
            Machine::Access a(m);
            a->setCellAndDisplay(i % Machine::MemorySize, QStringLiteral("1"));
            RunFieldsForTesting::setProgramCounter(m, i % Machine::MemorySize);
        }
    });
    writer.join();
    // The thread is joined before QTRY runs the event loop, and the DirtyHighlight bit is awaited
    // before any other check.
    QTRY_VERIFY(seen & Machine::DirtyHighlight);
    // The lambda is connected with this as its context, so the check requires every delivery to
    // come on this thread and never on the writer's.
    QCOMPARE(deliveredOn, own);
    QVERIFY(seen & Machine::DirtyMemory);
    Machine::Access a(m);
    // Every address from 0 to 4095 was written with "1" at least once, so all 4096 cells count as
    // used.
    QCOMPARE(a->usedCells(0, Machine::MemorySize - 1), Machine::MemorySize);
}

void TestMachine::resetEmptiesMemory()
{
    Machine m;
    Machine::Access a(m);
    a->setCell(10, QStringLiteral("99000"));
    a->setTextOperand(10, QStringLiteral("hola"));
    a->setReg(Machine::SP, QStringLiteral("F7F"));
    // resetAll must clear cells and text operands and set SP back to "-", leaving no used cell.
    a->resetAll();
    QVERIFY(a->row(10).cell.isEmpty());
    QVERIFY(a->row(10).textOperand.isEmpty());
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
    QCOMPARE(a->usedCells(0, Machine::MemorySize - 1), 0);
}

QTEST_GUILESS_MAIN(TestMachine)
#include "tst_machine.moc"
