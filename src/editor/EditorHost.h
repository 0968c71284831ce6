#pragma once
// What the editor's commands need from a person and from the main window. The editor window
// answers with message boxes; tests and the headless runner answer from a script.

#include "machine/Machine.h"

#include <QString>
#include <functional>

class EditorHost {
public:
    enum class Icon { Question, Error };

    virtual ~EditorHost() = default;

    // A modal question with Yes and No; true for Yes.
    virtual bool ask(const QString &text, const QString &title, Icon icon) = 0;
    // A modal message with OK, for what the person cannot change there.
    virtual void tell(const QString &text, const QString &title) = 0;
    // Makes the memory-type editor's row of `address` current, so the person sees the line a
    // question is about.
    virtual void showRow(int address) = 0;
    // True while the main memory grid shows the raw cell texts ("Cod" down): its mnemonic column
    // is rebuilt when it is shown again, not by the send.
    virtual bool cellTextsShown() const = 0;
    // Puts a program that replaces the one in memory there: `write` runs under the machine's
    // lock. The editor window hands it to the run's session, which stops the run and drops an
    // instruction fetched from the old program in the same hold; where no run goes on (the
    // runner's load before its run) the lock alone is taken.
    virtual void replaceProgram(Machine &machine, const std::function<void(Machine::Access &)> &write)
    {
        Machine::Access m(machine);
        write(m);
    }
};
