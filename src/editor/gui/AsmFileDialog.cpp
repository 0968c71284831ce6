#include "editor/gui/AsmFileDialog.h"

#include <QFileDialog>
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
        QFileDialog dialog(parent);
        dialog.setNameFilter(Filter);
        dialog.setDefaultSuffix(DefaultSuffix);
        if (kind_ == Kind::Open) {
            // A typed name need not exist: opening it then reports the failure.
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        }
        if (!FileName.isEmpty())
            dialog.selectFile(FileName);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles().value(0);
    }
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}
