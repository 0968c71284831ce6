#include "windows/KeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace {

class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(QLineEdit *edit, KeyFilterFunction filter, int limit, ControlKeys controlKeys)
        : QObject(edit), edit_(edit), filter_(std::move(filter)), limit_(limit), controlKeys_(controlKeys)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+V and its kin: some platforms give the letter as text instead of the control
        // character, others no text at all; the key tells which character it types.
        if (key->modifiers() & Qt::ControlModifier) {
            const int k = key->key();
            const bool letter = k >= Qt::Key_A && k <= Qt::Key_Z;
            if (controlKeys_ == ControlKeys::Pass || (key->modifiers() & Qt::AltModifier)
                || (!letter && k != Qt::Key_Backspace))
                return false;
            const QChar control(char16_t(letter ? k - Qt::Key_A + 1 : 8));
            return filterTyped(control, QString(control));
        }
        const QString text = key->text();
        if (text.isEmpty() || text.at(0).unicode() == 127)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        return filterTyped(text.at(0), text);
    }

private:
    // `typed` is the key's character, which the filter may change (to upper case, say).
    bool filterTyped(QChar typed, const QString &text)
    {
        const QChar original = typed;
        switch (filter_(typed, *edit_)) {
        case KeyVerdict::Refuse:
            QApplication::beep();
            return true;
        case KeyVerdict::Drop:
            return true;
        case KeyVerdict::Pass:
            break;
        }
        if (typed.unicode() < 32)
            return false; // Backspace, the clipboard keys: the edit does their work
        if (limit_ > 0 && edit_->text().size() - edit_->selectedText().size() + 1 > limit_)
            return true;
        if (typed == original && text.size() == 1)
            return false;
        edit_->insert(QString(typed));
        return true;
    }

    QLineEdit *edit_;
    KeyFilterFunction filter_;
    int limit_;
    ControlKeys controlKeys_;
};

} // namespace

void installKeyFilter(QLineEdit *edit, KeyFilterFunction filter, int typedLimit, ControlKeys controlKeys)
{
    // Composed characters would otherwise arrive as input-method text, past the filter.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->installEventFilter(new TypedKeyFilter(edit, std::move(filter), typedLimit, controlKeys));
}

KeyVerdict hexadecimalKey(QChar &typed, const QLineEdit &)
{
    const char16_t u = typed.unicode();
    const bool ok = (u >= 1 && u <= 30) || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')
        || (u >= u'a' && u <= u'f');
    return ok ? KeyVerdict::Pass : KeyVerdict::Refuse;
}
