#pragma once
// The source text editor's correction of typed words: a word that another assembler names (jg,
// print, ld32...) becomes this machine's mnemonic when a word-ending key follows it.

#include <QString>
#include <QStringView>

namespace autocorrect {

// Letters, digits and "_" make up a word; every other typed character ends one.
bool isWordCharacter(QChar c);

// Where the word that ends at `end` of `line` starts, or -1 when no word ends there.
qsizetype wordStart(QStringView line, qsizetype end);

// The correction of a whole word, ignoring case, in the case it was typed in (all capitals, all
// small letters, or a capital first letter); the empty text when the word is not corrected.
// The first entry of the list that matches wins.
QString replacement(QStringView word);

} // namespace autocorrect
