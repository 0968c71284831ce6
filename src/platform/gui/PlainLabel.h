#pragma once
// The label every window makes: it shows its text as written. A file's name, a path or a cell's
// text may look like markup ("<b>x</b>.asm"), and a plain QLabel would draw it bold and drop the
// tags. No label of the program is meant to show markup.

#include <QLabel>

class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget *parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr) : PlainLabel(parent) { setText(text); }
};
