#include "mainwin/ProgramFileDialog.h"

#include "platform/gui/FileDialog.h"

#include <QStringList>

const QList<ProgramFileDialog::Filter> ProgramFileDialog::OpenFilters = {
    {QStringLiteral("Programas del Simulador (*.krv)"), QStringLiteral("*.krv")},
    {QStringLiteral("Archivos Assembler (*.asm)"), QStringLiteral("*.asm")},
    {QStringLiteral("Programas y Asm (*.krv, *.asm)"), QStringLiteral("*.krv;*.ASM")},
    {QStringLiteral("Todos los Archivos (All Files)"), QStringLiteral("*.*")},
};

const QList<ProgramFileDialog::Filter> ProgramFileDialog::SaveFilters = {
    {QStringLiteral("Programas del Simulador (*.krv)"), QStringLiteral("*.krv")},
    {QStringLiteral("Archivo de Texto (*.txt)"), QStringLiteral("*.txt")},
    {QStringLiteral("Archivos Ensamblador (*.asm)"), QStringLiteral("*.ASM")},
    {QStringLiteral("Programas, Texto y Asm (*.krv, *.txt, *.asm)"), QStringLiteral("*.krv;*.txt;*.ASM")},
    {QStringLiteral("Todos los Archivos"), QStringLiteral("*.*")},
};

const QString ProgramFileDialog::DefaultSuffix = QStringLiteral("krv");

namespace {

ProgramFileDialogHook &hook()
{
    // A function-local static is built on first use, so setting the hook does not depend on the
    // order in which other files' statics are initialised.
    static ProgramFileDialogHook h;
    return h;
}

// Qt reads a filter's patterns from the parentheses at its end and, with the details hidden,
// shows only what stands before them: so the description keeps its own text and the patterns
// follow it. "*.*" means every file, also one without an extension.
QStringList qtFilters(const QList<ProgramFileDialog::Filter> &filters)
{
    QStringList result;
    for (const ProgramFileDialog::Filter &f : filters) {
        QStringList patterns = f.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        // For example, the description "Programas y Asm (*.krv, *.asm)" with the patterns
        // "*.krv;*.ASM" becomes "Programas y Asm (*.krv, *.asm) (*.krv *.ASM)", while a lone "*.*"
        // becomes "(*)".
        result << f.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

} // namespace

void setProgramFileDialogHook(ProgramFileDialogHook h)
{
    hook() = std::move(h);
}

const QList<ProgramFileDialog::Filter> &ProgramFileDialog::filters() const
{
    return kind_ == Kind::Open ? OpenFilters : SaveFilters;
}

bool ProgramFileDialog::execute(QWidget *parent)
{
    FileDialogSetup setup;
    setup.save = kind_ == Kind::Save;
    setup.title = Title;
    setup.nameFilters = qtFilters(filters());
    setup.hideFilterDetails = true;
    // Only a save dialog gets the default suffix.
    if (setup.save)
        setup.defaultSuffix = DefaultSuffix;
    std::function<QString()> standIn;
    if (hook())
        standIn = [this] { return hook()(*this); };
    return chooseFile(parent, setup, standIn, FileName);
}
