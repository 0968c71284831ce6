#pragma once
// Relabelling after a language change: the key table's control labels applied to a window.

class QObject;

namespace lang {

// Puts the current language's text of every control label in the key table into the property
// it names of the control of that name inside `window`; a control the window lacks is skipped.
void relabel(QObject *window);

} // namespace lang
