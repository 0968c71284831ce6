#include "windows/ScrollingBody.h"

#include "windows/WindowPlaces.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace formkit {

namespace {

class Body : public QScrollArea {
public:
    explicit Body(QWidget *window) : QScrollArea(window), window_(window)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(new QWidget);
        window->installEventFilter(this);
    }

    QSize sizeHint() const override
    {
        // Contents of a fixed size, whether the window's or their layout's, are that size.
        const QWidget *contents = widget();
        QSize size = contents->minimumSize() == contents->maximumSize() ? contents->minimumSize() : contents->sizeHint();
        const int tallest = this->tallest();
        if (tallest > 0 && size.height() > tallest) {
            size.setHeight(tallest);
            size.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // The contents changed their size, or the window its screen or its frame.
        if ((watched == widget() && type == QEvent::Resize)
            || (watched == window_ && (type == QEvent::Move || type == QEvent::Show) && tallest() != tallestSeen_)) {
            tallestSeen_ = tallest();
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // The body's height where the window's frame fills the screen's available height.
    int tallest() const
    {
        const QScreen *screen = window_->screen();
        if (!screen)
            return 0;
        const QMargins frame = places::frameOf(window_);
        return screen->availableGeometry().height() - frame.top() - frame.bottom();
    }

    QWidget *window_;
    int tallestSeen_ = 0;
};

} // namespace

QWidget *scrollingBody(QWidget *window)
{
    auto *body = new Body(window);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return body->widget();
}

} // namespace formkit
