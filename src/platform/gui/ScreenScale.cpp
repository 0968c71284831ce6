#include "platform/gui/ScreenScale.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QtGlobal>
#include <algorithm>

namespace {

// Qt takes a factor only when it is a positive number.
double factor(const QByteArray &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 ? value : 1.0;
}

} // namespace

double requestedScale(const QByteArray &scaleFactor, const QByteArray &screenFactors, const QString &name, int index)
{
    double scale = scaleFactor.trimmed().isEmpty() ? 1.0 : factor(scaleFactor);
    // "2;1" gives the screens' factors in order, "HDMI-1=2;DP-1=1" by name.
    const QList<QByteArray> entries = screenFactors.split(';');
    for (int i = 0; i < entries.size(); ++i) {
        const QByteArray &entry = entries[i];
        const qsizetype equals = entry.indexOf('=');
        if (equals >= 0 ? QString::fromLocal8Bit(entry.left(equals).trimmed()) == name : i == index) {
            if (!entry.mid(equals + 1).trimmed().isEmpty())
                scale *= factor(entry.mid(equals + 1));
            break;
        }
    }
    return scale;
}

double requestedScale(const QScreen &screen)
{
    return requestedScale(qgetenv("QT_SCALE_FACTOR"), qgetenv("QT_SCREEN_SCALE_FACTORS"), screen.name(),
                          int(QGuiApplication::screens().indexOf(const_cast<QScreen *>(&screen))));
}

int fontDpi(const QScreen &screen)
{
    // A scale the ratio does not hold never lowers the resolution the screen reports.
    const double fontPart = std::max(1.0, screen.devicePixelRatio() / requestedScale(screen));
    return qRound(screen.logicalDotsPerInch() * fontPart);
}

int devicePixelWidth(const QScreen &screen)
{
    return qRound(screen.geometry().width() * screen.devicePixelRatio());
}
