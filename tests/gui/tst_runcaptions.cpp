// The run button and its menu item in the language the student chose, at every way a run
// stops or pauses (the engine's stops, its questions and alert, the commands that end a run or a
// keyboard request) and after a change of language while a run stands stopped, paused, running or
// in a keyboard request; then the next Run, pause or reset, going on from what the windows show. On the offscreen platform, over
// the engine's own thread and the English file that comes with the program.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "editor/EditorModel.h"
#include "editor/gui/EditorInterno.h"
#include "lang/LanguageFile.h"
#include "mainwin/Main.h"
#include "mainwin/ProgramFileDialog.h"
#include "windows/AcercaDe.h"
#include "windows/DispositivosES.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

// What the run controls hold, and the window once it has caught up with them.
#define COMPARE_CAPTIONS(w, captions)                                                                                  \
    do {                                                                                                               \
        QCOMPARE(held(), text(captions));                                                                              \
        QTRY_VERIFY(shows(w, captions));                                                                               \
    } while (false)

namespace {

// How the run is brought to its stop or pause.
enum class Way {
    Halt,
    BlankCell,
    DivisionByZero,
    EmptyStackNo,
    InvalidCodeNo,
    EndOfMemoryYes,
    WatchCancelAfterHalt,
    ResetWhileRunning,
    ResetDuringRequest,
    NewDuringRequest,
    OpenDuringRequest,
    SendDuringRequest,
};

// Cell 010 plus cell 011 into cell 010: a run that gets past them counts in 010.
const QStringList Adds = {QStringLiteral("0110"), QStringLiteral("2011"), QStringLiteral("0210")};
const QString Halt = QStringLiteral("99000");
const QString Ended = QStringLiteral("El Programa ha Terminado.");

struct Captions {
    QString run, menu;
};

// Where the run stands when the language changes.
enum class Standing { Halted, InvalidCodeNo, Paused, Running, Request };

// Which state's captions the run button shows.
enum class Look { Stopped, Running, Paused };

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Standing)
Q_DECLARE_METATYPE(Look)

class TestRunCaptions : public QObject {
    Q_OBJECT
    GuiRig rig;
    std::unique_ptr<LanguageTexts> english_;
    QString openedFile_;

    QString english(const char *section, const char *key) const
    {
        return english_->read(QLatin1String(section), QLatin1String(key), QString());
    }
    Captions stopped() const { return {english("vtna_ppal", "b2"), english("menus", "20")}; }
    Captions paused() const { return {english("vtna_ppal", "b2c"), english("menus", "20c")}; }
    Captions running() const { return {english("vtna_ppal", "b2b"), english("menus", "20b")}; }
    Captions captions(Look look) const
    {
        return look == Look::Running ? running() : look == Look::Paused ? paused() : stopped();
    }

