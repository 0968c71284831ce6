#pragma once
// The assembler: one source line of the memory-type editor to one memory-cell text. It keeps no
// state and touches no memory; the send to memory decides what to do with its results.

#include <QString>
#include <QStringView>

namespace assembler {

// The two error results. The send counts the rows whose result contains "Error".
extern const QString Error1; // "Error 1": the first word is neither a mnemonic nor a data word
extern const QString Error2; // "Error 2": a mnemonic whose operand is missing or malformed

// Assembles a source line ("lda 1f ;load") into a memory-cell text ("011F"), the empty text for a
// line with nothing but blanks and a comment, or Error1 / Error2. `textOperand` receives the
// message text of LDT, EAP and MSG (as typed, inner blanks kept) and is emptied otherwise. Only
// the blank separates words: a tab is an ordinary character.
QString CheckInst1(QStringView line, QString &textOperand);

// True when `text` is longer than 16 characters or holds anything but 0-9 and upper-case A-F;
// the empty text gives false.
bool CheckDirHexaInvalida(QStringView text);

} // namespace assembler
