// The run button, speed, animation, follow boxes, flag toggles and register reset; and a first
// program run by the real simulation thread behind the window.

#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "platform/Registry.h"
#include "platform/gui/MessageBox.h"
#include "windows/Config.h"
#include "windows/Estadisticas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

class TestRunControls : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<TProcesad> window_;
    QList<MessageRequest> boxes_;
    std::deque<int> answers_;

    // A main window without its simulation thread, so that RunFlag stays as the controls set it.
    TProcesad *start(bool withThread = false)
    {
        window_.reset();
        machine_ = std::make_unique<Machine>();
        window_ = std::make_unique<TProcesad>(*machine_);
        if (!withThread)
            window_->stopSimulation();
        return window_.get();
    }
    void load(int address, const QStringList &cells)
    {
        Machine::Access a(*machine_);
        for (const QString &c : cells)
            a->setCellAndDisplay(address++, c);
    }
    QString reg(Machine::Reg r)
    {
        Machine::Access a(*machine_);
        return a->reg(r);
    }
    QString status(int panel)
    {
        Machine::Access a(*machine_);
        return a->status(panel);
    }
    // The window shows the model at its next delivery.
    void settle() { QTest::qWait(40); }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("KORVALEN_REGISTRY", dir_.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
        Registry reg(RegRoot::CurrentUser);
        reg.openKey(QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena\\Opciones"), true);
        reg.writeInteger(QStringLiteral("Idioma"), 1);
        reg.openKey(QStringLiteral("Control Panel\\International"), true);
        reg.writeString(QStringLiteral("sDecimal"), QStringLiteral(","));
        TProcesad::setProgramFolderForTesting(dir_.path());
        TProcesad::setScreenFactsForTesting({96, 1280, nullptr});
        setMessageBoxHook([this](const MessageRequest &r) {
            boxes_ << r;
            if (answers_.empty())
                return int(QMessageBox::No);
            const int a = answers_.front();
            answers_.pop_front();
            return a;
        });
    }
    void init()
    {
        boxes_.clear();
        answers_.clear();
    }
    void cleanup() { window_.reset(); }

    void emptyMemoryRefusesToRun();
    void runPauseResume();
    void statisticsZeroedOnlyFromTheStart_data();
    void statisticsZeroedOnlyFromTheStart();
    void speedTable_data();
    void speedTable();
    void animationSwitch();
    void flagToggles_data();
    void flagToggles();
    void followBoxesMirrorTheOptions();
    void registerReset_data();
    void registerReset();
    void firstProgramRuns();
};

void TestRunControls::emptyMemoryRefusesToRun()
{
    TProcesad *w = start();
    load(5, {QStringLiteral("99000")});
    w->BotonEjecutar->click();
    QCOMPARE(boxes_.size(), 1);
    QCOMPARE(boxes_[0].text, QStringLiteral("No hay ningun Programa en la Memoria!!\n\nIntroduzca uno:\n"
                                            "-instrucción por instrucción.\n-Escriba uno Usando el Editor\n"
                                            "-o Abra uno desde un archivo."));
    QCOMPARE(boxes_[0].title, QStringLiteral("Atención"));
    QCOMPARE(boxes_[0].icon, QMessageBox::Warning);
    QCOMPARE(int(machine_->RunFlag), 0);
    // Also while running: the message instead of a pause.
    machine_->RunFlag = 1;
    w->MenuEjecutar->trigger();
    QCOMPARE(boxes_.size(), 2);
    QCOMPARE(int(machine_->RunFlag), 1);
}

void TestRunControls::runPauseResume()
{
    TProcesad *w = start();
    load(0, {QStringLiteral("99000")});
    {
        Machine::Access a(*machine_);
        a->setMessage(QStringLiteral("viejo"), wincolor::Red);
    }
    w->BotonEjecutar->click();
    settle();
    QCOMPARE(int(machine_->RunFlag), 1);
    QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Pausar"));
    QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Pausar Simulación"));
    QCOMPARE(status(0), QStringLiteral("Simulando . . ."));
    QVERIFY(!w->ValorInst->isEnabled() && !w->BotonAgregarInst->isEnabled() && !w->BotonBorrarInst->isEnabled());
    QVERIFY(!w->ListaDeOp->isEnabled());
    QCOMPARE(w->OpAIntroducirEnMem->text(), QString());

    w->BotonEjecutar->click();
    settle();
    QCOMPARE(int(machine_->RunFlag), 0);
    QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Reanudar"));
    QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Reanudar Simulación"));
    QCOMPARE(status(0), QStringLiteral("Simulación Detenida"));
    QVERIFY(w->ValorInst->isEnabled() && w->BotonAgregarInst->isEnabled() && w->BotonBorrarInst->isEnabled());
    QVERIFY(w->ListaDeOp->isEnabled());

    w->MenuEjecutar->trigger();
    settle();
    QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Pausar"));
}