    // The main window over its engine thread, animation and the statistics window off, so that a
    // run gets to its point at once.
    TProcesad *start()
    {
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox(w);
        w->Animacion->setChecked(false);
        rig.machine->settings.MostrarEstadisticas = false;
        return w;
    }
    void showDevices(TProcesad *w)
    {
        DispES = new TDispES(w->machine(), &w->simulation(), w);
        w->BotonMostrar->click();
        QVERIFY(DispES->isVisible());
    }
    // The program from 000 with its counting cells, memory unchanged since it was saved.
    void load(const QStringList &program)
    {
        rig.load(0, program);
        rig.load(0x10, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
        Machine::Access a(*rig.machine);
        a->setStatus(1, QStringLiteral("-"));
    }
    bool settled(TProcesad *w) const
    {
        const RunState state = w->simulation().state();
        return w->simulation().engineIdle() && state != RunState::Running && state != RunState::Asking;
    }
    bool requestShown(TProcesad *w) const
    {
        return w->simulation().state() == RunState::WaitingForInput && DispES->GrupoTeclado->isVisible()
               && !w->BotonEjecutar->isEnabled();
    }
    bool shows(TProcesad *w, const Captions &captions) const
    {
        return w->BotonEjecutar->text() == captions.run && w->MenuEjecutar->text() == captions.menu;
    }
    // The captions as the run controls hold them, which the window shows at its next refresh.
    QString held() const
    {
        Machine::Access a(*rig.machine);
        const RunControls &r = a->runControls.get();
        return r.runCaption + QStringLiteral(" | ") + r.menuCaption;
    }
    static QString text(const Captions &captions) { return captions.run + QStringLiteral(" | ") + captions.menu; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/krvl_eng.lng"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), bytes));
        english_ = LanguageTexts::parse(bytes);
        // Texts of their own, or the test could not tell them from the Spanish ones.
        QCOMPARE(stopped().run, QStringLiteral("&Run"));
        QVERIFY(stopped().menu != QStringLiteral("&Ejecutar") && paused().run != QStringLiteral("&Reanudar")
                && paused().menu != QStringLiteral("&Reanudar Simulación"));
        openedFile_ = rig.path(QStringLiteral("counts.krv"));
        QByteArray krv = "Korvalen 1.4 - Brask\n1bb\n32\n\n\n\n";
        const QList<QByteArray> cells = {"0110", "2011", "0210", "99000", "", "", "", "", "", "", "", "", "", "", "", "",
                                         "0", "1"};
        for (const QByteArray &cell : cells)
            krv += cell + "\n\n";
        QVERIFY(GuiRig::writeFile(openedFile_, krv));
        setProgramFileDialogHook([this](const ProgramFileDialog &) { return openedFile_; });
    }
    void cleanupTestCase() { setProgramFileDialogHook({}); }
    void init() { rig.freshMainWindowStart(); }
    void cleanup()
    {
        rig.closeAll();
        QVERIFY2(rig.answers.empty(), "a question the test expected was not asked");
    }

    void everyStopSpeaksTheChosenLanguage_data();
    void everyStopSpeaksTheChosenLanguage();
    void aChangeKeepsTheStatesCaptions_data();
    void aChangeKeepsTheStatesCaptions();
};

void TestRunCaptions::everyStopSpeaksTheChosenLanguage_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QList<int>>("answers"); // the questions of the stop, in order
    QTest::addColumn<bool>("pausedLook");    // the resume captions rather than Run
    QTest::addColumn<bool>("usable");        // the run button and its menu item
    QTest::addColumn<QString>("ending");     // status panel 2 once the next Run is over
    QTest::addColumn<QString>("counted");    // cell 010 then

    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("HLT") << Way::Halt << (Adds + QStringList{Halt}) << QList<int>{} << false << true << Ended
                         << "10";
    QTest::newRow("blank cell") << Way::BlankCell << Adds << QList<int>{} << false << true
                                << "Su programa es erroneo o no tiene la instrucción 99 - HLT" << "10";
    QTest::newRow("division by zero") << Way::DivisionByZero << (Adds + QStringList{"2312"}) << QList<int>{} << false
                                      << true << "Intento de Division por Cero." << "10";
    QTest::newRow("POP on an empty stack, No") << Way::EmptyStackNo << (Adds + QStringList{"07AX"}) << QList<int>{no}
                                               << false << true << "La pila esta vacía, uso indebido de POP." << "10";
    // The stop shows the look of a pause that nothing resumes; the reset gives the run back.
    QTest::newRow("invalid code, No") << Way::InvalidCodeNo << (Adds + QStringList{"05000"}) << QList<int>{no} << true
                                      << false << "Se leyo de memoria un Codigo de Operacion no reconocido." << "10";
    // A pause, as the run button's: Run goes on with the instruction it held.
    QTest::newRow("LDB past the end, Yes") << Way::EndOfMemoryYes << (QStringList{"50FFF"} + Adds + QStringList{Halt})
                                           << QList<int>{yes} << true << true << Ended << "1";
    // The pause that Cancel asks for finds the run already stopped by HLT.
    QTest::newRow("watch alert's Cancel after HLT")
        << Way::WatchCancelAfterHalt << QStringList{Halt} << QList<int>{QMessageBox::Cancel} << false << true << Ended
        << "0";
    // The loop never leaves the counter at 000, where the reset would do nothing.
    QTest::newRow("reset while running") << Way::ResetWhileRunning << (QStringList{"90000"} + Adds + QStringList{"30001"})
                                         << QList<int>{yes} << false << true << QString() << QString();
    const QStringList asking = QStringList{"40000"} + Adds + QStringList{Halt};
    QTest::newRow("reset during a keyboard request") << Way::ResetDuringRequest << asking << QList<int>{yes} << false
                                                     << true << Ended << "1";
    QTest::newRow("new program during a keyboard request")
        << Way::NewDuringRequest << asking << QList<int>{yes} << false << true << QString() << QString();
    QTest::newRow("open during a keyboard request")
        << Way::OpenDuringRequest << asking << QList<int>{} << false << true << Ended << "1";
    // The send leaves the counter at the next instruction, which Run goes on from.
    QTest::newRow("send during a keyboard request")
        << Way::SendDuringRequest << asking << QList<int>{yes} << false << true << Ended << "1";
}

