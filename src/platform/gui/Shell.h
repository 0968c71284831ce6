#pragma once
// Opening a file, web page or mailto link with the desktop's own handler.

#include <QString>
#include <QUrl>
#include <functional>

// Returns whether the desktop accepted it; callers that report nothing may ignore it.
bool shellOpen(const QUrl &url);

// Tests record what would be opened instead of starting a program.
void setShellOpenHook(std::function<bool(const QUrl &)> hook);
