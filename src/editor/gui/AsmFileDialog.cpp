/*
 * Runs the shared file chooser set up for assembly files, as an open or a save by kind. The filter
 * string is split at ";;" into its two choices. When a test hook is set, the chooser gets a
 * function that asks the hook instead of a person.
 */
#include "editor/gui/AsmFileDialog.h"

#include "platform/gui/FileDialog.h"


const QString AsmFileDialog::Filter = QStringLiteral("Korvalen ASM (*.asm);;Todos los archivos (*.*)");
const QString AsmFileDialog::DefaultSuffix = QStringLiteral("asm");

namespace {
AsmFileDialogHook &hook()
{
    static AsmFileDialogHook h;
    return h;
}
} // namespace

void setAsmFileDialogHook(AsmFileDialogHook h)
{
    hook() = std::move(h);
}

bool AsmFileDialog::execute(QWidget *parent)
{
    FileDialogSetup setup;
    setup.save = kind_ == Kind::Save;
    setup.nameFilters = Filter.split(QStringLiteral(";;"));
    setup.defaultSuffix = DefaultSuffix;
    std::function<QString()> standIn;
    // The lambda calls hook() only when run, so it uses the hook set at that moment.
    if (hook())
        standIn = [this] { return hook()(*this); };
    return chooseFile(parent, setup, standIn, FileName);
}
