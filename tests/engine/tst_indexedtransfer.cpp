/*
 * Checks the indexed and paired memory transfers LDB, STB, LDF and STF, each run from cell 000
 * through the shared instruction probe. Table rows give the instruction cell, the registers and
 * memory set before the run and what must hold after it. For LDB and STB the address is the
 * operand plus the binary value of BX, clamped to 000 and FFF. endOfMemoryQuestion scripts the
 * host's answer to the question raised when that sum passes FFF and checks the pause it may cause;
 * storedPairLoadsBack runs a whole program, and the animated rows list the narration and colours
 * expected at each pause.
 */
#include "InstructionProbe.h"
#include "support/RunFieldsForTesting.h"

#include <QTest>

namespace {
// Expected question text for an LDB whose address plus BX passes the end of memory;
// endOfMemoryQuestion picks it for cells starting with "50" and StbText for the others.
const QString LdbText = QStringLiteral("El Valor de BX usado para sumarle a la Dir de mem de LDB\nHa superado el final de la "
                                       "memoria.\n\nDesea Pausar la Simulación??");
const QString StbText = QStringLiteral("El Valor de BX usado para sumarle a la Dir de mem de STB\nHa superado el final de la "
                                       "memoria.\n\nDesea Pausar la Simulación??");
} // namespace

class TestIndexedTransfer : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> registry_;

private Q_SLOTS:
    void initTestCase() { registry_ = useTemporaryRegistry(); }

    void results_data();
    void results();
    void endOfMemoryQuestion_data();
    void endOfMemoryQuestion();
    void storedPairLoadsBack();
    void animated_data();
    void animated();
};

void TestIndexedTransfer::results_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // Operand 100 plus BX 101, which is 5, gives 105, so AX and MDR take that cell's 1010 and cell
    // 100's own 1 is not loaded.
    QTest::newRow("LDB adds BX") << "50100" << QStringList{"BX=101", "105=1010", "100=1"}
                                 << QStringList{"AX=1010", "MAR=105", "MDR=1010", "BX=101"};
    // An empty BX adds nothing, so MAR stays on the operand 100.
    QTest::newRow("LDB with an empty BX") << "50100" << QStringList{"BX=", "100=11"} << QStringList{"AX=11", "MAR=100"};
    // FF0 is 4080, and BX 10000 is 16; the sum 4096 is 1000 in hex, one past the end, so the
    // address is clamped to FFF.
    QTest::newRow("LDB past the end loads FFF")
        << "50FF0" << QStringList{"BX=10000", "FFF=1"} << QStringList{"AX=1", "MAR=FFF", "MDR=1"};
    // FF0 plus 1111, which is 15, is exactly FFF; endOfMemoryQuestion shows this edge raises no
    // question.
    QTest::newRow("LDB at exactly FFF") << "50FF0" << QStringList{"BX=1111", "FFF=1"} << QStringList{"AX=1", "MAR=FFF"};
    // 010 is 16, and 16 minus BX 10001, which is 17, falls below zero; the address is clamped to
    // 000, the cell holding the instruction itself, so AX loads 50010.
    QTest::newRow("LDB with a negative BX loads 000")
        << "50010" << QStringList{"BX=-10001"} << QStringList{"AX=50010", "MAR=000"};
    // Cell 5030 carries the two-digit operand 30; plus BX 1 it reaches 031, which is blank, so AX
    // becomes empty.
    QTest::newRow("LDB of a blank cell") << "5030" << QStringList{"AX=1", "BX=1"} << QStringList{"AX=", "MAR=031"};
    // 030 plus BX 10, which is 2, stores AX at 032 and leaves 030 blank.
    QTest::newRow("STB adds BX") << "51030" << QStringList{"AX=111", "BX=10"}
                                 << QStringList{"032=111", "MAR=032", "MDR=111", "030=", "AX=111"};
    // The clamped store lands at FFF and the operand cell FF0 stays blank.
    QTest::newRow("STB past the end stores at FFF")
        << "51FF0" << QStringList{"AX=111", "BX=10000"} << QStringList{"FFF=111", "MAR=FFF", "FF0="};
    // STF writes BX to the operand cell and AX to the next one, so MDR ends holding AX while both
    // registers keep their values.
    QTest::newRow("STF") << "56200" << QStringList{"BX=1", "AX=10"}
                         << QStringList{"200=1", "201=10", "MAR=200", "MDR=10", "BX=1", "AX=10"};
    // LDF reads the pair the same way round: BX from the operand cell, AX from the next, with MDR
    // ending on the second value.
    QTest::newRow("LDF") << "55200" << QStringList{"200=1111", "201=0"}
                         << QStringList{"BX=1111", "AX=0", "MAR=200", "MDR=0"};
    // The cell after FFF lies outside memory and reads as empty, so AX and MDR are cleared.
    QTest::newRow("LDF at FFF reads an empty next cell")
        << "55FFF" << QStringList{"FFF=1", "AX=1"} << QStringList{"BX=1", "AX=", "MAR=FFF", "MDR="};
    // BX lands at FFF and the AX half does not wrap round: cell 000 still holds the instruction.
    QTest::newRow("STF at FFF writes no next cell")
        << "56FFF" << QStringList{"BX=1", "AX=10"} << QStringList{"FFF=1", "000=56FFF", "MAR=FFF", "MDR=10"};
    // With operand -1 the BX half has no cell to go to, while the AX half goes to the next
    // address, 000, and replaces the instruction.
    QTest::newRow("STF writes no cell before the memory")
        << "56-1" << QStringList{"BX=1", "AX=10"} << QStringList{"000=10", "MAR=-1", "MDR=10"};
}

