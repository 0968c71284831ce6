#include "platform/gui/MessageBox.h"

#include "platform/UserFile.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QPointer>
#include <QSpacerItem>
#include <algorithm>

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

// A box quotes names and lines of files, and texts of the language files: their control
// characters are shown rather than dropped or obeyed, and the box keeps its own lines.
MessageRequest shownRequest(const MessageRequest &request)
{
    MessageRequest shown = request;
    shown.text = userfile::shown(request.text, userfile::LineBreaks::Kept);
    shown.title = userfile::shown(request.title);
    return shown;
}
} // namespace

void setMessageBoxHook(MessageBoxHook h)
{
    hook() = std::move(h);
}

int showMessageBox(QWidget *parent, const MessageRequest &request)
{
    if (hook())
        return hook()(shownRequest(request));
    return messageBox(parent, request)->exec();
}

std::unique_ptr<QMessageBox> messageBox(QWidget *parent, const MessageRequest &request)
{
    QWidget *owner = startUpOwner() ? startUpOwner().data() : parent;
    const MessageRequest shown = shownRequest(request);
    auto box = std::make_unique<QMessageBox>(shown.icon, shown.title, shown.text, shown.buttons, owner);
    // A file's name or a cell's text may look like markup ("<b>x</b>.asm"): shown as written.
    box->setTextFormat(Qt::PlainText);
    if (owner && owner == startUpOwner())
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    fitMessageBoxTitle(*box);
    fitMessageBoxLines(*box);
    return box;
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

void fitMessageBoxLines(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = box.screen();
    if (!label || !screen || !box.text().contains(QLatin1Char('\n')))
        return;
    const QFontMetrics fm(label->font());
    int widest = 0;
    for (const QString &line : box.text().split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    label->setMinimumWidth(widest + 2);
    // The widest a box grows before it breaks its lines anywhere, even inside a word.
    const int screenWidth = screen->availableGeometry().width();
    const int limit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    box.layout()->activate();
    if (box.layout()->totalMinimumSize().width() > limit)
        label->setMinimumWidth(0);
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
