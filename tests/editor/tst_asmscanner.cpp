// The syntax colours' scanner: source lines cut into tokens of the right kind and byte length.

#include "editor/AsmScanner.h"

#include <QTest>

using namespace asmsyntax;

namespace {

// One expected or scanned token, its kind plus the exact bytes it covers; equality needs both to
// match, so comparing two lists checks every token's kind and byte length.
struct Token {
    TtkTokenKind kind;
    QByteArray text;
    bool operator==(const Token &o) const { return kind == o.kind && text == o.text; }
};
using Tokens = QList<Token>;

const char *kindName(TtkTokenKind kind)
{
    // The names are looked up by using the kind as an index, so their order must follow the values
    // of TtkTokenKind for failure messages to print the right kind.
    static const char *const names[] = {"tkComment", "tkIdentifier", "tkKey",    "tkNull",   "tkNumber", "tkSpace",
                                        "tkString",  "tkSymbol",     "tkRegistro", "tkDirmem", "tkUnknown"};
    return names[kind];
}

// Every token up to the line's end; the tokens must cover the line without gaps.
Tokens scan(const QByteArray &line)
{
    Tokens tokens;
    AsmScanner scanner;
    // Where the next token must begin: after "   " at 0 with length 3 it must be 3, so a skipped
    // or overlapping byte is caught.
    qsizetype expectedPos = 0;
    for (scanner.setLine(line); !scanner.eol(); scanner.next()) {
        // A gap, an overlap or a zero-length token ends the scan with one tkUnknown token carrying
        // the position, which cannot equal any expected list and so shows up in the failure
        // output.
        if (scanner.tokenPos() != expectedPos || scanner.tokenLength() <= 0)
            return {{tkUnknown, "gap or empty token at " + QByteArray::number(scanner.tokenPos())}};
        // The text is cut from the line by position and length, so the expected bytes pin both
        // where the scanner starts a token and how long it says it is.
        tokens.append({scanner.tokenKind(), line.mid(scanner.tokenPos(), scanner.tokenLength())});
        expectedPos = scanner.tokenPos() + scanner.tokenLength();
    }
    // At end of line the scanner must report length 0; any other length adds an extra token so the
    // comparison fails.
    if (scanner.tokenLength() != 0)
        tokens.append({tkUnknown, "line end with a length"});
    return tokens;
}

} // namespace

template <>
char *QTest::toString(const Token &t)
{
    // Lets QCOMPARE print tokens on failure; the listed characters stay readable while tabs,
    // control bytes and non-ASCII bytes show as %XX, and qstrdup gives the new[]-allocated copy
    // QTest frees with delete[].
    return qstrdup(QByteArray(kindName(t.kind) + QByteArray(" \"") + t.text.toPercentEncoding(" ;'\"#<>=") + "\"")
                       .constData());
}

// tokens checks how whole lines are cut into tokens through scan; words checks wordKind on single
// words.
class TestAsmScanner : public QObject {
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Tokens>("expected");

