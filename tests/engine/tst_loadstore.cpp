/*
 * Tests the plain transfers LDA, STA, MOV, XAB and CLA. In animated runs, recordSteps captures
 * each pause of the instruction itself: the panel 2 narration, the colours of MAR, MDR, AX and BX,
 * and the highlighted cell. Unanimated runs check that nothing stays coloured. The table test
 * reads MAR and MDR as the instruction left them, at the next fetch's first pause, and then
 * compares registers and memory; the MOV into BP test scripts both answers to the question it
 * raises.
 */
#include "EngineRig.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>

namespace {
// Sixteen zeros, used as BX for STA.
const QString Zeros16(16, QLatin1Char('0'));

// What the machine showed at one pause.
struct Step {
    // Sleep length of the pause; recordSteps keeps only pauses of its own delay.
    int ms;
    QString narration;
    uint32_t marColour, mdrColour, axColour, bxColour;
    // programCounter() at the pause; during a memory access it points at the cell accessed.
    int pc;
    uint32_t highlight;
};

QList<Step> recordSteps(EngineRig &rig, int delay)
{
    QList<Step> result;
    // The hook captures result and rig by reference, so it is cleared after the run, before result
    // is returned.
    rig.host.onSleep = [&rig, &result, delay](int ms) {
        if (ms != delay)
            return;
        Machine::Access a(rig.machine);
        result.append({ms, a->status(2), a->regColour(Machine::MAR), a->regColour(Machine::MDR),
                       a->regColour(Machine::AX), a->regColour(Machine::BX), rig.machine.programCounter(),
                       rig.machine.highlightColour()});
    };
    rig.run();
    rig.host.onSleep = nullptr;
    // The instruction's own pauses lie between the two fetches of four pauses each.
    return result.mid(4, result.size() - 8);
}
} // namespace

class TestLoadStore : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

    // BP defaults to F80, the value the tests expect to stay when BP is not the destination.
    static void setRegs(EngineRig &rig, const QString &ax, const QString &bx, const QString &bp = QStringLiteral("F80"))
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::AX, ax);
        a->setReg(Machine::BX, bx);
        a->setReg(Machine::BP, bp);
    }

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void ldaAnimated();
    void staAnimated();
    void withoutAnimation_data();
    void withoutAnimation();
    void transfers_data();
    void transfers();
    void movIntoBpQuestion_data();
    void movIntoBpQuestion();
    void movRegisterNarration();
};

void TestLoadStore::ldaAnimated()
{
    EngineRig rig;
    rig.machine.settings.Animacion = true;
    // With SeguirMem on, the run also sets the memory view's scroll row and column, which are
    // checked at the end.
    rig.machine.settings.SeguirMem = true;
    StepDelayOf(rig.machine) = 300;
    rig.load(0, {QStringLiteral("011F"), QStringLiteral("99000")});
    // 011F loads cell 1F, which holds 1010.
    rig.load(0x1F, {QStringLiteral("1010")});
    const QList<Step> s = recordSteps(rig, 300);
    QCOMPARE(s.size(), 4);
    QCOMPARE(s[0].narration, QStringLiteral("Busco en la Pos de Mem 1F lo que voy a cargar en AX."));
    QCOMPARE(s[0].marColour, wincolour::Cyan);
    // The memory-access highlight: no narration of its own, the cell pointed at in the read colour.
    QCOMPARE(s[1].narration, s[0].narration);
    QCOMPARE(s[1].marColour, wincolour::BtnFace);
    QCOMPARE(s[1].pc, 0x1F);
    QCOMPARE(s[1].highlight, wincolour::Cyan);
    QCOMPARE(s[2].narration, QStringLiteral("Llevo al MDR el contenido de la dirección 1F"));
    QCOMPARE(s[2].mdrColour, wincolour::Cyan);
    // By the MDR step the highlight has moved back to cell 1.
    QCOMPARE(s[2].pc, 1);
    QCOMPARE(s[3].narration, QStringLiteral("Cargo en AX el contenido de la dirección 1F"));
    QCOMPARE(s[3].axColour, wincolour::Magenta);
    QCOMPARE(s[3].mdrColour, wincolour::BtnFace);
    Machine::Access a(rig.machine);
    QCOMPARE(a->reg(Machine::AX), QStringLiteral("1010"));
    // After the run AX is back to the group colour.
    QCOMPARE(a->regColour(Machine::AX), wincolour::RegistersGroup);
    QCOMPARE(a->scrollRow(), 0x20);
    QCOMPARE(a->scrollColumn(), 2);
}

