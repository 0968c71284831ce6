// The program-file commands: new program, open, save and save as; the window title that names
// the loaded file; and the reader that fills memory from a program file.

#include "mainwin/Main.h"

#include "lang/ErrorText.h"
#include "lang/LanguageChoice.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "machine/Machine.h"
#include "machine/RunTiming.h"
#include "machine/ProgramFile.h"
#include "machine/ProgramLoad.h"
#include "machine/SafeFile.h"
#include "machine/TextConv.h"
#include "mainwin/ProgramFileDialog.h"
#include "platform/UserFile.h"
#include "platform/gui/MessageBox.h"
#include "windows/AcercaDe.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

QStringList pinnedArguments;

const QString Modified = QStringLiteral("*");
const QString Unmodified = QStringLiteral("-");

// Empties memory and puts the counter at 000.
void dropProgram(Machine::Access &m)
{
    for (int address = 0; address < Machine::MemorySize; ++address) {
        m->setCell(address, QString());
        m->setTextOperand(address, QString());
        m->setDisplay(address, QString());
    }
    SimulationSession::setCounter(m, 0);
}

bool memoryEmpty(Machine &machine)
{
    Machine::Access m(machine);
    return m->usedCells(0, Machine::MemorySize - 1) == 0;
}

void setStatusMessage(Machine &machine, const QString &text)
{
    Machine::Access m(machine);
    m->setStatus(2, text);
}

// The stopped state of the run button and its menu item.
void zeroGeneralRegistersAndFlags(Machine::Access &m)
{
    for (auto r : {Machine::AX, Machine::BX, Machine::CX, Machine::Z, Machine::N, Machine::C, Machine::O})
        m->setReg(r, QStringLiteral("0"));
}

// The open command runs at top speed and gives the track bar back on every way out.
class SpeedRestorer {
public:
    SpeedRestorer(QSlider *bar, int position) : bar_(bar), position_(position) {}
    ~SpeedRestorer() { bar_->setValue(position_); }
    SpeedRestorer(const SpeedRestorer &) = delete;
    SpeedRestorer &operator=(const SpeedRestorer &) = delete;

private:
    QSlider *bar_;
    int position_;
};

} // namespace

QStringList TProcesad::commandLineArguments()
{
    return pinnedArguments.isEmpty() ? QCoreApplication::arguments() : pinnedArguments;
}

void TProcesad::setStartCommandLine(const QStringList &arguments)
{
    pinnedArguments = arguments;
}

