#pragma once
// The open and save dialogs of assembly source files. Each keeps the file name it last returned,
// which the next run proposes. Tests answer them through a hook instead of a person.

#include <QString>
#include <functional>

class QWidget;

class AsmFileDialog {
public:
    enum class Kind { Open, Save };

    explicit AsmFileDialog(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    // The file proposed when the dialog opens, and the one chosen after it returns true.
    QString FileName;

    // Runs the dialog; false when it was cancelled (FileName then stays as it was).
    bool execute(QWidget *parent);

    static const QString Filter;        // the two choices: assembly files and all files
    static const QString DefaultSuffix; // added to a chosen name without an extension

private:
    Kind kind_;
};

// Stands in for the person in tests: gets the dialog and returns the chosen file, or the empty
// text to cancel. An empty function restores the real dialogs.
using AsmFileDialogHook = std::function<QString(const AsmFileDialog &dialog)>;
void setAsmFileDialogHook(AsmFileDialogHook hook);