void TestLoadStore::staAnimated()
{
    EngineRig rig;
    rig.machine.settings.Animacion = true;
    StepDelayOf(rig.machine) = 300;
    rig.load(0, {QStringLiteral("022A"), QStringLiteral("99000")});
    // AX holds 111, BX sixteen zeros and BP the default F80.
    setRegs(rig, QStringLiteral("111"), Zeros16);
    const QList<Step> s = recordSteps(rig, 300);
    QCOMPARE(s.size(), 4);
    QCOMPARE(s[0].narration, QStringLiteral("Llevo la Pos de Mem 2A a MAR que es donde voy a guardar AX."));
    QCOMPARE(s[0].marColour, wincolour::Cyan);
    QCOMPARE(s[1].narration, QStringLiteral("Leo AX Para ser llevado al MDR antes de ser escrito en Memoria"));
    QCOMPARE(s[1].axColour, wincolour::Cyan);
    QCOMPARE(s[2].narration, QStringLiteral("Llevo a MDR el contenido de AX para luego escribirlo en 2A"));
    QCOMPARE(s[2].mdrColour, wincolour::Cyan);
    QCOMPARE(s[2].axColour, wincolour::RegistersGroup);
    QCOMPARE(s[3].narration, QStringLiteral("Escribo en la Pos 2A el valor: 111"));
    QCOMPARE(s[3].pc, 0x2A);
    QCOMPARE(s[3].highlight, wincolour::Magenta);
    // After HLT's fetch the highlight is back to the read colour.
    QCOMPARE(rig.machine.highlightColour(), wincolour::Cyan);
    Machine::Access a(rig.machine);
    QCOMPARE(a->cell(0x2A), QStringLiteral("111"));
    // Both the stored cell and its display row show the value.
    QCOMPARE(a->row(0x2A).display, QStringLiteral("111"));
}

void TestLoadStore::withoutAnimation_data()
{
    QTest::addColumn<QString>("cell");
    // highlight is the colour the program counter's cell keeps after the run: Magenta after a
    // memory write, Cyan otherwise.
    QTest::addColumn<uint>("highlight");
    QTest::newRow("LDA") << QStringLiteral("0130") << uint(wincolour::Cyan);
    QTest::newRow("STA") << QStringLiteral("0230") << uint(wincolour::Magenta);
    // MOV names the destination first: 1030,AX writes AX to 30, and 10AX,30 reads 30 into AX.
    QTest::newRow("MOV to memory") << QStringLiteral("1030,AX") << uint(wincolour::Magenta);
    QTest::newRow("MOV from memory") << QStringLiteral("10AX,30") << uint(wincolour::Cyan);
    QTest::newRow("XAB") << QStringLiteral("03000") << uint(wincolour::Cyan);
    QTest::newRow("CLA") << QStringLiteral("04000") << uint(wincolour::Cyan);
}

void TestLoadStore::withoutAnimation()
{
    QFETCH(QString, cell);
    QFETCH(uint, highlight);
    EngineRig rig;
    rig.load(0, {cell, QStringLiteral("99000")});
    {
        Machine::Access a(rig.machine);
        a->setStatus(2, QStringLiteral("antes"));
    }
    rig.run();
    // Without animation the only sleep is 1500 ms.
    QCOMPARE(rig.host.sleeps, QList<int>{1500});
    // The HLT's texts replace panel 2, so look at the colours: nothing was coloured.
    Machine::Access a(rig.machine);
    for (auto r : {Machine::MAR, Machine::MDR, Machine::PC, Machine::IR})
        QCOMPARE(a->regColour(r), wincolour::BtnFace);
    for (auto r : {Machine::AX, Machine::BX})
        QCOMPARE(a->regColour(r), wincolour::RegistersGroup);
    // After a write without animation the program counter's cell keeps the write colour.
    QCOMPARE(rig.machine.highlightColour(), uint32_t(highlight));
}

