#include "platform/gui/Fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

namespace {

// Runs in every program that shows the windows (the program, the runner, the tests) as its
// application object is made, before any font is looked up.
void preferInstalledFaces()
{
    QFont::insertSubstitution(QStringLiteral("Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Monospace"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Nimbus Mono PS"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(preferInstalledFaces)

QFont monospaceFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

QFont monospaceFontFitting(const QString &sample, int width, int maxPixelSize)
{
    QFont font = monospaceFont(maxPixelSize);
    for (int size = maxPixelSize; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(sample) <= width)
            break;
    }
    return font;
}
