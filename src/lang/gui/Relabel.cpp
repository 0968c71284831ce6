#include "lang/gui/Relabel.h"

#include "lang/LanguageKeys.h"

#include <QMenu>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace lang {

namespace {

// Another window parented to this one (a tool window, a dialog) is no part of it; its menus are.
bool belongsToAnotherWindow(const QObject *object)
{
    if (!object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    return widget->isWindow() && !qobject_cast<const QMenu *>(widget);
}

// The first object of this name inside `window` itself, its nearest levels first.
QObject *ownChild(QObject *window, const QString &name)
{
    QObjectList level = window->children();
    while (!level.isEmpty()) {
        QObjectList next;
        for (QObject *object : std::as_const(level)) {
            if (belongsToAnotherWindow(object))
                continue;
            if (object->objectName() == name)
                return object;
            next += object->children();
        }
        level = next;
    }
    return nullptr;
}

} // namespace

void relabel(QObject *window, const char *section)
{
    for (const Key *key : table()) {
        if (!key->object || qstrcmp(key->section, section) != 0)
            continue;
        QObject *target = ownChild(window, QLatin1String(key->object));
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