void TestLoadStore::transfers_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("ax");
    QTest::addColumn<QString>("bx");
    QTest::addColumn<QString>("bp");
    QTest::addColumn<QString>("mar");
    QTest::addColumn<QString>("mdr");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("memory");
    // Memory: 000 the instruction, 001 HLT, 01F "1010", 030 "11", F00 "101"; AX "1111", BX "10".
    QTest::newRow("LDA") << "011F" << "1010" << "10" << "F80" << "1F" << "1010" << 0x1F << "1010";
    QTest::newRow("LDA blank cell") << "0150" << "" << "10" << "F80" << "50" << "" << 0x50 << "";
    // With no operand the address is empty and cell 0, the instruction itself, is read, so AX
    // becomes 01.
    QTest::newRow("LDA no operand") << "01" << "01" << "10" << "F80" << "" << "01" << 0 << "01";
    // Operand 00 also reads the instruction's own cell.
    QTest::newRow("LDA of an instruction") << "0100" << "0100" << "10" << "F80" << "00" << "0100" << 0 << "0100";
    QTest::newRow("STA") << "0240" << "1111" << "10" << "F80" << "40" << "1111" << 0x40 << "1111";
    // STA with no operand overwrites cell 0 with AX.
    QTest::newRow("STA no operand") << "02" << "1111" << "10" << "F80" << "" << "1111" << 0 << "1111";
    // XAB swaps AX and BX and leaves MAR and MDR as the fetch set them: on 000 and its
    // instruction.
    QTest::newRow("XAB") << "03000" << "10" << "1111" << "F80" << "000" << "03000" << 0 << "03000";
    QTest::newRow("CLA") << "04000" << "0" << "10" << "F80" << "000" << "04000" << 0 << "04000";
    QTest::newRow("MOV reg to reg") << "10AX,BX" << "10" << "10" << "F80" << "000" << "10AX,BX" << 0 << "10AX,BX";
    QTest::newRow("MOV reg to mem") << "101F,AX" << "1111" << "10" << "F80" << "1F" << "1111" << 0x1F << "1111";
    QTest::newRow("MOV mem to reg") << "10CX,1F" << "1111" << "10" << "F80" << "1F" << "1010" << 0x1F << "1010";
    // Memory to memory: cell 30's 11 is copied to 40 through MDR.
    QTest::newRow("MOV mem to mem") << "1040,30" << "1111" << "10" << "F80" << "40" << "11" << 0x40 << "11";
    // MOV BP,BX sets BP to 10; movIntoBpQuestion shows a value that BP refuses.
    QTest::newRow("MOV to BP") << "10BP,BX" << "1111" << "10" << "10" << "000" << "10BP,BX" << 0 << "10BP,BX";
    QTest::newRow("MOV cell into BP") << "10BP,F00" << "1111" << "10" << "101" << "F00" << "101" << 0xF00 << "101";
    QTest::newRow("MOV into SP") << "10SP,AX" << "1111" << "10" << "F80" << "000" << "10SP,AX" << 0 << "10SP,AX";
    // An empty source reads cell 0 like an empty LDA operand, so AX gets the instruction text.
    QTest::newRow("MOV empty source") << "10AX," << "10AX," << "10" << "F80" << "" << "10AX," << 0 << "10AX,";
    // SP as a source leaves AX as it was.
    QTest::newRow("MOV source SP") << "10AX,SP" << "1111" << "10" << "F80" << "000" << "10AX,SP" << 0 << "10AX,SP";
    // Only the first comma splits, so the source B,X is taken whole and AX is unchanged.
    QTest::newRow("MOV split at first comma") << "10AX,B,X" << "1111" << "10" << "F80" << "000" << "10AX,B,X" << 0
                                              << "10AX,B,X";
}

void TestLoadStore::transfers()
{
    QFETCH(QString, cell);
    QFETCH(QString, ax);
    QFETCH(QString, bx);
    QFETCH(QString, bp);
    QFETCH(QString, mar);
    QFETCH(QString, mdr);
    QFETCH(int, address);
    QFETCH(QString, memory);
    EngineRig rig;
    rig.load(0, {cell, QStringLiteral("99000")});
    rig.load(0x1F, {QStringLiteral("1010")});
    rig.load(0x30, {QStringLiteral("11")});
    rig.load(0xF00, {QStringLiteral("101")});
    // Registers are set after loading: AX 1111, BX 10 and BP F80.
    setRegs(rig, QStringLiteral("1111"), QStringLiteral("10"));
    // MAR and MDR as the instruction left them are seen at the first pause of the next fetch,
    // before that fetch writes MAR.
    rig.machine.settings.Animacion = true;
    // The 5 ms step delay marks the pauses to record.
    StepDelayOf(rig.machine) = 5;
    QStringList mars, mdrs;
    rig.host.onSleep = [&](int ms) {
        if (ms != 5)
            return;
        Machine::Access a(rig.machine);
        mars << a->reg(Machine::MAR);
        mdrs << a->reg(Machine::MDR);
    };
    rig.run();
    // At least two fetches must be recorded, the instruction's and HLT's, four pauses each.
    QVERIFY(mars.size() >= 8);
    // HLT's fetch gives the last four pauses, so index size - 4 is its first, taken before it
    // writes MAR.
    QCOMPARE(mars[mars.size() - 4], mar);
    QCOMPARE(mdrs[mdrs.size() - 4], mdr);
    Machine::Access a(rig.machine);
    QCOMPARE(a->reg(Machine::AX), ax);
    QCOMPARE(a->reg(Machine::BX), bx);
    QCOMPARE(a->reg(Machine::BP), bp);
    // The touched address is checked both in memory and in its display row.
    QCOMPARE(a->cell(address), memory);
    QCOMPARE(a->row(address).display, memory);
}

