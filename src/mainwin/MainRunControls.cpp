// The run button, the speed and animation controls, the follow boxes, the flag toggles and
// the register reset. The run's own changes go through the session's commands; the rest only
// changes the machine model, which the simulation thread reads when it needs it.

#include "mainwin/Main.h"

#include "app/Forms.h"
#include "engine/gui/GuiHost.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"
#include "platform/gui/MessageBox.h"
#include "windows/Config.h"
#include "windows/Estadisticas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <initializer_list>

void TProcesad::connectRunControls()
{
    connect(BotonEjecutar, &QPushButton::clicked, this, [this] { BotonEjecutarClick(); });
    connect(MenuEjecutar, &QAction::triggered, this, [this] { BotonEjecutarClick(); });
    connect(BarraVelocidad, &QSlider::valueChanged, this, [this] { BarraVelocidadChange(); });
    connect(Animacion, &QCheckBox::toggled, this, [this] { AnimacionClick(); });
    connect(SeguirMemInst, &QCheckBox::toggled, this, [this] { SeguirMemInstClick(); });
    connect(SeguirMem, &QCheckBox::toggled, this, [this] { SeguirMemClick(); });
    connect(ReiniciarRegs, &QAction::triggered, this, [this] { ReiniciarRegsClick(); });
    for (QLabel *flag : {Zvalor, Nvalor, Cvalor, Ovalor})
        flag->installEventFilter(this);
}

bool TProcesad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Zvalor)
            ZvalorDblClick();
        else if (watched == Nvalor)
            NvalorDblClick();
        else if (watched == Cvalor)
            CvalorDblClick();
        else if (watched == Ovalor)
            OvalorDblClick();
        else
            return QMainWindow::eventFilter(watched, event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TProcesad::showRunControls(const RunControls &r)
{
    BotonEjecutar->setText(r.runCaption);
    BotonEjecutar->setEnabled(r.runEnabled);
    BotonEjecutar->setIcon(r.runGlyphRed ? BtBandRoja->icon() : BtBandVerde->icon());
    MenuEjecutar->setText(r.menuCaption);
    MenuEjecutar->setEnabled(r.menuEnabled);
    ValorInst->setEnabled(r.valorInstEnabled);
    BotonAgregarInst->setEnabled(r.agregarEnabled);
    BotonBorrarInst->setEnabled(r.borrarEnabled);
    ListaDeOp->setEnabled(r.listaEnabled);
}

void TProcesad::BotonEjecutarClick()
{
    if (session_.pressRun() == SimulationSession::Press::NoProgram)
        showMessageBox(this, {SimulationSession::noProgramMessage(), SimulationSession::noProgramTitle(), QMessageBox::Warning,
                              QMessageBox::Ok});
}

void TProcesad::BarraVelocidadChange()
{
    session_.setSpeedPosition(BarraVelocidad->value());
}

void TProcesad::AnimacionClick()
{
    const bool on = Animacion->isChecked();
    BarraVelocidad->setEnabled(on);
    BarraVelocidad->setSliderVisible(on);
    QFont bold = BarraVelMax->font();
    bold.setBold(!on);
    BarraVelMax->setFont(bold);
    SeguirMemInst->setEnabled(on);
    SeguirMem->setEnabled(on);
    session_.setAnimation(on);
}

void TProcesad::toggleFlag(int flag)
{
    Machine::Access a(machine_);
    const Machine::Reg reg = Machine::Reg(flag);
    a->setReg(reg, a->reg(reg) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
}

void TProcesad::ZvalorDblClick() { toggleFlag(Machine::Z); }
void TProcesad::NvalorDblClick() { toggleFlag(Machine::N); }
void TProcesad::CvalorDblClick() { toggleFlag(Machine::C); }
void TProcesad::OvalorDblClick() { toggleFlag(Machine::O); }

void TProcesad::SeguirMemInstClick()
{
    machine_.settings.SeguirMemInst = SeguirMemInst->isChecked();
    if (Configuracion)
        mirror(Configuracion->SeguirMemInst, SeguirMemInst->isChecked());
}

void TProcesad::SeguirMemClick()
{
    machine_.settings.SeguirMem = SeguirMem->isChecked();
    if (Configuracion)
        mirror(Configuracion->SeguirMem, SeguirMem->isChecked());
}

void TProcesad::ReiniciarRegsClick()
{
    // With no run under way a counter at 000 means there is nothing to reset (before the first
    // run, after HLT or a stop that allows a new run). A run under way is reset whatever the
    // counter reads: a loop on 000 shows it there between its instructions.
    if (!session_.runUnderWay() && machine_.programCounter() == 0)
        return;
    const int answer = showMessageBox(this, {QStringLiteral("Desea Poner los Registros en Cero y suspender la ejecución?"),
                                             QStringLiteral("Reiniciar Programa?"), QMessageBox::Question,
                                             QMessageBox::Yes | QMessageBox::No});
    if (answer != QMessageBox::Yes)
        return;
    session_.stop(SimulationSession::Stop::Reset);
    if (machine_.settings.MostrarEstadisticas.load())
        showStatisticsModal();
}

void TProcesad::showStatisticsModal()
{
    if (!Estadis)
        return;
    // The engine has just written the notice; the report shows it even before the next delivery.
    showStatistics();
    Estadis->ShowStatisticsModal();
}
