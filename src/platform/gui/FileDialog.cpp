#include "platform/gui/FileDialog.h"

#include <QFileDialog>

QString runFileDialog(QWidget *parent, const FileDialogSetup &setup)
{
    QFileDialog dialog(parent, setup.title);
    if (setup.hideFilterDetails)
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(setup.nameFilters);
    dialog.setDefaultSuffix(setup.defaultSuffix);
    if (setup.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (!setup.confirmOverwrite)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!setup.proposed.isEmpty())
        dialog.selectFile(setup.proposed);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