void TestIndexedTransfer::results()
{
    probe::resultRow();
}

void TestIndexedTransfer::endOfMemoryQuestion_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("bx");
    // ignore sets IgnorarErrores, answer is the host's single scripted reply, and clicked says
    // whether the pause command must show in the host log.
    QTest::addColumn<bool>("ignore");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title"); // empty: no question
    QTest::addColumn<bool>("clicked");

    const int yes = int(HostAnswer::Yes), no = int(HostAnswer::No);
    QTest::newRow("LDB, Yes pauses") << "50FF0" << "10000" << false << yes << "LDB: Error" << true;
    QTest::newRow("LDB, No goes on") << "50FF0" << "10000" << false << no << "LDB: Error" << false;
    QTest::newRow("LDB, errors ignored") << "50FF0" << "10000" << true << yes << "" << false;
    // A negative BX, here far below zero, still asks the LDB question even though the address ends
    // at 000.
    QTest::newRow("LDB, negative BX") << "50FF0" << "-1111111111111" << false << no << "LDB: Error" << false;
    // FF0 plus 1111 reaches FFF without passing it, so no question is asked.
    QTest::newRow("LDB at FFF asks nothing") << "50FF0" << "1111" << false << yes << "" << false;
    QTest::newRow("STB, Yes pauses") << "51FF0" << "10000" << false << yes << "STB: Error" << true;
    QTest::newRow("STB, No goes on") << "51FF0" << "10000" << false << no << "STB: Error" << false;
    QTest::newRow("STB, errors ignored") << "51FF0" << "10000" << true << no << "" << false;
}

void TestIndexedTransfer::endOfMemoryQuestion()
{
    QFETCH(QString, cell);
    QFETCH(QString, bx);
    QFETCH(bool, ignore);
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(bool, clicked);
    InstructionProbe p;
    // The probe runs with the row's error setting and its one scripted answer.
    p.rig.machine.settings.IgnorarErrores = ignore;
    p.rig.host.answers = {HostAnswer(answer)};
    // The pause command pauses a running program.
    p.rig.host.onPauseRun = [&] { pauseIfRunning(p.rig.machine); };
    // The instruction sits at 000 and FFF holds 1, so after a load AX shows which end the address
    // was clamped to.
    p.set({"AX=11", "BX=" + bx, "FFF=1", "000=" + cell});
    {
        // Panel 0 starts at the running text, so the check after the run can tell a pause, which
        // writes Error ...., from a run that went on.
        Machine::Access a(p.rig.machine);
        a->setStatus(0, QStringLiteral("Simulando . . ."));
    }
    p.run(cell);
    QVERIFY(p.seen);
    // Only rows with a title expect a question, and then exactly one.
    QCOMPARE(p.questions.size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        const HostQuestion &q = p.questions[0];
        QCOMPARE(q.title, title);
        QCOMPARE(q.text, cell.startsWith(QLatin1String("50")) ? LdbText : StbText);
        QCOMPARE(q.icon, HostIcon::Question);
        QCOMPARE(q.buttons, HostButtons::YesNo);
        // The question holds the running program until it is answered.
        QCOMPARE(p.statesWhenAsked[0], RunState::Asking);
    }
    // The pause command in the log, a stopped run and the error text in panel 0 appear together,
    // only where the question was answered Yes.
    QCOMPARE(p.rig.host.log.contains(QStringLiteral("pause")), clicked);
    QCOMPARE(p.after.running, !clicked);
    QCOMPARE(p.after.status0, clicked ? QStringLiteral("Error ....") : QStringLiteral("Simulando . . ."));
    // The instruction completes at the address it could reach.
    const bool load = cell.startsWith(QLatin1String("50"));
    // A negative BX ends at 000; every other row here ends at FFF.
    const QString address = bx.startsWith(QLatin1Char('-')) ? QStringLiteral("000") : QStringLiteral("FFF");
    QCOMPARE(p.after.reg(Machine::MAR), address);
    // A load reads 1 from FFF or the instruction text from 000; a store leaves AX's 11 at FFF.
    if (load)
        QCOMPARE(p.after.reg(Machine::AX), address == QLatin1String("FFF") ? QStringLiteral("1") : cell);
    else
        QCOMPARE(p.after.memory[0xFFF].cell, QStringLiteral("11"));
}