        const Token blank{tkSpace, " "};
        // The comma has no symbol rule, so it comes out as a one-byte identifier, as in the
        // "characters without a rule" row.
        const Token comma{tkIdentifier, ","};
        // "1C" starts with a digit, so it is one number running over the hex letter C.
        QTest::newRow("instruction with comment")
            << QByteArray("   MOV AX,1C   ;cargo en AX el primer numero")
            << Tokens{{tkSpace, "   "}, {tkKey, "MOV"}, blank, {tkRegistro, "AX"}, comma, {tkNumber, "1C"},
                      {tkSpace, "   "}, {tkComment, ";cargo en AX el primer numero"}};
        QTest::newRow("blanks between words") << QByteArray("   IN    AX,1")
                                              << Tokens{{tkSpace, "   "}, {tkKey, "IN"}, {tkSpace, "    "},
                                                        {tkRegistro, "AX"}, comma, {tkNumber, "1"}};
        // A tab, a blank and the control byte \x01 merge into a single space token.
        QTest::newRow("tab and blanks are one token") << QByteArray("\t \x01MOV")
                                                      << Tokens{{tkSpace, "\t \x01"}, {tkKey, "MOV"}};
        // A lone "A" is neither a register nor a keyword, so it is an identifier.
        QTest::newRow("letter address") << QByteArray("   JMA A       ;Salto")
                                        << Tokens{{tkSpace, "   "}, {tkKey, "JMA"}, blank, {tkIdentifier, "A"},
                                                  {tkSpace, "       "}, {tkComment, ";Salto"}};
        // The scanner has no context: a mnemonic in operand place is still coloured as a keyword.
        QTest::newRow("address spelling a mnemonic")
            << QByteArray("JMP ADD") << Tokens{{tkKey, "JMP"}, blank, {tkKey, "ADD"}};
        // After a leading digit, hex letters, the letter h and a dot all stay in the number: "2ah"
        // and "0.5" are each one token.
        QTest::newRow("addresses starting with a digit")
            << QByteArray("JMP 1FA 2ah 0.5") << Tokens{{tkKey, "JMP"}, blank, {tkNumber, "1FA"}, blank,
                                                       {tkNumber, "2ah"}, blank, {tkNumber, "0.5"}};
        // "g" is not a hex letter or h, so the number "1F" stops before it and "g" starts a new
        // token.
        QTest::newRow("a number ends at a letter past F")
            << QByteArray("1Fg") << Tokens{{tkNumber, "1F"}, {tkIdentifier, "g"}};
        // Keywords and registers are matched without regard to case, mixed case included.
        QTest::newRow("any case") << QByteArray("mov aX,Bx cX bP Loop")
                                  << Tokens{{tkKey, "mov"}, blank, {tkRegistro, "aX"}, comma, {tkRegistro, "Bx"},
                                            blank, {tkRegistro, "cX"}, blank, {tkRegistro, "bP"}, blank,
                                            {tkKey, "Loop"}};
        // Only whole words match: "AX1" and "MOVE" hold a register and a mnemonic but are
        // identifiers.
        QTest::newRow("register with a digit") << QByteArray("AX1") << Tokens{{tkIdentifier, "AX1"}};
        QTest::newRow("mnemonic with a letter") << QByteArray("MOVE") << Tokens{{tkIdentifier, "MOVE"}};
        // Only AX, BX, CX and BP count as registers; other x86 names and an underscore prefix are
        // identifiers.
        QTest::newRow("other x86 registers")
            << QByteArray("EAX DX SP _ax") << Tokens{{tkIdentifier, "EAX"}, blank, {tkIdentifier, "DX"}, blank,
                                                     {tkIdentifier, "SP"}, blank, {tkIdentifier, "_ax"}};
        QTest::newRow("shared buckets")
            << QByteArray("dec clc inc jeq rol shl ror shr")
            << Tokens{{tkKey, "dec"}, blank, {tkKey, "clc"}, blank, {tkKey, "inc"}, blank, {tkKey, "jeq"}, blank,
                      {tkKey, "rol"}, blank, {tkKey, "shl"}, blank, {tkKey, "ror"}, blank, {tkKey, "shr"}};
        // x cannot continue a number, so "0x12" splits into "0" and the identifier "x12".
        QTest::newRow("0x prefix") << QByteArray("0x12") << Tokens{{tkNumber, "0"}, {tkIdentifier, "x12"}};
        // A minus is never part of a number; it is a symbol of its own.
        QTest::newRow("minus before a digit") << QByteArray("-5") << Tokens{{tkSymbol, "-"}, {tkNumber, "5"}};

        // "#" starts an address-line token that runs to the end of the line, swallowing any
        // comment and quotes after it.
        QTest::newRow("address line") << QByteArray("#D") << Tokens{{tkDirmem, "#D"}};
        QTest::newRow("address line with a comment")
            << QByteArray("#1F ;aqui 'x'") << Tokens{{tkDirmem, "#1F ;aqui 'x'"}};
        QTest::newRow("blanks before an address line")
            << QByteArray("  #D") << Tokens{{tkSpace, "  "}, {tkDirmem, "#D"}};

