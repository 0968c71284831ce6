#include "platform/gui/Shell.h"

#include <QMetaObject>
#include <QPointer>
#include <QProcess>

namespace {
std::function<bool(const QUrl &)> &hook()
{
    static std::function<bool(const QUrl &)> h;
    return h;
}

// Every opener takes a file as a path; a link goes as it is written.
QString openerArgument(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString::fromUtf8(url.toEncoded());
}
} // namespace

void setShellOpenHook(std::function<bool(const QUrl &)> h)
{
    hook() = std::move(h);
}

void shellOpen(const QUrl &url, QObject *context, std::function<void()> failed)
{
    if (hook()) {
        if (!hook()(url) && failed)
            failed();
        return;
    }
    // QDesktopServices reports success once the opener has started, so its failure would go
    // unseen. The process has no parent: destroying a QProcess kills it and waits for it, which
    // would end a browser the opener still runs when a window or the program goes. It deletes
    // itself once the opener has ended (and been reaped); one still running at the program's end
    // is left to run on.
    auto *opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({openerArgument(url)});
    // Nothing is read from the opener or written to it: a pipe left unread would stop a browser
    // that writes much once it is full.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    const QPointer<QObject> receiver(context);
    // Told from the event loop, never from inside start(): the report may show a modal box.
    const auto ended = [opener, receiver, failed](bool opened) {
        opener->deleteLater();
        if (!opened && failed && receiver)
            QMetaObject::invokeMethod(receiver.data(), failed, Qt::QueuedConnection);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
    QObject::connect(opener, &QProcess::finished, opener, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    opener->start();
}
