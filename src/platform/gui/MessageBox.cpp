#include "platform/gui/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPointer>
#include <QSpacerItem>

namespace {
MessageBoxHook &hook()
{
    static MessageBoxHook h;
    return h;
}

QPointer<QWidget> &startUpOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}
} // namespace

void setMessageBoxHook(MessageBoxHook h)
{
    hook() = std::move(h);
}

int showMessageBox(QWidget *parent, const MessageRequest &request)
{
    if (hook())
        return hook()(request);
    QWidget *owner = startUpOwner() ? startUpOwner().data() : parent;
    QMessageBox box(request.icon, request.title, request.text, request.buttons, owner);
    if (owner && owner == startUpOwner())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    fitMessageBoxTitle(box);
    return box.exec();
}

void fitMessageBoxTitle(QMessageBox &box)
{
    // The window manager's title font is unknown here: the bold application font stands for it.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // The bar's icon and its three buttons with their gaps.
    constexpr int BarExtras = 130;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + BarExtras;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void showPlainMessage(QWidget *parent, const QString &text)
{
    showMessageBox(parent, {text, QApplication::applicationName(), QMessageBox::NoIcon, QMessageBox::Ok});
}

void setStartUpBoxOwner(QWidget *owner)
{
    startUpOwner() = owner;
}

bool messageBoxHooked()
{
    return bool(hook());
}
