#pragma once
// One file dialog for the program's open and save commands, set up by what differs between them.

#include <QString>
#include <QStringList>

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
