#include "lang/gui/Relabel.h"

#include "lang/LanguageKeys.h"

#include <QObject>
#include <QVariant>

namespace lang {

void relabel(QObject *window)
{
    for (const Key *key : table()) {
        if (!key->object)
            continue;
        if (QObject *target = window->findChild<QObject *>(QLatin1String(key->object)))
            target->setProperty(key->property, text(*key));
    }
}

} // namespace lang
