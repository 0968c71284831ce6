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
    // What the user inserted ends at the caret: the text after it is the old text's tail, the
    // text before the insertion the old text's head. Only the inserted part is cut to the room
    // left beside them (none in an edit that a handler filled past the limit). Reading the tail
    // from the caret, not by comparing texts, keeps a pasted text that ends like the replaced one
    // whole where it should be.
    if (codeWrites == 0 && limit_ > 0 && input.size() > limit_ && input.size() > previous_.size()) {
        const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
        const qsizetype suffix = std::min<qsizetype>(input.size() - caret, previous_.size());
        const qsizetype headRoom = std::min<qsizetype>(caret, previous_.size() - suffix);
        qsizetype prefix = 0;
        while (prefix < headRoom && input.at(prefix) == previous_.at(prefix))
            ++prefix;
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
