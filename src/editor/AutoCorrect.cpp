/*
 * Corrects a word typed in another assembler's style to this machine's mnemonic. wordStart walks
 * back from the cursor over word characters to find the word a word-ending key closes. replacement
 * searches a fixed table without regard to case and gives the result back in the typed word's
 * case.
 */
#include "editor/AutoCorrect.h"

namespace autocorrect {

namespace {

struct Entry {
    QStringView typed;
    QStringView replacement;
};

// Searched from the top, so a word listed twice takes its first entry. Replacements are stored in
// small letters, and replacement() raises their case.
constexpr Entry Entries[] = {
    {u"jg", u"jma"},     {u"jl", u"jme"},     {u"je", u"jeq"},     {u"lsl", u"shl"},    {u"lsr", u"shr"},
    {u"beq", u"jeq"},    {u"bne", u"jne"},    {u"print", u"eap"},  {u"jz", u"jeq"},     {u"jnz", u"jne"},
    {u"jb", u"jc"},      {u"jnae", u"jc"},    {u"jnb", u"jnc"},    {u"jae", u"jnc"},    {u"jnle", u"jma"},
    {u"jnge", u"jme"},   {u"ld32", u"ldf"},   {u"st32", u"stf"},   {u"jeqq", u"jeq"},   {u"con32", u"itof"},
    {u"etof", u"itof"},  {u"ftoe", u"ftoi"},
};

// True only with at least one capital and no small letter: "JG" gives true, while "Jg" and a word
// of digits give false.
bool allCapitals(QStringView word)
{
    bool letter = false;
    for (QChar c : word) {
        if (c.isLower())
            return false;
        letter = letter || c.isUpper();
    }
    return letter;
}

} // namespace

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

qsizetype wordStart(QStringView line, qsizetype end)
{
    if (end <= 0 || end > line.size())
        return -1;
    qsizetype start = end;
    while (start > 0 && isWordCharacter(line[start - 1]))
        --start;
    // When start equals end, the character before `end` is no word character (a blank, say), so no
    // word ends there.
    return start < end ? start : -1;
}

QString replacement(QStringView word)
{
    for (const Entry &entry : Entries) {
        if (word.compare(entry.typed, Qt::CaseInsensitive) != 0)
            continue;
        const QString small = entry.replacement.toString();
        if (allCapitals(word))
            return small.toUpper();
        // A capital first letter with a small letter after it, e.g. "Jg", gives "Jma".
        if (word.front().isUpper())
            return small.front().toUpper() + small.mid(1);
        return small;
    }
    return QString();
}

} // namespace autocorrect
