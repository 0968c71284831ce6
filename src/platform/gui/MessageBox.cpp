#include "platform/gui/MessageBox.h"

#include <QApplication>

namespace {
MessageBoxHook &hook()
{
    static MessageBoxHook h;
    return h;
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
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    return box.exec();
}

void showPlainMessage(QWidget *parent, const QString &text)
{
    showMessageBox(parent, {text, QApplication::applicationName(), QMessageBox::NoIcon, QMessageBox::Ok});
}

bool messageBoxHooked()
{
    return bool(hook());
}
