// Access keys as a person meets them, on the offscreen platform: in every window, in Spanish and
// in each language file that comes with the program, Alt and a letter reach one control or menu
// title, and a letter pressed in an open menu reaches one of its items.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/gui/EditorInterno.h"
#include "mainwin/Main.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace guirig;

namespace {

// Who holds each key: "Alt+S" -> the captions that carry it, each with where it is.
using Holders = QMap<QString, QList<QPair<QString, QString>>>;

void hold(Holders &holders, const QString &caption, const QString &where)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty())
        holders[key.toString()].append({caption, where});
}

// The program's own Spanish texts give these the same letter where they meet; they stay as they
// were designed.
const QList<QSet<QString>> KeptPairs = {
    {QStringLiteral("&Reanudar Simulación"), QStringLiteral("&Reiniciar Registros")},
    {QStringLiteral("Colores Por &Defecto"), QStringLiteral("E&ditor 2")},
    {QStringLiteral("Por &Defecto"), QStringLiteral("E&ditor 2")},
};

QStringList clashes(const Holders &holders, const QString &place)
{
    QStringList found;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        QSet<QString> captions;
        QStringList shown;
        for (const auto &[caption, where] : *it) {
            captions.insert(caption);
            shown << where + QStringLiteral(" \"") + caption + QLatin1Char('"');
        }
        if (it->size() > 1 && !KeptPairs.contains(captions))
            found << place + QStringLiteral(", ") + it.key() + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
    }
    return found;
}

// The window a control or menu belongs to: a menu's is the one of the control that owns it.
const QWidget *ownerWindow(const QWidget *w)
{
    while (qobject_cast<const QMenu *>(w) && w->parentWidget())
        w = w->parentWidget();
    return w->window();
}

// Whether `w` shows in `window` as it stands, and not in one of its menus.
bool showsIn(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        if (qobject_cast<const QMenu *>(p))
            return false;
    return w->window() == window && w->isVisibleTo(window);
}

// What Alt and a letter reach in `window` as it stands: the titles of its menu bar, its buttons
// and check boxes, the labels that lead to another control, group titles and tabs.
Holders windowKeys(QWidget *window)
{
    Holders holders;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        if (showsIn(bar, window))
            for (QAction *title : bar->actions())
                if (title->isVisible())
                    hold(holders, title->text(), QStringLiteral("menu"));
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (showsIn(button, window))
            hold(holders, button->text(), button->objectName());
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() && showsIn(label, window))
            hold(holders, label->text(), label->objectName());
    for (QGroupBox *group : window->findChildren<QGroupBox *>())
        if (showsIn(group, window))
            hold(holders, group->title(), group->objectName());
    for (QTabBar *tabs : window->findChildren<QTabBar *>())
        if (showsIn(tabs, window))
            for (int i = 0; i < tabs->count(); ++i)
                hold(holders, tabs->tabText(i), QStringLiteral("tab"));
    return holders;
}

// The same for `window` as it stands, or with each page of its tab widget shown in turn; and for
// every menu it owns, item against item.
QStringList clashesIn(QWidget *window)
{
    QStringList found;
    const QString name = QLatin1String(window->metaObject()->className());
    QTabWidget *tabs = nullptr;
    for (QTabWidget *t : window->findChildren<QTabWidget *>())
        if (t->window() == window)
            tabs = t;
    if (!tabs) {
        found << clashes(windowKeys(window), name);
    } else {
        const int current = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            found << clashes(windowKeys(window), name + QStringLiteral(", ") + tabs->tabText(page));
        }
        tabs->setCurrentIndex(current);
    }
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (ownerWindow(menu) != window)
            continue;
        Holders holders;
        for (QAction *item : menu->actions())
            if (item->isVisible() && !item->isSeparator())
                hold(holders, item->text(), QStringLiteral("item"));
        found << clashes(holders, name + QStringLiteral(", menu \"") + menu->title() + QLatin1Char('"'));
    }
    return found;
}

QByteArray shippedFile(const QString &name)
{
    QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAccessKeys : public QObject {
    Q_OBJECT

    GuiRig rig;

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig.setUp()); }

    void cleanup() { rig.closeAll(); }

    void eachKeyReachesOneControl_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("file"); // as it comes with the program; empty: the built-in texts
        QTest::newRow("Spanish") << 1 << QString();
        QTest::newRow("English") << 2 << QStringLiteral("krvl_eng.lng");
        QTest::newRow("other, as it comes") << 3 << QStringLiteral("krvl_oth.lng");
    }

    void eachKeyReachesOneControl()
    {
        QFETCH(int, idioma);
        QFETCH(QString, file);
        rig.freshMainWindowStart();
        for (const char *name : {"krvl_esp.lng", "krvl_eng.lng", "krvl_oth.lng"})
            QFile::remove(rig.programFolder() + QLatin1Char('/') + QLatin1String(name));
        if (!file.isEmpty()) {
            const QByteArray bytes = shippedFile(file);
            QVERIFY(!bytes.isEmpty());
            QVERIFY(rig.writeProgramFile(file, bytes));
        }
        writeInteger(OptionsKey, QStringLiteral("Idioma"), idioma);
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        const std::vector<StartStep> steps = startTable(*rig.machine);
        for (size_t i = 1; i < steps.size(); ++i)
            steps[i].create();
        const QList<QWidget *> windows = {w,       AboutBox, ConvBases, ModificaMem, Configuracion,
                                          Estadis, DispES,   Vigilar,   Editor,      Switch};
        QVERIFY(!windows.contains(nullptr));

        QStringList found;
        for (QWidget *window : windows)
            found << clashesIn(window);
        // The run button and its menu item take other captions while a program runs and pauses.
        rig.load(0, {QStringLiteral("99000")});
        for (int state = 0; state < 2; ++state) {
            const QString before = w->BotonEjecutar->text();
            w->BotonEjecutar->click();
            QTRY_VERIFY(w->BotonEjecutar->text() != before);
            found << clashesIn(w);
        }
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // As a person presses them in English: Alt+S opens the simulation menu, and the button that
    // shows the device window answers to a letter of its own.
    void englishLettersAsPressed()
    {
        rig.freshMainWindowStart();
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_eng.lng"), shippedFile(QStringLiteral("krvl_eng.lng"))));
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 2);
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        DispES = new TDispES(w->machine(), &w->simulation(), w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->MenuSimulacion->title(), QStringLiteral("&Simulation"));

        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(w->MenuSimulacion->isVisible());
        w->MenuSimulacion->close();
        QTRY_VERIFY(!w->MenuSimulacion->isVisible());

        const QKeySequence show = QKeySequence::mnemonic(w->BotonMostrar->text());
        QVERIFY(!show.isEmpty());
        QVERIFY(show != QKeySequence::mnemonic(w->MenuSimulacion->title()));
        QVERIFY(!DispES->isVisible());
        QTest::keySequence(w, show);
        QTRY_VERIFY(DispES->isVisible());
    }
};

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
