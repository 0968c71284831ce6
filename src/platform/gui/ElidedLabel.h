#pragma once
// A one-line label that, when its text is wider than itself, shows the text's start and end
// with "…" between them (so a long file path keeps its file name) and the whole text as its
// tooltip. It asks for no more room than its minimum width: a long text never widens a window.

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as painted.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
};