void TestLoadStore::movIntoBpQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("yes goes on") << int(HostAnswer::Yes) << false;
    QTest::newRow("no stops") << int(HostAnswer::No) << true;
}

void TestLoadStore::movIntoBpQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, stopped);
    EngineRig rig;
    rig.load(0, {QStringLiteral("10BP,AX"), QStringLiteral("99000")});
    // AX's 1010 is the value moved into BP, which starts at F80.
    setRegs(rig, QStringLiteral("1010"), QStringLiteral("0"), QStringLiteral("F80"));
    {
        Machine::Access a(rig.machine);
        // SP starts at F7F, so its reset to - on a stop shows.
        a->setReg(Machine::SP, QStringLiteral("F7F"));
    }
    rig.host.answers = {HostAnswer(answer)};
    bool runFlagWhileAsked = true;
    // Records the run flag while the question is up; the run must be held then.
    rig.host.onAsk = [&](const HostQuestion &) { runFlagWhileAsked = runFlagOf(rig.machine); };
    rig.run();
    QCOMPARE(rig.host.questions.size(), 1);
    QVERIFY(!runFlagWhileAsked);
    const HostQuestion q = rig.host.questions[0];
    QCOMPARE(q.text, QStringLiteral("El Simulador acaba de encontrar un Valor\ninválido para el destino especificado en\n"
                                    "la Instruccion MOV.\nEn este caso el destino es \"BP\" que solo acepta\n"
                                    "direcciones en hexa. No otros valores.\n\nDesea ignorar esta instruccion y seguir ejecutandolo??"));
    QCOMPARE(q.title, QStringLiteral("Valor inválido para el destino especificado en la Instruccion MOV"));
    QCOMPARE(q.icon, HostIcon::Question);
    QCOMPARE(q.buttons, HostButtons::YesNo);
    Machine::Access a(rig.machine);
    // BP is not changed, whichever answer is given.
    QCOMPARE(a->reg(Machine::BP), QStringLiteral("F80"));
    // No stops the run: the message is shown in red, the program counter is back on cell 0 while
    // the PC register shows 001, SP is reset and the run button is ready.
    if (stopped) {
        QCOMPARE(a->message(), QStringLiteral("BP solo acepta direcciones en Hexa, no otros valores, revise la inst MOV"));
        QCOMPARE(a->messageColour(), wincolour::Red);
        QCOMPARE(a->status(0), QStringLiteral("Error...."));
        QCOMPARE(a->status(2), QStringLiteral("Se ha intentado copiar un Valor no Válido a BP. Error en su programa."));
        QCOMPARE(rig.machine.programCounter(), 0);
        QCOMPARE(a->reg(Machine::PC), QStringLiteral("001"));
        QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
        QVERIFY(a->runControls.get().runEnabled);
        QCOMPARE(a->runControls.get().runCaption, QStringLiteral("&Ejecutar"));
    } else {
        // Yes goes on past the MOV, and the program ends normally.
        QCOMPARE(a->status(2), QStringLiteral("El Programa ha Terminado."));
    }
}

void TestLoadStore::movRegisterNarration()
{
    EngineRig rig;
    rig.machine.settings.Animacion = true;
    StepDelayOf(rig.machine) = 300;
    rig.load(0, {QStringLiteral("10AX,BX"), QStringLiteral("99000")});
    setRegs(rig, QStringLiteral("1"), QStringLiteral("110"));
    const QList<Step> s = recordSteps(rig, 300);
    // A register-to-register MOV has only two pauses: reading the source, then writing the
    // destination.
    QCOMPARE(s.size(), 2);
    QCOMPARE(s[0].narration, QStringLiteral("Leo BX para copiarlo a AX"));
    QCOMPARE(s[0].bxColour, wincolour::Cyan);
    QCOMPARE(s[1].narration, QStringLiteral("Escribo 110 en AX"));
    QCOMPARE(s[1].axColour, wincolour::Magenta);
    QCOMPARE(s[1].bxColour, wincolour::RegistersGroup);
}

QTEST_GUILESS_MAIN(TestLoadStore)
#include "tst_loadstore.moc"
