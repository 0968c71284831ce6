#include "windows/TypedText.h"

#include "machine/TextConv.h"

#include <QLineEdit>
#include <algorithm>

namespace {
// Code writes nest (a write runs handlers that write other edits), all on the GUI thread.
int codeWrites = 0;
} // namespace

TypedText::TypedText(QLineEdit *edit, int limit, bool upperCase)
    : QValidator(edit), limit_(limit), upperCase_(upperCase), previous_(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { previous_ = text; });
    edit->setValidator(this);
}

QValidator::State TypedText::validate(QString &input, int &pos) const
{
    if (upperCase_)
        for (QChar &c : input)
            c = conv::upperChar1252(c);
    // What the user inserted is what differs from the text before; the part of the old text that
    // stays is kept whole, and the inserted part is cut to the room left beside it (none in an
    // edit that a handler filled past the limit).
    if (codeWrites == 0 && limit_ > 0 && input.size() > limit_ && input.size() > previous_.size()) {
        const qsizetype shorter = std::min(input.size(), previous_.size());
        qsizetype prefix = 0;
        while (prefix < shorter && input.at(prefix) == previous_.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && input.at(input.size() - 1 - suffix) == previous_.at(previous_.size() - 1 - suffix))
            ++suffix;
        const qsizetype inserted = input.size() - prefix - suffix;
        const qsizetype room = std::max<qsizetype>(0, limit_ - prefix - suffix);
        if (inserted > room) {
            input.remove(prefix + room, inserted - room);
            pos = int(prefix + room);
        }
    }
    return Acceptable;
}

void TypedText::writeText(QLineEdit *edit, const QString &text)
{
    ++codeWrites;
    edit->setText(text);
    --codeWrites;
}
