#include "editor/gui/AsmFileDialog.h"

#include "platform/gui/FileDialog.h"

#include <QFileInfo>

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
    QString chosen;
    if (hook()) {
        chosen = hook()(*this);
        if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + DefaultSuffix;
    } else {
        FileDialogSetup setup;
        setup.save = kind_ == Kind::Save;
        setup.nameFilters = Filter.split(QStringLiteral(";;"));
        setup.defaultSuffix = DefaultSuffix;
        setup.proposed = FileName;
        chosen = runFileDialog(parent, setup);
    }
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}
