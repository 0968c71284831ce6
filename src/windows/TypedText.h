#pragma once
// What the user may put into a line edit: upper case where the edit shows it, and a limit on the
// characters typed or pasted. Texts written by code through writeText() pass whole, which is why
// the limit is not the edit's own maximum length: that would cut them too.

#include <QString>
#include <QValidator>

class QLineEdit;

class TypedText : public QValidator {
public:
    // Installs itself on `edit`; a limit of 0 binds nothing.
    TypedText(QLineEdit *edit, int limit, bool upperCase);

    void setLimit(int limit) { limit_ = limit; }
    State validate(QString &input, int &pos) const override;

    // A text written by code: upper-cased where the edit shows upper case, never cut.
    static void writeText(QLineEdit *edit, const QString &text);

private:
    int limit_;
    bool upperCase_;
    QString previous_;
};
