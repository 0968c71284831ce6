/*
 * Maps the assembler scanner's token kinds onto QScintilla styles and styles the editor's text
 * with them. It supplies the colour, face and description of each style, and setEnabled switches
 * between token styles and the plain default style. QScintilla calls styleText with a byte range,
 * which it widens to whole lines and copies once. Each line goes to one AsmScanner, and every
 * token becomes a style run, with the default style covering whatever the scanner leaves.
 */
#include "editor/gui/SynHighlighterAsm.h"

#include "editor/AsmScanner.h"

#include <Qsci/qsciscintilla.h>
#include <QByteArray>

using namespace asmsyntax;

namespace {

// Identifiers and unknown tokens share the Identifier style, while tkNull takes the default style.
TSynAsmSyn::Style styleOf(TtkTokenKind kind)
{
    switch (kind) {
    case tkComment:
        return TSynAsmSyn::Comment;
    case tkKey:
        return TSynAsmSyn::Key;
    case tkNumber:
        return TSynAsmSyn::Number;
    case tkSpace:
        return TSynAsmSyn::Space;
    case tkString:
        return TSynAsmSyn::String;
    case tkSymbol:
        return TSynAsmSyn::Symbol;
    case tkRegistro:
        return TSynAsmSyn::Registro;
    case tkDirmem:
        return TSynAsmSyn::Dirmem;
    case tkNull:
        return TSynAsmSyn::Default;
    case tkIdentifier:
    case tkUnknown:
        break;
    }
    return TSynAsmSyn::Identifier;
}

} // namespace

TSynAsmSyn::TSynAsmSyn(QObject *parent) : QsciLexerCustom(parent)
{
    setObjectName(QStringLiteral("KorvalenHL"));
}

const char *TSynAsmSyn::language() const
{
    return "x86 assembly language";
}

QString TSynAsmSyn::description(int style) const
{
    // Any number outside the enum gets an empty description.
    switch (style) {
    case Default:
        return QStringLiteral("Default");
    case Comment:
        return QStringLiteral("Comment");
    case Identifier:
        return QStringLiteral("Identifier");
    case Key:
        return QStringLiteral("Reserved word");
    case Number:
        return QStringLiteral("Number");
    case Space:
        return QStringLiteral("Space");
    case String:
        return QStringLiteral("String");
    case Symbol:
        return QStringLiteral("Symbol");
    case Registro:
        return QStringLiteral("Preprocessor");
    case Dirmem:
        return QStringLiteral("Hexadecimal");
    }
    return QString();
}

// Word selection and word-wise moves: letters, digits and "_" (and the accented letters, which
// the editor counts as word characters by their Unicode class).
const char *TSynAsmSyn::wordCharacters() const
{
    return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}

QColor TSynAsmSyn::defaultColor(int style) const
{
    // Comment and Dirmem share a colour. Default, Identifier, Key and Space take the lexer's
    // default colour.
    switch (style) {
    case Comment:
    case Dirmem:
        return QColor(0x00, 0x00, 0x80);
    case Number:
        return QColor(0xFF, 0x00, 0x00);
    case String:
        return QColor(0x00, 0x80, 0x80);
    case Symbol:
        return QColor(0x00, 0x80, 0x00);
    case Registro:
        return QColor(0x80, 0x00, 0x80);
    }
    return QsciLexer::defaultColor();
}

QFont TSynAsmSyn::defaultFont(int style) const
{
    return styled(QsciLexer::defaultFont(), style);
}

QFont TSynAsmSyn::styled(const QFont &base, int style) const
{
    QFont font = base;
    // Every style sets both faces, so a bold or italic base font is plain for the styles that want
    // neither.
    font.setBold(style == Key || style == Registro || style == Dirmem);
    font.setItalic(style == Comment);
    return font;
}

void TSynAsmSyn::setEditorFont(const QFont &font)
{
    setDefaultFont(font);
    // Each style from Default up to the last one before StyleCount gets the font with its own
    // face.
    for (int style = 0; style < StyleCount; ++style)
        setFont(styled(font, style), style);
}

void TSynAsmSyn::setEnabled(bool on)
{
    // Setting the same state again does not restyle anything.
    if (on == enabled_)
        return;
    enabled_ = on;
    // Restyling happens only once the lexer is attached to an editor.
    if (editor())
        editor()->recolor();
}

// Whole lines are styled, each on its own, from its first byte.
void TSynAsmSyn::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    // The range is widened to whole lines: from is the first line's start, and to is the start of
    // the line after the last one.
    const int firstLine = int(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end));
    const int from = int(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, firstLine));
    const int to = int(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, lastLine + 1));
    startStyling(from);
    // Switched off, the whole range gets the default style in one run.
    if (!enabled_) {
        setStyling(to - from, Default);
        return;
    }

    // The extra byte is room for the terminating zero that SCI_GETTEXTRANGE writes.
    QByteArray text(to - from + 1, '\0');
    ed->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, from, to, text.data());
    AsmScanner scanner;
    int done = from;
    for (int line = firstLine; line <= lastLine; ++line) {
        const int lineStart = int(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
        const int lineEnd = int(ed->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line));
        // Each line is scanned on its own, without its line end, so a token never spans two lines.
        for (scanner.setLine(QByteArrayView(text).sliced(lineStart - from, lineEnd - lineStart)); !scanner.eol();
             scanner.next()) {
            setStyling(int(scanner.tokenLength()), styleOf(scanner.tokenKind()));
            done += int(scanner.tokenLength());
        }
        // What follows a 0 byte, and the line end, keep the default style.
        const int next = line < lastLine ? int(ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1)) : to;
        setStyling(next - done, Default);
        done = next;
    }
}