// 1 save first, 2 cancel the command, 3 go on without saving.
int TProcesad::MemModificadaPreguntoQuisoSalvar()
{
    {
        Machine::Access m(machine_);
        if (m->status(1) != Modified)
            return 3;
    }
    const int answer = showMessageBox(
        this, {lang::message(lang::keys::mens_main::v17),
               lang::message(lang::keys::mens_main::v17t), QMessageBox::Question,
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
    if (answer == QMessageBox::Yes)
        return 1;
    if (answer == QMessageBox::Cancel)
        return 2;
    return 3;
}

// A Yes that did not end in a written file (the name dialog cancelled, the write failed) keeps
// the program: going on would lose what the user asked to keep.
bool TProcesad::mayReplaceProgram()
{
    switch (MemModificadaPreguntoQuisoSalvar()) {
    case 1: {
        const SaveOutcome outcome = saveProgram();
        return outcome == SaveOutcome::Written || outcome == SaveOutcome::NothingToSave;
    }
    case 2:
        return false;
    default:
        return true;
    }
}

void TProcesad::FileNew()
{
    switch (MemModificadaPreguntoQuisoSalvar()) {
    case 1:
        saveProgram();
        break;
    case 2:
        return;
    default:
        break;
    }
    // The question that follows still guards the memory, whatever the save did.
    if (showMessageBox(this, {lang::message(lang::keys::mens_main::v1),
                              lang::message(lang::keys::mens_main::v1t), QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No})
        != QMessageBox::Yes)
        return;
    saveTarget_.clear();

    const QString stopped = lang::text(lang::keys::Stopped);
    const QString empty = lang::text(lang::keys::NoProgram);
    const QString name = lang::text(lang::keys::vtna_estadis::t2);
    const QString notice = lang::text(lang::keys::vtna_estadis::t3);
    const QString header = QStringLiteral("Korvalen ") + (AboutBox ? AboutBox->Version->text() : QString());

    NextEntryRow = 1;
    ProxDirAModificar->setText(QStringLiteral("000"));
    session_.replaceProgram(SimulationSession::Replacement::New, [&](Machine::Access &m) {
        dropProgram(m);
        m->setStatus(0, stopped);
        m->setStatus(2, empty);
        zeroGeneralRegistersAndFlags(m);
        m->setStatus(1, Unmodified);
        m->devices.edit([&](Devices &d) {
            d.salidaPantallaBin.clear();
            d.salidaPantallaDec.clear();
            d.clearMonitor();
            d.appendLine(header, wincolour::Lime);
        });
        m->setReg(Machine::SP, QStringLiteral("-"));
        m->setStackGauge(0, m->stackGaugeColour());
        m->statistics.edit([&](Statistics &s) {
            s.nombreProg = name;
            s.aviso = notice;
        });
    });
    setWindowTitle(lang::text(lang::keys::Title));
}

void TProcesad::FileOpen()
{
    const int speed = BarraVelocidad->value();
    // A question of the engine open over the run holds a program that is still running.
    const RunState state = session_.state();
    if ((state == RunState::Running || state == RunState::Asking)
        && showMessageBox(this, {lang::message(lang::keys::mens_main::v18),
                                 lang::text(lang::keys::Running), QMessageBox::Warning,
                                 QMessageBox::Yes | QMessageBox::No})
               != QMessageBox::Yes)
        return;
    BarraVelocidad->setValue(timing::FastestSpeedPosition);
    const SpeedRestorer restore(BarraVelocidad, speed);

    // The instruction under way may still finish its steps: the registers and flags are zeroed
    // once it has, so that none of its results lands on them.
    const QString stopped = lang::text(lang::keys::Stopped);
    session_.stop(SimulationSession::Stop::Load, [stopped](Machine::Access &m) {
        m->setStatus(0, stopped);
        zeroGeneralRegistersAndFlags(m);
    });
    NextEntryRow = 1;
    ProxDirAModificar->setText(QStringLiteral("000"));

    if (!mayReplaceProgram())
        return;
    ProgramFileDialog dialog(ProgramFileDialog::Kind::Open);
    dialog.Title = lang::message(lang::keys::mens_main::v2t);
    if (!dialog.execute(this))
        return;
    // The program in memory goes: a save must not write the next one over its file, and the
    // title names a file only once one is loaded.
    saveTarget_.clear();
    const QString empty = lang::text(lang::keys::NoProgram);
    session_.replaceProgram(SimulationSession::Replacement::Open, [&](Machine::Access &m) {
        dropProgram(m);
        m->setStatus(2, empty);
    });
    setWindowTitle(lang::text(lang::keys::Title));
    AbrirArchivo(dialog.FileName);
}

void TProcesad::FileSave()
{
    saveProgram();
}

void TProcesad::FileSaveAs()
{
    saveProgramAs();
}

TProcesad::SaveOutcome TProcesad::saveProgram()
{
    if (saveTarget_.isEmpty())
        return saveProgramAs();
    if (memoryEmpty(machine_)) {
        showPlainMessage(this, lang::message(lang::keys::mens_main::v11));
        return SaveOutcome::NothingToSave;
    }
    return writeProgram(saveTarget_);
}

TProcesad::SaveOutcome TProcesad::saveProgramAs()
{
    ProgramFileDialog dialog(ProgramFileDialog::Kind::Save);
    dialog.Title = lang::message(lang::keys::mens_main::v10t);
    dialog.FileName = saveTarget_;
    if (memoryEmpty(machine_)) {
        showPlainMessage(this, lang::message(lang::keys::mens_main::v11));
        return SaveOutcome::NothingToSave;
    }
    if (!dialog.execute(this))
        return SaveOutcome::Cancelled;
    saveTarget_ = dialog.FileName;
    return writeProgram(saveTarget_);
}

// The old file stays whole until the new one is completely on the disk.
TProcesad::SaveOutcome TProcesad::writeProgram(const QString &path)
{
    std::vector<programfile::Row> rows(Machine::MemorySize);
    {
        Machine::Access m(machine_);
        for (int address = 0; address < Machine::MemorySize; ++address)
            rows[size_t(address)] = {m->cell(address), m->row(address).textOperand};
    }
    if (!safefile::write(path, programfile::write(rows))) {
        showMessageBox(this, {lang::message(lang::keys::mens_main::v9), lang::message(lang::keys::mens_main::v9t),
                              QMessageBox::Warning, QMessageBox::Ok});
        setStatusMessage(machine_, lang::followedBy(lang::keys::statusbar::s5, path));
        return SaveOutcome::Failed;
    }
    setStatusMessage(machine_, lang::followedBy(lang::keys::statusbar::s8, path));
    MostrarEnTituloArchivoAbierto(path);
    return SaveOutcome::Written;
}

void TProcesad::MostrarEnTituloArchivoAbierto(const QString &path)
{
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString fileName = path.mid(separator + 1);
    setWindowTitle(lang::text(lang::keys::Title) + QStringLiteral(" - ") + fileName);
    const bool startedWithArgument = commandLineArguments().size() > 1;
    const QString notice = lang::text(lang::keys::vtna_estadis::t3);
    Machine::Access m(machine_);
    m->setStatus(1, Unmodified);
    if (!startedWithArgument)
        m->statistics.edit([&](Statistics &s) {
            s.nombreProg = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
            s.aviso = notice;
        });
}

// Before any language is chosen (a file named on the command line), the stored choice decides.
void TProcesad::loadStoredLanguageFile()
{
    const QString fileName = lang::storedChoiceFile();
    if (!fileName.isEmpty())
        lang::loadLanguageFile(languageFolders(), fileName);
}

void TProcesad::AbrirArchivo(const QString &path)
{
    if (!LanguageFile)
        loadStoredLanguageFile();

    QFile file(path);
    if (const std::optional<userfile::Fault> fault = userfile::openForReading(file)) {
        showMessageBox(this, {lang::message(lang::keys::mens_main::v3) + QLatin1Char('\n') + lang::fileFault(*fault),
                              lang::message(lang::keys::mens_main::v3t), QMessageBox::Warning, QMessageBox::Ok});
        setStatusMessage(machine_, lang::followedBy(lang::keys::statusbar::s5, path));
        return;
    }
    const programfile::ReadResult read = programfile::read(file, [this] {
        return showMessageBox(this, {lang::message(lang::keys::mens_main::v5),
                                     lang::message(lang::keys::mens_main::v5t), QMessageBox::Warning,
                                     QMessageBox::Yes | QMessageBox::No})
               == QMessageBox::Yes;
    });
    file.close();

    const programfile::StoreReport report = programfile::storeInto(machine_, read);
    if (!report.message.isEmpty())
        showPlainMessage(this, report.message);
    if (report.beep)
        QApplication::beep();
    if (!report.loaded)
        return;
    setStatusMessage(machine_, lang::followedBy(report.status, path));
    if (!MostrarInst->isChecked())
        ActualizarMem();
    MostrarEnTituloArchivoAbierto(path);
}
