#pragma once
// The open and save dialogs of program files. Their filters keep the descriptions the user sees
// and the patterns each stands for apart; tests answer them through a hook instead of a person.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

class ProgramFileDialog {
public:
    enum class Kind { Open, Save };

    // One choice of the type list: what it says, and its patterns separated by ";".
    struct Filter {
        QString description;
        QString patterns;
    };

    explicit ProgramFileDialog(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    const QList<Filter> &filters() const;

    QString Title;
    // The file proposed when the dialog opens, and the one chosen after it returns true.
    QString FileName;

    // Runs the dialog; false when it was cancelled (FileName then stays as it was).
    bool execute(QWidget *parent);

    static const QList<Filter> OpenFilters;
    static const QList<Filter> SaveFilters;
    static const QString DefaultSuffix; // added to a name saved without an extension

private:
    Kind kind_;
};

// Stands in for the person in tests: gets the dialog and returns the chosen file, or the empty
// text to cancel. An empty function restores the real dialogs.
using ProgramFileDialogHook = std::function<QString(const ProgramFileDialog &dialog)>;
void setProgramFileDialogHook(ProgramFileDialogHook hook);
