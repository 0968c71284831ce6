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
    // What the user inserted ends at the cursor: drop its end beyond the room left. An edit that
    // a handler filled past the limit takes nothing more, but keeps its text.
    const qsizetype room = std::max<qsizetype>(limit_, previous_.size());
    if (codeWrites == 0 && limit_ > 0 && input.size() > room) {
        const qsizetype excess = input.size() - room;
        const qsizetype from = std::max<qsizetype>(0, pos - excess);
        input.remove(from, excess);
        pos = int(from);
    }
    return Acceptable;
}

void TypedText::writeText(QLineEdit *edit, const QString &text)
{
    ++codeWrites;
    edit->setText(text);
    --codeWrites;
}
