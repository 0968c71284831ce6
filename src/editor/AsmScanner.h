#pragma once
// Cuts one line of assembly source text into tokens for the syntax colours. Every line is scanned
// on its own, from its first byte, so a token never spans two lines. The scanner knows the
// mnemonics and register names and nothing else of the assembler: it never judges a line.
//
// The line is UTF-8, as the text editor holds it; a character outside ASCII is never part of a
// word and is a token of its own, all of its bytes together. A 0 byte ends the scan as the line's
// end does.

#include <QByteArrayView>
#include <cstdint>

namespace asmsyntax {

enum TtkTokenKind : std::uint8_t {
    tkComment,    // ";" to the end of the line
    tkIdentifier, // a word that is no mnemonic or register; every character without a rule of its own
    tkKey,        // a mnemonic, in any case
    tkNull,       // the end of the line
    tkNumber,     // a digit and the hexadecimal digits, "h" and "." after it
    tkSpace,      // blanks, control characters, line breaks
    tkString,     // text in double quotes or apostrophes
    tkSymbol,     // operator and bracket characters
    tkRegistro,   // a register name
    tkDirmem,     // "#" to the end of the line
    tkUnknown,    // never produced; shown as an identifier
};

// tkKey for the 53 mnemonics, tkRegistro for AX, BX, CX and BP, in any mix of cases;
// tkIdentifier for every other word.
TtkTokenKind wordKind(QByteArrayView word);

class AsmScanner {
public:
    // Starts a line and scans its first token. The bytes must stay alive while it is scanned.
    void setLine(QByteArrayView line);
    // Scans the token after the current one.
    void next();
    // True when the current token is the line's end.
    bool eol() const { return kind_ == tkNull; }

    TtkTokenKind tokenKind() const { return kind_; }
    qsizetype tokenPos() const { return tokenPos_; }
    qsizetype tokenLength() const { return run_ - tokenPos_; }

private:
    unsigned char at(qsizetype i) const { return i < line_.size() ? static_cast<unsigned char>(line_[i]) : 0; }
    void toEndOfLine(TtkTokenKind kind);
    void string(unsigned char quote);
    void identifier();
    void unknown();

    QByteArrayView line_;
    qsizetype run_ = 0;
    qsizetype tokenPos_ = 0;
    TtkTokenKind kind_ = tkNull;
};

} // namespace asmsyntax
