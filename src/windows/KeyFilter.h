#pragma once
// Key filters of the tool windows' edits. They act on typed characters only: pasted text and text
// written by a handler reach the change handlers unfiltered, and a limit on the number of
// characters binds typing only (QLineEdit::setMaxLength would cut a handler's longer text too).

#include <QChar>
#include <functional>

class QLineEdit;

enum class KeyVerdict {
    Pass,   // the character goes in (perhaps changed by the filter)
    Refuse, // a beep, and the key is dropped
    Drop,   // dropped without a sound
};

// Gets each typed character, control characters included (Backspace is 8, Ctrl+V is 22), and
// may change it. Keys without a character (arrows, Delete, Home) and the dialog keys (Enter,
// Escape, Tab) never reach it.
using KeyFilterFunction = std::function<KeyVerdict(QChar &typed, const QLineEdit &edit)>;

// Hexadecimal digits in either case (and the control characters) pass; anything else beeps.
KeyVerdict hexadecimalKey(QChar &typed, const QLineEdit &edit);

// Whether Ctrl with a letter reaches the filter as its control character (Ctrl+V as 22, and
// Ctrl+Backspace as Backspace), or goes to the edit unasked, as the clipboard keys of most
// fields must.
enum class ControlKeys { Pass, Filtered };

// `typedLimit` above 0: typing stops at that many characters.
void installKeyFilter(QLineEdit *edit, KeyFilterFunction filter, int typedLimit = 0,
                      ControlKeys controlKeys = ControlKeys::Pass);
