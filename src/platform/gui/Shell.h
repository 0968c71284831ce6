#pragma once
// Opening a file, web page or mailto link with the desktop's own handler.

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// Hands `url` to the desktop's opener (xdg-open, found on PATH) and returns at once. When the
// opener cannot be started or ends with a failure, `failed` runs later on this thread, from the
// event loop, as long as `context` still exists. An opener that keeps running (a browser it
// started and stays with) is neither waited for nor ended, also not when the program ends.
void shellOpen(const QUrl &url, QObject *context, std::function<void()> failed);

// Tests answer in place of the opener: the hook gets each url and returns whether it opened;
// a refusal runs `failed` at once. An empty function restores the opener.
void setShellOpenHook(std::function<bool(const QUrl &)> hook);