        // The string ends at its closing quote, and the semicolon after it starts a comment
        // running to the end of the line.
        QTest::newRow("string then comment")
            << QByteArray("   MSG 'Programa Ejemplo 2'  ;Muestro el mensaje en Pantalla")
            << Tokens{{tkSpace, "   "}, {tkKey, "MSG"}, blank, {tkString, "'Programa Ejemplo 2'"}, {tkSpace, "  "},
                      {tkComment, ";Muestro el mensaje en Pantalla"}};
        // Inside a string neither ";" nor "#" starts a comment or an address line.
        QTest::newRow("semicolon and hash inside strings")
            << QByteArray("'a;b' \"#c;\"") << Tokens{{tkString, "'a;b'"}, blank, {tkString, "\"#c;\""}};
        // Two apostrophes followed by a non-quote make an empty, closed string.
        QTest::newRow("two apostrophes") << QByteArray("''x") << Tokens{{tkString, "''"}, {tkIdentifier, "x"}};
        // A doubled quote inside a string stands for one quote: trace ' opens, '' stays inside, x,
        // ' closes, giving the five-byte "'''x'".
        QTest::newRow("doubled quotes after the opening one")
            << QByteArray("'''x' y") << Tokens{{tkString, "'''x'"}, blank, {tkIdentifier, "y"}};
        QTest::newRow("doubled double quotes")
            << QByteArray("\"\"\"x\" y") << Tokens{{tkString, "\"\"\"x\""}, blank, {tkIdentifier, "y"}};
        // Only the quote that opened the string can close it.
        QTest::newRow("the other quote inside") << QByteArray("\"it's\"") << Tokens{{tkString, "\"it's\""}};
        // An unclosed string runs to the end of the line, taking the semicolon with it, so no
        // comment follows.
        QTest::newRow("unclosed string") << QByteArray("EAP 'Hola ;no")
                                         << Tokens{{tkKey, "EAP"}, blank, {tkString, "'Hola ;no"}};
        QTest::newRow("lone quote") << QByteArray("'") << Tokens{{tkString, "'"}};

        // "//" is a two-character symbol, not a comment; a single "/" is a one-character symbol.
        QTest::newRow("two slashes") << QByteArray("//x/") << Tokens{{tkSymbol, "//"}, {tkIdentifier, "x"},
                                                                     {tkSymbol, "/"}};
        QTest::newRow("two-character symbols")
            << QByteArray("<=<>>=") << Tokens{{tkSymbol, "<="}, {tkSymbol, "<>"}, {tkSymbol, ">="}};
        // "=<" is not a pair, so it scans as two one-character symbols.
        QTest::newRow("equals then lower") << QByteArray("=<") << Tokens{{tkSymbol, "="}, {tkSymbol, "<"}};
        // Pairs are taken greedily from the left: "<" cannot pair with "<", then "<>" pairs,
        // leaving ">".
        QTest::newRow("lower twice, greater twice")
            << QByteArray("<<>>") << Tokens{{tkSymbol, "<"}, {tkSymbol, "<>"}, {tkSymbol, ">"}};
        QTest::newRow("one-character symbols")
            << QByteArray("&()*+.:^{}")
            << Tokens{{tkSymbol, "&"}, {tkSymbol, "("}, {tkSymbol, ")"}, {tkSymbol, "*"}, {tkSymbol, "+"},
                      {tkSymbol, "."}, {tkSymbol, ":"}, {tkSymbol, "^"}, {tkSymbol, "{"}, {tkSymbol, "}"}};
        // Every character without a rule becomes a one-byte identifier, DEL included.
        QTest::newRow("characters without a rule")
            << QByteArray("!$%?@[]\\`|~\x7f")
            << Tokens{{tkIdentifier, "!"}, {tkIdentifier, "$"}, {tkIdentifier, "%"}, {tkIdentifier, "?"},
                      {tkIdentifier, "@"}, {tkIdentifier, "["}, {tkIdentifier, "]"}, {tkIdentifier, "\\"},
                      {tkIdentifier, "`"}, {tkIdentifier, "|"}, {tkIdentifier, "~"}, {tkIdentifier, "\x7f"}};
        // An identifier stops at a non-ASCII byte, and each multi-byte UTF-8 character becomes one
        // token, never split.
        QTest::newRow("accented letter outside a string")
            << QByteArray("canci\xc3\xb3n") << Tokens{{tkIdentifier, "canci"}, {tkIdentifier, "\xc3\xb3"},
                                                     {tkIdentifier, "n"}};
        // Inside strings and comments multi-byte characters stay within the token.
        QTest::newRow("accented letters in a comment and a string")
            << QByteArray("'\xc3\xb3' ;\xc3\xb1") << Tokens{{tkString, "'\xc3\xb3'"}, blank, {tkComment, ";\xc3\xb1"}};
        QTest::newRow("three- and four-byte characters")
            << QByteArray("\xe2\x82\xac\xf0\x9f\x98\x80x") << Tokens{{tkIdentifier, "\xe2\x82\xac"},
                                                                 {tkIdentifier, "\xf0\x9f\x98\x80"}, {tkIdentifier, "x"}};
        // A lead byte not followed by a continuation byte, and a stray continuation byte, each
        // form a one-byte token.
        QTest::newRow("broken UTF-8 byte by byte")
            << QByteArray("\xc3z\x80") << Tokens{{tkIdentifier, "\xc3"}, {tkIdentifier, "z"}, {tkIdentifier, "\x80"}};

