#pragma once
// One file dialog for the program's open and save commands, set up by what differs between them.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct FileDialogSetup {
    bool save = false;
    QString title;
    QStringList nameFilters;
    bool hideFilterDetails = false;
    QString defaultSuffix; // added to a name typed without an extension; empty: none
    QString proposed;      // the file shown when the dialog opens
};

// The chosen file, or the empty text when the person cancelled. A typed name to open need not
// exist: opening it then reports the failure. A save asks before it replaces an existing file
// other than the proposed one. Every dialog starts in the folder where the last one chose its
// file, unless its proposed file names another.
QString runFileDialog(QWidget *parent, const FileDialogSetup &setup);

// Proposes `fileName` and asks `standIn` (a test's stand-in for the person) when it is set,
// `runFileDialog` otherwise; a name the stand-in gives without an extension gets the setup's
// default suffix, as the dialog would add it. False when cancelled, `fileName` then unchanged;
// else `fileName` is the choice.
bool chooseFile(QWidget *parent, FileDialogSetup setup, const std::function<QString()> &standIn, QString &fileName);