void TestRunCaptions::everyStopSpeaksTheChosenLanguage()
{
    QFETCH(Way, way);
    QFETCH(QStringList, program);
    QFETCH(QList<int>, answers);
    QFETCH(bool, pausedLook);
    QFETCH(bool, usable);
    QFETCH(QString, ending);
    QFETCH(QString, counted);
    TProcesad *w = start();
    w->InglesEnglish->trigger();
    load(program);
    const bool request = program.first() == QLatin1String("40000");
    if (request)
        showDevices(w);
    if (way == Way::EndOfMemoryYes) {
        Machine::Access a(*rig.machine);
        a->setReg(Machine::BX, QStringLiteral("1"));
    }
    if (way == Way::WatchCancelAfterHalt) {
        Machine::Access a(*rig.machine);
        a->watch.edit([](WatchSlots &watch) {
            watch.edit(0, [](WatchSlot &s) {
                s.address = QStringLiteral("010");
                s.pauseOnChange = true;
            });
        });
    }
    rig.answers.assign(answers.begin(), answers.end());

    w->BotonEjecutar->click();
    if (request)
        QTRY_VERIFY(requestShown(w));
    switch (way) {
    case Way::ResetWhileRunning:
        QTRY_VERIFY(rig.cell(0x10) != QLatin1String("0"));
        QCOMPARE(w->simulation().state(), RunState::Running);
        w->ReiniciarRegs->trigger();
        break;
    case Way::ResetDuringRequest:
        w->ReiniciarRegs->trigger();
        break;
    case Way::NewDuringRequest:
        w->FileNewItem->trigger();
        break;
    case Way::OpenDuringRequest:
        w->FileOpenItem->trigger();
        break;
    case Way::SendDuringRequest: {
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        EditorModel &model = Editor->editorModel();
        const QStringList source = {"LDA 10", "ADD 11", "STA 10", "HLT"};
        for (int row = 0; row < source.size(); ++row)
            model.setSource(row, source[row]);
        model.setSource(0x10, QStringLiteral("0"));
        model.setSource(0x11, QStringLiteral("1"));
        Editor->BtEnviarAMem->click();
        break;
    }
    default:
        break;
    }
    QTRY_VERIFY(settled(w));
    QVERIFY2(rig.answers.empty(), "the stop asks what the row says");
    QCOMPARE(w->simulation().state(), pausedLook && usable ? RunState::Paused : RunState::Stopped);
    COMPARE_CAPTIONS(w, pausedLook ? paused() : stopped());
    QCOMPARE(w->BotonEjecutar->isEnabled(), usable);
    QCOMPARE(w->MenuEjecutar->isEnabled(), usable);

    // The next action.
    if (!usable) {
        rig.answers = {QMessageBox::Yes};
        w->ReiniciarRegs->trigger();
        COMPARE_CAPTIONS(w, stopped());
        QTRY_VERIFY(w->BotonEjecutar->isEnabled() && w->MenuEjecutar->isEnabled());
    }
    {
        Machine::Access a(*rig.machine);
        a->setStatus(2, QStringLiteral("before the next run"));
    }
    // A stop whose question ended the run asks again as the run comes back to it.
    if (way == Way::EmptyStackNo || way == Way::InvalidCodeNo)
        rig.answers = {QMessageBox::No};
    const qsizetype boxes = rig.boxes.size();
    w->BotonEjecutar->click();
    if (way == Way::ResetWhileRunning) {
        // From 000 again, as PC shows: a run going.
        COMPARE_CAPTIONS(w, running());
        QCOMPARE(w->simulation().state(), RunState::Running);
        w->BotonEjecutar->click();
        COMPARE_CAPTIONS(w, paused());
        return;
    }
    if (way == Way::NewDuringRequest) {
        // Nothing in memory: the message in English, and nothing runs.
        QCOMPARE(rig.boxes.size(), boxes + 1);
        QCOMPARE(rig.boxes.last().text, english("mens_main", "v16").replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        QCOMPARE(w->simulation().state(), RunState::Stopped);
        COMPARE_CAPTIONS(w, stopped());
        return;
    }
    if (way == Way::ResetDuringRequest) {
        QTRY_VERIFY(requestShown(w));
        type(DispES->CampoDecimal, QStringLiteral("1"));
        QTest::mouseClick(DispES->BotonLeeTeclOK, Qt::LeftButton);
    }
    QTRY_COMPARE(rig.status(2), ending);
    QTRY_VERIFY(settled(w));
    QCOMPARE(rig.cell(0x10), counted);
    COMPARE_CAPTIONS(w, way == Way::InvalidCodeNo ? paused() : stopped());
}

void TestRunCaptions::aChangeKeepsTheStatesCaptions_data()
{
    QTest::addColumn<Standing>("standing");
    QTest::addColumn<Look>("look");    // the captions the change writes
    QTest::addColumn<bool>("usable");  // the run button and its menu item, as they were
    QTest::newRow("stopped by HLT") << Standing::Halted << Look::Stopped << true;
    // The look of a pause that nothing resumes: it stays, and stays off until a reset.
    QTest::newRow("stopped by the invalid code's No") << Standing::InvalidCodeNo << Look::Paused << false;
    QTest::newRow("paused by the run button") << Standing::Paused << Look::Paused << true;
    QTest::newRow("running") << Standing::Running << Look::Running << true;
    QTest::newRow("in a keyboard request") << Standing::Request << Look::Running << false;
}

// Spanish first; English chosen while the run stands: the captions of the state shown, in
// English, and the next press does what they say; the engine's next stop or pause in English too.
void TestRunCaptions::aChangeKeepsTheStatesCaptions()
{
    QFETCH(Standing, standing);
    QFETCH(Look, look);
    QFETCH(bool, usable);
    TProcesad *w = start();
    const bool invalid = standing == Standing::InvalidCodeNo;
    const bool pause = standing == Standing::Paused;
    const bool loops = standing == Standing::Running;
    const bool request = standing == Standing::Request;
    if (loops) // a loop that never leaves the counter at 000
        load(QStringList{"90000"} + Adds + QStringList{"30001"});
    else
        load((request ? QStringList{"40000"} : QStringList{}) + Adds
             + QStringList{invalid ? QStringLiteral("05000") : Halt});
    if (request)
        showDevices(w);
    if (pause) {
        // Animated, so that the second click finds the first instruction under way.
        w->Animacion->setChecked(true);
        w->BarraVelocidad->setValue(9);
    }
    if (invalid)
        rig.answers = {QMessageBox::No};
    w->BotonEjecutar->click();
    if (pause)
        w->BotonEjecutar->click();
    if (loops)
        QTRY_VERIFY(rig.cell(0x10) != QLatin1String("0"));
    else if (request)
        QTRY_VERIFY(requestShown(w));
    else
        QTRY_VERIFY(settled(w));
    const RunState state = loops     ? RunState::Running
                           : request ? RunState::WaitingForInput
                           : pause   ? RunState::Paused
                                     : RunState::Stopped;
    QCOMPARE(w->simulation().state(), state);
    const QString spanish = look == Look::Running  ? QStringLiteral("&Pausar")
                            : look == Look::Paused ? QStringLiteral("&Reanudar")
                                                   : QStringLiteral("&Ejecutar");
    QTRY_COMPARE(w->BotonEjecutar->text(), spanish);

    w->InglesEnglish->trigger();
    COMPARE_CAPTIONS(w, captions(look));
    QCOMPARE(w->BotonEjecutar->isEnabled(), usable);
    QCOMPARE(w->MenuEjecutar->isEnabled(), usable);
    QCOMPARE(w->simulation().state(), state);

    if (loops) {
        // The press pauses, as the caption says; the next one resumes where the loop stood.
        w->BotonEjecutar->click();
        QCOMPARE(w->simulation().state(), RunState::Paused);
        COMPARE_CAPTIONS(w, paused());
        QTRY_VERIFY(w->simulation().engineIdle());
        const QString counted = rig.cell(0x10);
        QVERIFY(counted != QLatin1String("0"));
        w->BotonEjecutar->click();
        QCOMPARE(w->simulation().state(), RunState::Running);
        COMPARE_CAPTIONS(w, running());
        QTRY_VERIFY(rig.cell(0x10) != counted);
        w->BotonEjecutar->click();
        COMPARE_CAPTIONS(w, paused());
        return;
    }
    if (invalid) {
        rig.answers = {QMessageBox::Yes, QMessageBox::No};
        w->ReiniciarRegs->trigger();
        COMPARE_CAPTIONS(w, stopped());
        QTRY_VERIFY(w->BotonEjecutar->isEnabled());
    }
    if (pause)
        w->Animacion->setChecked(false);
    {
        Machine::Access a(*rig.machine);
        a->setStatus(2, QStringLiteral("before the next run"));
    }
    if (request) {
        // The value goes in; the run goes on to HLT.
        type(DispES->CampoDecimal, QStringLiteral("1"));
        QTest::mouseClick(DispES->BotonLeeTeclOK, Qt::LeftButton);
    } else {
        w->BotonEjecutar->click();
        if (pause) // the press resumes, as the caption said
            QVERIFY(w->simulation().state() != RunState::Paused);
    }
    QTRY_COMPARE(rig.status(2), invalid ? QStringLiteral("Se leyo de memoria un Codigo de Operacion no reconocido.")
                                        : Ended);
    QTRY_VERIFY(settled(w));
    // The program went on from where it stood (a resume, the value entered), or ran again from
    // 000 (after HLT, a reset).
    QCOMPARE(rig.cell(0x10), pause || request ? QStringLiteral("1") : QStringLiteral("10"));
    COMPARE_CAPTIONS(w, invalid ? paused() : stopped());
}

QTEST_MAIN(TestRunCaptions)
#include "tst_runcaptions.moc"