        // An empty line reaches end of line at once and yields no tokens.
        QTest::newRow("empty line") << QByteArray() << Tokens{};
        // The explicit size keeps the NUL in the array; the scanner treats NUL as the line end, so
        // nothing after it is scanned.
        QTest::newRow("NUL ends the scan")
            << QByteArray("MOV\0AX ;x", 9) << Tokens{{tkKey, "MOV"}};
        // A NUL also cuts a string short, leaving "'a" as an unclosed string.
        QTest::newRow("NUL ends a comment and a string")
            << QByteArray("'a\0b' ;c\0d", 10) << Tokens{{tkString, "'a"}};
        // CR, LF and CRLF are space tokens of their own; CRLF is one token, but two LFs give two
        // tokens.
        QTest::newRow("line breaks")
            << QByteArray("A\r\nB\rC\n\n") << Tokens{{tkIdentifier, "A"}, {tkSpace, "\r\n"}, {tkIdentifier, "B"},
                                                     {tkSpace, "\r"}, {tkIdentifier, "C"}, {tkSpace, "\n"},
                                                     {tkSpace, "\n"}};
        // A comment stops before a line break rather than taking it in.
        QTest::newRow("comment ends at a line break")
            << QByteArray(";a\r\nB") << Tokens{{tkComment, ";a"}, {tkSpace, "\r\n"}, {tkIdentifier, "B"}};
    }
    void tokens()
    {
        QFETCH(QByteArray, line);
        QFETCH(Tokens, expected);
        QCOMPARE(scan(line), expected);
    }

    // Every mnemonic and register is known, in upper and lower case.
    void words_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("kind");
        // Each mnemonic becomes two rows, tagged by the word itself, one lower case and one upper
        // case.
        const QByteArray mnemonics = "lda,sta,xab,cla,push,pop,inc,dec,mov,and,not,or,xor,rol,ror,shl,shr,add,sub,"
                                     "mul,div,cln,clc,stc,cmc,loop,jmp,jeq,cmp,jme,jma,jc,jnc,jo,jno,jne,ldt,eap,msg,"
                                     "ldb,stb,ldf,stf,addf,subf,mulf,divf,itof,ftoi,in,out,nop,hlt";
        for (const QByteArray &w : mnemonics.split(',')) {
            QTest::newRow(w.constData()) << w << int(tkKey);
            QTest::newRow(w.toUpper().constData()) << w.toUpper() << int(tkKey);
        }
        for (const QByteArray &w : QByteArray("ax,bx,cx,bp").split(',')) {
            QTest::newRow(w.constData()) << w << int(tkRegistro);
            QTest::newRow(w.toUpper().constData()) << w.toUpper() << int(tkRegistro);
        }
        // Prefixes, extensions and near-misses of mnemonics must stay identifiers, since only
        // whole words match.
        for (const char *w : {"a", "ad", "addff", "lda1", "ld", "j", "lo", "pus", "ftoix", "x", "zzzz"})
            QTest::newRow(w) << QByteArray(w) << int(tkIdentifier);
    }
    void words()
    {
        QFETCH(QByteArray, word);
        QFETCH(int, kind);
        QCOMPARE(int(wordKind(word)), kind);
    }
};

// No application object is created; the scanner and wordKind run without one.
QTEST_APPLESS_MAIN(TestAsmScanner)
#include "tst_asmscanner.moc"