void TestRunControls::statisticsZeroedOnlyFromTheStart_data()
{
    QTest::addColumn<QString>("pc");
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("zeroed");
    QTest::newRow("000, option on") << "000" << true << true;
    QTest::newRow("000, option off") << "000" << false << false;
    QTest::newRow("resume mid-program") << "02B" << true << false;
}

void TestRunControls::statisticsZeroedOnlyFromTheStart()
{
    QFETCH(QString, pc);
    QFETCH(bool, option);
    QFETCH(bool, zeroed);
    TProcesad *w = start();
    load(0, {QStringLiteral("99000")});
    machine_->settings.ResetEstadisticas = option;
    {
        Machine::Access a(*machine_);
        a->setReg(Machine::PC, pc);
        a->statistics.edit([](Statistics &s) {
            s.counts.fill(7);
            s.vel = QStringLiteral("55");
            s.aviso = QStringLiteral("antes");
        });
    }
    w->BotonEjecutar->click();
    Machine::Access a(*machine_);
    QCOMPARE(a->statistics.get().counts[StatSalida], zeroed ? 0 : 7);
    QCOMPARE(a->statistics.get().aviso, zeroed ? QStringLiteral("mostrará acá sus estadistícas después o durante su ejecución.")
                                           : QStringLiteral("antes"));
    QCOMPARE(a->statistics.get().vel, QStringLiteral("55"));
}

void TestRunControls::speedTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("delay");
    const int table[15] = {8000, 6400, 5000, 3800, 2300, 1500, 1100, 750, 500, 250, 100, 60, 30, 10, 0};
    for (int p = 0; p < 15; ++p)
        QTest::addRow("%d", p) << p << table[p];
}

void TestRunControls::speedTable()
{
    QFETCH(int, position);
    QFETCH(int, delay);
    TProcesad *w = start();
    w->BarraVelocidad->setValue(position == 5 ? 6 : 5);
    w->BarraVelocidad->setValue(position);
    QCOMPARE(machine_->StepDelay.load(), delay);
    QCOMPARE(machine_->settings.BarraVelocidad.load(), position);
}

void TestRunControls::animationSwitch()
{
    TProcesad *w = start();
    load(0, {QStringLiteral("99000")});
    {
        Machine::Access a(*machine_);
        a->setStatus(2, QStringLiteral("quieto"));
    }
    w->Animacion->setChecked(false);
    QVERIFY(!machine_->settings.Animacion);
    QVERIFY(!w->BarraVelocidad->isEnabled());
    QVERIFY(w->BarraVelMax->font().bold());
    QVERIFY(!w->SeguirMem->isEnabled() && !w->SeguirMemInst->isEnabled());
    QCOMPARE(status(2), QStringLiteral("quieto")); // stopped: nothing written
    QCOMPARE(machine_->StepDelay.load(), 1500);

    w->Animacion->setChecked(true);
    QVERIFY(w->BarraVelocidad->isEnabled());
    QVERIFY(!w->BarraVelMax->font().bold());
    QVERIFY(w->SeguirMem->isEnabled());

    machine_->RunFlag = 1;
    w->Animacion->setChecked(false);
    QCOMPARE(status(2), QStringLiteral("El Programa se esta Ejecutando sin Animación"));
}

void TestRunControls::flagToggles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("1") << "1" << "0";
    QTest::newRow("other") << "x" << "1";
}

void TestRunControls::flagToggles()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    TProcesad *w = start();
    const QList<std::pair<QLabel *, Machine::Reg>> flags = {
        {w->Zvalor, Machine::Z}, {w->Nvalor, Machine::N}, {w->Cvalor, Machine::C}, {w->Ovalor, Machine::O}};
    for (const auto &[label, flag] : flags) {
        {
            Machine::Access a(*machine_);
            a->setReg(flag, before);
        }
        QTest::mouseDClick(label, Qt::LeftButton);
        QCOMPARE(reg(flag), after);
    }
}

