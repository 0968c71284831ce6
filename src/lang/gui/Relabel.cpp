#include "lang/gui/Relabel.h"

#include "lang/LanguageKeys.h"

#include <QObject>
#include <QVariant>

namespace lang {

void relabel(QObject *window, const char *section)
{
    for (const Key *key : table()) {
        if (!key->object || qstrcmp(key->section, section) != 0)
            continue;
        QObject *target = window->findChild<QObject *>(QLatin1String(key->object));
        if (!target)
            continue;
        QString value = text(*key);
        // What follows a "|" in a hint is no part of its tooltip.
        const qsizetype bar = value.indexOf(QLatin1Char('|'));
        if (bar >= 0 && qstrcmp(key->property, "toolTip") == 0)
            value.truncate(bar);
        target->setProperty(key->property, value);
    }
}

} // namespace lang
