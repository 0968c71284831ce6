#include "platform/gui/Shell.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl &)> &hook()
{
    static std::function<bool(const QUrl &)> h;
    return h;
}
} // namespace

void setShellOpenHook(std::function<bool(const QUrl &)> h)
{
    hook() = std::move(h);
}

bool shellOpen(const QUrl &url)
{
    if (hook())
        return hook()(url);
    return QDesktopServices::openUrl(url);
}
