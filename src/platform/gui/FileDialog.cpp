#include "platform/gui/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Where the file of the last accepted dialog lies: the next dialog starts there.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// The proposed file is the one being saved: replacing it needs no question, any other does.
class ProposingFileDialog : public QFileDialog {
public:
    ProposingFileDialog(QWidget *parent, const QString &title, const QString &proposed)
        : QFileDialog(parent, title), proposed_(proposed)
    {
    }

    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        // Set just before the base accept, which is where the overwrite question is asked; with no
        // proposed file the question always stays on.
        setOption(DontConfirmOverwrite, !proposed_.isEmpty() && QFileInfo(chosen) == QFileInfo(proposed_));
        QFileDialog::accept();
    }

private:
    QString proposed_;
};

} // namespace

QString runFileDialog(QWidget *parent, const FileDialogSetup &setup)
{
    ProposingFileDialog dialog(parent, setup.title, setup.proposed);
    if (setup.hideFilterDetails)
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(setup.nameFilters);
    dialog.setDefaultSuffix(setup.defaultSuffix);
    if (setup.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile accepts a typed name that does not exist; opening it then reports the failure.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!lastFolder().isEmpty())
        dialog.setDirectory(lastFolder());
    // Comes after setDirectory, so a proposed path in another folder moves the dialog there
    // instead of the remembered folder.
    if (!setup.proposed.isEmpty())
        dialog.selectFile(setup.proposed);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty())
        lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

bool chooseFile(QWidget *parent, FileDialogSetup setup, const std::function<QString()> &standIn, QString &fileName)
{
    setup.proposed = fileName;
    QString chosen;
    if (standIn) {
        chosen = standIn();
        // Copies the dialog's suffix rule: "prog" with default suffix "asm" becomes "prog.asm",
        // while "prog.txt" stays as given.
        if (!setup.defaultSuffix.isEmpty() && !chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + setup.defaultSuffix;
    } else {
        chosen = runFileDialog(parent, setup);
    }
    // An empty choice means cancelled, and fileName keeps its proposed value.
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    return true;
}
