/*
 * Cuts a line into tokens in two stages. A table built at compile time gives the class of token
 * each byte can start, and next() takes one step per class: it advances run_ past the token, sets
 * kind_, and leaves tokenPos_ at the token's start. setLine resets the position and scans the
 * first token at once, so a token is always current, and callers call next() until eol(). Words
 * are classified by a binary search over the sorted mnemonic and register tables.
 */
#include "editor/AsmScanner.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace asmsyntax {

namespace {

// What a byte starts; one step of the scanner each.
enum class Start : std::uint8_t { End, Space, LineFeed, Return, String, Dirmem, Comment, Slash, Lower, Greater,
                                  Symbol, Number, Identifier, Unknown };

// Every byte starts as Unknown, so bytes 128–255 and unlisted printables such as ',' or '!' go
// through unknown(). Later assignments override earlier ones, which is why 10 and 13 end up as
// LineFeed and Return rather than Space.
constexpr std::array<Start, 256> makeStarts()
{
    std::array<Start, 256> starts{};
    for (int c = 0; c < 256; ++c)
        starts[c] = Start::Unknown;
    starts[0] = Start::End;
    for (int c = 1; c <= 32; ++c)
        starts[c] = Start::Space;
    starts['\n'] = Start::LineFeed;
    starts['\r'] = Start::Return;
    starts['"'] = Start::String;
    starts['\''] = Start::String;
    starts['#'] = Start::Dirmem;
    starts[';'] = Start::Comment;
    starts['/'] = Start::Slash;
    starts['<'] = Start::Lower;
    starts['>'] = Start::Greater;
    for (char c : std::string_view("&()*+-.:=^{}"))
        starts[static_cast<unsigned char>(c)] = Start::Symbol;
    for (int c = '0'; c <= '9'; ++c)
        starts[c] = Start::Number;
    for (int c = 'A'; c <= 'Z'; ++c) {
        starts[c] = Start::Identifier;
        starts[c + ('a' - 'A')] = Start::Identifier;
    }
    starts['_'] = Start::Identifier;
    return starts;
}

constexpr std::array<Start, 256> Starts = makeStarts();

constexpr bool isIdentChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr bool isNumberChar(unsigned char c)
{
    // Once a digit starts a number, hexadecimal letters, H and dots continue it: "0FFh" and "1.5"
    // are one token each, while "12G" splits into the number "12" and the word "G".
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == 'H' || c == 'h'
        || c == '.';
}

constexpr bool endsLine(unsigned char c)
{
    return c == 0 || c == '\n' || c == '\r';
}

// Lower case, sorted, so that a word is found by a binary search.
constexpr std::array<std::string_view, 53> Mnemonics = {
    "add", "addf", "and", "cla", "clc", "cln", "cmc", "cmp", "dec", "div", "divf", "eap", "ftoi", "hlt", "in",
    "inc", "itof", "jc", "jeq", "jma", "jme", "jmp", "jnc", "jne", "jno", "jo", "lda", "ldb", "ldf", "ldt",
    "loop", "mov", "msg", "mul", "mulf", "nop", "not", "or", "out", "pop", "push", "rol", "ror", "shl", "shr",
    "sta", "stb", "stc", "stf", "sub", "subf", "xab", "xor",
};
// Also sorted; std::binary_search on either table gives wrong answers if an entry is added out of
// order.
constexpr std::array<std::string_view, 4> Registers = {"ax", "bp", "bx", "cx"};

} // namespace