void TestIndexedTransfer::storedPairLoadsBack()
{
    EngineRig rig;
    // STF 200, CLA, XAB, CLA, LDF 200, HLT
    rig.load(0, {"56200", "04000", "03000", "04000", "55200", "99000"});
    {
        Machine::Access a(rig.machine);
        a->setReg(Machine::BX, QStringLiteral("0100000000100000"));
        a->setReg(Machine::AX, QStringLiteral("1"));
    }
    // STF saves BX and AX at 200 and 201; CLA, XAB and CLA then leave both registers zero, so only
    // LDF can restore the sixteen-digit BX and the AX of 1.
    rig.run();
    QCOMPARE(rig.reg(Machine::BX), QStringLiteral("0100000000100000"));
    QCOMPARE(rig.reg(Machine::AX), QStringLiteral("1"));
    // MAR ends on 005, the address of the HLT fetched last.
    QCOMPARE(rig.reg(Machine::MAR), QStringLiteral("005"));
}

void TestIndexedTransfer::animated_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("before");
    // Each pause entry is the narration followed by "|"-separated register and highlight fields.
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("LDB")
        << "50100" << QStringList{"BX=101", "105=1010"}
        << QStringList{"LDB: 100 a esta dirección le sumo el valor de BX: 5 posiciones.|BX=c",
                       "LDB: 100 a esta dirección le sumo el valor de BX: 5 posiciones.|BX=g|pc=105|hl=c",
                       "Llevo al MDR el contenido de la dirección 105|MDR=c|pc=1",
                       "Cargo en AX el contenido de la dirección 105|MDR=f|AX=m"}
        << QStringList{"AX=g", "BX=g", "MDR=f", "hl=c"};
    QTest::newRow("STB")
        << "51030" << QStringList{"AX=111", "BX=10"}
        << QStringList{"STB: 030 a esta dirección le sumo el valor de BX: 2 posiciones.|BX=c",
                       "Llevo la Pos de Mem 032 a MAR que es donde voy a guardar AX.|BX=g|MAR=c",
                       "Leo AX Para ser llevado al MDR antes de ser escrito en Memoria|MAR=f|AX=c",
                       "Llevo a MDR el contenido de AX para luego escribirlo en 030|AX=g|MDR=c",
                       "Escribo en la Pos 032 el valor: 111|MDR=f|pc=32|hl=m"}
        << QStringList{"hl=c", "pc=1"};
    // Two LDF pauses have an empty narration: the ones that move the highlight to 200 and to 201.
    QTest::newRow("LDF")
        << "55200" << QStringList{"200=1", "201=10"}
        << QStringList{"Busco en la Pos de Mem 200 y sgte, el nro de 32bits que voy a cargar en BX y AX.|MAR=c",
                       "|MAR=f|pc=200|hl=c",
                       "Llevo al MDR el contenido de la dirección 200|MDR=c",
                       "Cargo en BX los digitos mas significativos: el contenido de la dirección 200|MDR=f|BX=m",
                       "|BX=g|pc=201",
                       "Llevo al MDR el contenido de la sgte pos|MDR=c",
                       "Cargo en AX los digitos menos significativos: el contenido de la dirección sgte|MDR=f|AX=m"}
        << QStringList{"AX=g", "BX=g"};
    QTest::newRow("STF")
        << "56200" << QStringList{"BX=1", "AX=10"}
        << QStringList{"Llevo la dir de Mem 200 a MAR que es donde se guardara BX y AX|MAR=c",
                       "Leo BX (Bits mas significativos) Para ser llevado al MDR antes de ser escrito en Memoria|MAR=f|BX=c",
                       "Llevo a MDR el contenido de BX para luego escribirlo en 200|BX=g|MDR=c",
                       "Escribo en la Pos 200 el valor: 1|MDR=f|pc=200|hl=m",
                       "Escribo en la Pos 200 el valor: 1|pc=1|hl=c",
                       "Leo AX Para ser llevado al MDR antes de ser escrito en Memoria|AX=c",
                       "Llevo a MDR el contenido de AX para luego escribirlo en la sgte pos de mem|AX=g|MDR=c",
                       "Escribo el la sgte Pos el valor: 10|MDR=f|pc=201|hl=m"}
        << QStringList{"hl=c", "pc=1"};
}

void TestIndexedTransfer::animated()
{
    probe::animatedRow();
}

QTEST_GUILESS_MAIN(TestIndexedTransfer)
#include "tst_indexedtransfer.moc"