void TestRunControls::followBoxesMirrorTheOptions()
{
    TProcesad *w = start();
    Configuracion = new TConfiguracion(w);
    w->connectToolWindows();
    w->SeguirMem->setChecked(true);
    QVERIFY(Configuracion->SeguirMem->isChecked());
    QVERIFY(machine_->settings.SeguirMem);
    Configuracion->SeguirMemInst->setChecked(true);
    QVERIFY(w->SeguirMemInst->isChecked());
    QVERIFY(machine_->settings.SeguirMemInst);
    Configuracion->SeguirMemInst->setChecked(false);
    QVERIFY(!w->SeguirMemInst->isChecked());
    Configuracion->CheckBoxIgnorarErrores->setChecked(true);
    QVERIFY(machine_->settings.IgnorarErrores);
    delete Configuracion;
    Configuracion = nullptr;
}

void TestRunControls::registerReset_data()
{
    QTest::addColumn<int>("pc");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reset");
    QTest::newRow("after HLT: nothing") << 0 << int(QMessageBox::Yes) << false;
    QTest::newRow("no") << 0x12 << int(QMessageBox::No) << false;
    QTest::newRow("yes") << 0x12 << int(QMessageBox::Yes) << true;
}

void TestRunControls::registerReset()
{
    QFETCH(int, pc);
    QFETCH(int, answer);
    QFETCH(bool, reset);
    TProcesad *w = start();
    load(0, {QStringLiteral("99000")});
    machine_->setProgramCounter(pc);
    machine_->RunFlag = 1;
    {
        Machine::Access a(*machine_);
        a->setReg(Machine::PC, QStringLiteral("012"));
        a->setReg(Machine::AX, QStringLiteral("101"));
        a->setReg(Machine::SP, QStringLiteral("F7F"));
        a->setReg(Machine::BP, QStringLiteral("F70"));
        a->setReg(Machine::C, QStringLiteral("1"));
        a->runControls.edit([](RunControls &r) { r.runEnabled = r.menuEnabled = r.listaEnabled = false; });
    }
    answers_ = {answer};
    w->ReiniciarRegs->trigger();
    QCOMPARE(boxes_.size(), pc ? 1 : 0);
    if (pc) {
        QCOMPARE(boxes_[0].text, QStringLiteral("Desea Poner los Registros en Cero y suspender la ejecución?"));
        QCOMPARE(boxes_[0].title, QStringLiteral("Reiniciar Programa?"));
    }
    settle();
    Machine::Access a(*machine_);
    if (!reset) {
        QCOMPARE(a->reg(Machine::AX), QStringLiteral("101"));
        return;
    }
    QCOMPARE(int(machine_->RunFlag), 0);
    QCOMPARE(machine_->programCounter(), 0);
    QCOMPARE(a->reg(Machine::PC), QStringLiteral("000"));
    QCOMPARE(a->reg(Machine::IR), QStringLiteral("90000"));
    QCOMPARE(a->reg(Machine::AX), QStringLiteral("0"));
    QCOMPARE(a->reg(Machine::SP), QStringLiteral("-"));
    QCOMPARE(a->reg(Machine::BP), QStringLiteral("F70"));
    QCOMPARE(a->reg(Machine::C), QStringLiteral("0"));
    QCOMPARE(a->status(2), QStringLiteral("El Programa ha sido Terminado manualmente."));
    QCOMPARE(a->status(0), QStringLiteral("Simulación Incompleta."));
    QCOMPARE(a->statistics.get().aviso, QStringLiteral("ha sido interrumpido, estas son las estadísticas del programa:"));
    QVERIFY(w->BotonEjecutar->isEnabled() && w->MenuEjecutar->isEnabled() && w->ListaDeOp->isEnabled());
    QCOMPARE(w->BotonEjecutar->text(), QStringLiteral("&Ejecutar"));
}

void TestRunControls::firstProgramRuns()
{
    TProcesad *w = start(true);
    w->Animacion->setChecked(false);
    load(0, {QStringLiteral("0110"), QStringLiteral("0211"), QStringLiteral("1012,AX"), QStringLiteral("99000")});
    load(0x10, {QStringLiteral("101")});
    w->BotonEjecutar->click();
    // An idle thread sees the start within one idle sleep.
    QTRY_COMPARE_WITH_TIMEOUT(status(2), QStringLiteral("El Programa ha Terminado."), 5000);
    Machine::Access a(*machine_);
    QCOMPARE(a->cell(0x11), QStringLiteral("101"));
    QCOMPARE(a->cell(0x12), QStringLiteral("101"));
    QCOMPARE(a->status(0), QStringLiteral("Simulación Completa."));
    QCOMPARE(a->statistics.get().counts[StatInstruccion], 4);
    QCOMPARE(int(machine_->RunFlag), 0);
}

QTEST_MAIN(TestRunControls)
#include "tst_runcontrols.moc"
