#include "windows/ScrollingBody.h"

#include "windows/WindowPlaces.h"

#include <QEvent>
#include <QLayout>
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
        // Made while the window is: its growth limit reaches the body once the window is whole.
        if (auto *growing = dynamic_cast<places::Growing *>(window))
            growing->whenTallestChanges([this] { follow(); });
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
        if (watched == widget() && type == QEvent::Resize)
            updateGeometry();
        else if (watched == window_ && (type == QEvent::Move || type == QEvent::Show))
            follow();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // Takes a new height limit in.
    void follow()
    {
        if (tallest() != tallestSeen_) {
            tallestSeen_ = tallest();
            updateGeometry();
        }
    }

    // The body's height where the window's frame is as tall as it may grow: the screen's
    // available height, or less where growing further would cover a part of the main window.
    int tallest() const
    {
        if (!window_->screen())
            return 0;
        const QMargins frame = places::frameOf(window_);
        return places::tallestFrame(window_) - frame.top() - frame.bottom();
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

QSize bodyContentsSize(const QWidget *window)
{
    const auto *body = window->findChild<const QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    return body && body->widget() ? body->widget()->sizeHint() : QSize();
}

QSize laidOutContentsSize(QWidget *window)
{
    // Contents whose height follows their width (a label that breaks its lines) ask for their
    // size anew once the layout has given them their width: the layouts run, outermost first,
    // until the size asked for no longer changes.
    const QList<QLayout *> layouts = window->findChildren<QLayout *>();
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    QSize size;
    for (int round = 0; round < 4; ++round) {
        for (QWidget *w : widgets)
            w->updateGeometry();
        for (QLayout *layout : layouts)
            layout->invalidate();
        for (QLayout *layout : layouts)
            layout->activate();
        const QSize now = bodyContentsSize(window);
        if (now == size)
            break;
        size = now;
    }
    return size;
}

} // namespace formkit