TtkTokenKind wordKind(QByteArrayView word)
{
    // No entry in either table is longer than four letters, so a longer word such as "LOOPS"
    // returns tkIdentifier at once, and every shorter one fits the buffer.
    constexpr qsizetype Longest = 4;
    if (word.size() > Longest)
        return tkIdentifier;
    char lower[Longest];
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char c = word[i];
        // Only ASCII A–Z are lowered; every other byte stays as it is and so matches no table
        // entry.
        lower[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    const std::string_view w(lower, std::size_t(word.size()));
    if (std::binary_search(Mnemonics.begin(), Mnemonics.end(), w))
        return tkKey;
    if (std::binary_search(Registers.begin(), Registers.end(), w))
        return tkRegistro;
    return tkIdentifier;
}

void AsmScanner::setLine(QByteArrayView line)
{
    line_ = line;
    run_ = 0;
    next();
}

void AsmScanner::next()
{
    tokenPos_ = run_;
    // at() returns 0 past the view's end, so a line with no terminator still ends in tkNull, and a
    // 0 byte inside the line ends the scan early.
    const unsigned char c = at(run_);
    switch (Starts[c]) {
    case Start::End:
        kind_ = tkNull;
        break;
    case Start::Space:
        kind_ = tkSpace;
        // The run stops before line breaks so each gets a token of its own; "\r\n" becomes a
        // single token through the Return case.
        do
            ++run_;
        while (at(run_) >= 1 && at(run_) <= 32 && at(run_) != '\n' && at(run_) != '\r');
        break;
    case Start::LineFeed:
        kind_ = tkSpace;
        ++run_;
        break;
    case Start::Return:
        kind_ = tkSpace;
        ++run_;
        if (at(run_) == '\n')
            ++run_;
        break;
    case Start::String:
        string(c);
        break;
    case Start::Dirmem:
        toEndOfLine(tkDirmem);
        break;
    case Start::Comment:
        toEndOfLine(tkComment);
        break;
    case Start::Slash:
        kind_ = tkSymbol;
        ++run_;
        if (at(run_) == '/')
            ++run_;
        break;
    // "<", "<=" and "<>" are each a single symbol token.
    case Start::Lower:
        kind_ = tkSymbol;
        ++run_;
        if (at(run_) == '=' || at(run_) == '>')
            ++run_;
        break;
    case Start::Greater:
        kind_ = tkSymbol;
        ++run_;
        if (at(run_) == '=')
            ++run_;
        break;
    case Start::Symbol:
        kind_ = tkSymbol;
        ++run_;
        break;
    case Start::Number:
        kind_ = tkNumber;
        // Only a decimal digit can start a number, so "FFh" is scanned as a word.
        do
            ++run_;
        while (isNumberChar(at(run_)));
        break;
    case Start::Identifier:
        identifier();
        break;
    case Start::Unknown:
        unknown();
        break;
    }
}

void AsmScanner::toEndOfLine(TtkTokenKind kind)
{
    // The token runs from the '#' or ';' up to the line break or 0, which is then scanned as its
    // own token.
    kind_ = kind;
    do
        ++run_;
    while (!endsLine(at(run_)));
}

// Two quotes right after the opening one are skipped first, so that '''x' is one string. An
// unclosed string runs to the end of the line.
void AsmScanner::string(unsigned char quote)
{
    kind_ = tkString;
    // For '''x', run_ is 0 and bytes 1 and 2 are quotes, so run_ becomes 2; the loop then moves to
    // 'x' at 3 and stops at the quote at 4, and the final step gives a token of length 5.
    if (at(run_ + 1) == quote && at(run_ + 2) == quote)
        run_ += 2;
    while (!endsLine(at(run_))) {
        ++run_;
        if (at(run_) == quote)
            break;
    }
    if (at(run_) != 0)
        ++run_;
}

void AsmScanner::identifier()
{
    // Digits and underscores continue a word, so "AX1" is an identifier. The word's end is found
    // first so that its exact slice can be classified.
    qsizetype end = run_;
    while (isIdentChar(at(end)))
        ++end;
    kind_ = wordKind(line_.sliced(run_, end - run_));
    run_ = end;
}

// A character outside ASCII is one token of all its bytes: the lead byte and the continuation
// bytes after it, as many as the lead byte announces.
void AsmScanner::unknown()
{
    kind_ = tkIdentifier;
    const unsigned char lead = at(run_);
    ++run_;
    // As in UTF-8, the lead byte gives the number of continuation bytes: 0xC0–0xDF one, 0xE0–0xEF
    // two, 0xF0–0xF7 three. Stray continuation bytes, and bytes from 0xF8 up, stand alone.
    const int continuation = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The loop stops at the first byte that is not of the form 10xxxxxx, so a cut-short sequence
    // does not take in the next character.
    for (int i = 0; i < continuation && (at(run_) & 0xC0) == 0x80; ++i)
        ++run_;
}

} // namespace asmsyntax
