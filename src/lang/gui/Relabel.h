#pragma once
// Relabelling after a language change: the key table's control labels applied to a window.

class QObject;

namespace lang {

// Puts the current language's text of every control label of `section` in the key table into
// the property it names of the control of that name inside `window`, in the table's order; a
// control the window lacks is skipped, and the windows it owns (tool windows, dialogs) are not
// searched. A hint's tooltip ends before its first "|".
void relabel(QObject *window, const char *section);

} // namespace lang
