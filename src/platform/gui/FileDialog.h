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
    QString defaultSuffix;        // added to a name typed without an extension; empty: none
    bool confirmOverwrite = true; // asked by the dialog before a save replaces a file
    QString proposed;             // the file shown when the dialog opens
};

// The chosen file, or the empty text when the person cancelled. A typed name to open need not
// exist: opening it then reports the failure.
QString runFileDialog(QWidget *parent, const FileDialogSetup &setup);
