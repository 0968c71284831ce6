// Where the windows open: beside the main window and clear of it and of each other where the
// screen has room, centred where they are meant to be, inside the screen, and where the user left
// them once moved. The offscreen platform is given two screens of the sizes students have.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "platform/SystemLocale.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"
#include "windows/WindowPlaces.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace guirig;

namespace {

using Rects = QList<QRect>;

bool centredIn(const QRect &frame, const QRect &room)
{
    const QPoint off = frame.center() - room.center();
    return qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
}

} // namespace

class TestWindowPlaces : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

public:
    static void initMain()
    {
        const QString config = QDir::temp().filePath(QStringLiteral("korvalen-screens-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [
                {"name": "large", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
                {"name": "small", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QCOMPARE(QGuiApplication::screens().size(), 2);
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Spain)"));
        rig.defaultAnswer = QMessageBox::No;
    }

    void cleanupTestCase()
    {
        QFile::remove(QDir::temp().filePath(QStringLiteral("korvalen-screens-%1.json").arg(QCoreApplication::applicationPid())));
    }

    void openingSpot_data()
    {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<Rects>("centred");
        QTest::addColumn<Rects>("open");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("spot");
        const QRect room(0, 0, 1000, 800);
        QTest::newRow("room on the right") << room << QRect(100, 100, 400, 300) << Rects() << Rects() << QSize(150, 100)
                                           << QPoint(500, 100);
        QTest::newRow("room on the left only") << room << QRect(700, 100, 250, 300) << Rects() << Rects()
                                               << QSize(150, 100) << QPoint(550, 100);
        QTest::newRow("below the one beside it") << room << QRect(100, 100, 400, 300) << Rects()
                                                 << Rects{QRect(500, 100, 150, 100)} << QSize(150, 100) << QPoint(500, 200);
        QTest::newRow("left of the main window when the right is full")
            << QRect(0, 0, 800, 500) << QRect(200, 100, 400, 300) << Rects()
            << Rects{QRect(600, 0, 200, 250), QRect(600, 250, 200, 250)} << QSize(150, 100) << QPoint(50, 100);
        // No spot is clear of the main window: a corner covers the least of it.
        QTest::newRow("covering the least") << QRect(0, 0, 800, 600) << QRect(100, 100, 600, 400) << Rects() << Rects()
                                            << QSize(300, 200) << QPoint(500, 0);
        QTest::newRow("clear of the others first") << QRect(0, 0, 800, 600) << QRect(100, 100, 600, 400) << Rects()
                                                   << Rects{QRect(500, 0, 300, 200)} << QSize(300, 200) << QPoint(500, 400);
        QTest::newRow("a centred window counts as the main window")
            << QRect(0, 0, 800, 600) << QRect(100, 100, 600, 400) << Rects{QRect(350, 0, 100, 600)} << Rects()
            << QSize(300, 200) << QPoint(500, 0);
        QTest::newRow("larger than the screen") << QRect(0, 0, 800, 600) << QRect(100, 100, 600, 400) << Rects()
                                                << Rects() << QSize(900, 700) << QPoint(0, 0);
        QTest::newRow("screen not at the origin") << QRect(1280, 24, 1024, 744) << QRect(1488, 165, 607, 485) << Rects()
                                                  << Rects() << QSize(190, 120) << QPoint(2095, 165);
        // Every spot covers another window: they cascade, each title in sight.
        QTest::newRow("cascade") << QRect(0, 0, 400, 300) << QRect(50, 50, 100, 100) << Rects()
                                 << Rects{QRect(0, 0, 400, 300)} << QSize(200, 100) << QPoint(20, 20);
        QTest::newRow("cascade goes on") << QRect(0, 0, 400, 300) << QRect(50, 50, 100, 100) << Rects()
                                         << Rects{QRect(0, 0, 400, 300), QRect(20, 20, 200, 100)} << QSize(200, 100)
                                         << QPoint(40, 40);
        QTest::newRow("cascade starts again inside the screen")
            << QRect(0, 0, 400, 300) << QRect(50, 50, 100, 100) << Rects()
            << Rects{QRect(0, 0, 400, 300), QRect(190, 190, 200, 100)} << QSize(200, 100) << QPoint(20, 20);
    }

    void openingSpot()
    {
        QFETCH(QRect, room);
        QFETCH(QRect, main);
        QFETCH(Rects, centred);
        QFETCH(Rects, open);
        QFETCH(QSize, size);
        QFETCH(QPoint, spot);
        QCOMPARE(places::openingSpot(size, room, main, centred, open, 20), spot);
    }

    void windowsOpenApart_data()
    {
        QTest::addColumn<int>("screen");
        // How many of the first windows opened find room clear of the main window, and clear of
        // each other; the ones after them cascade.
        QTest::addColumn<int>("clearOfMain");
        QTest::addColumn<int>("apart");
        QTest::newRow("1280x1024") << 0 << 2 << 6;
        QTest::newRow("1024x768") << 1 << 1 << 5;
    }

    // The windows opened one after the other as a student does, the main window centred.
    void windowsOpenApart()
    {
        QFETCH(int, screen);
        QFETCH(int, clearOfMain);
        QFETCH(int, apart);
        Machine machine;
        createWindows(machine);
        const QRect room = QGuiApplication::screens().at(screen)->availableGeometry();
        Procesad->move(room.center() - Procesad->rect().center());
        Procesad->show();
        QVERIFY(QTest::qWaitForWindowExposed(Procesad));
        const QRect main = Procesad->frameGeometry();

        // The modal ones are looked at while they are open.
        QRect options, about;
        QTimer::singleShot(0, Configuracion, [&] {
            options = Configuracion->frameGeometry();
            Configuracion->reject();
        });
        Procesad->ModificarunaPosicindeMemoria1Click();
        Procesad->VigiladorDeMemClick();
        Procesad->conversiondebasesClick();
        Procesad->MenuEstadisticasClick();
        Procesad->ConfKorvalenClick();
        Procesad->BotonEditorClick();
        Procesad->BotonMostrarClick();
        Procesad->SwitchesClick();
        QTimer::singleShot(0, AboutBox, [&] {
            about = AboutBox->frameGeometry();
            AboutBox->reject();
        });
        Procesad->HelpAbout();

        const QList<QWidget *> tools = {ModificaMem, Vigilar, ConvBases, Editor, DispES, Switch};
        for (QWidget *tool : tools) {
            QVERIFY2(tool->isVisible(), qPrintable(tool->objectName()));
            QVERIFY2(room.contains(tool->frameGeometry()), qPrintable(tool->objectName()));
        }
        for (int i = 0; i < tools.size(); ++i)
            for (int j = i + 1; j < tools.size(); ++j) {
                const QString pair = tools[i]->objectName() + QStringLiteral(" and ") + tools[j]->objectName();
                const QRect a = tools[i]->frameGeometry(), b = tools[j]->frameGeometry();
                if (j < apart)
                    QVERIFY2(!a.intersects(b), qPrintable(pair));
                else
                    QVERIFY2((a.topLeft() - b.topLeft()).manhattanLength() >= 20, qPrintable(pair));
            }
        for (int i = 0; i < clearOfMain; ++i)
            QVERIFY2(!tools[i]->frameGeometry().intersects(main), qPrintable(tools[i]->objectName()));
        QVERIFY(centredIn(Estadis->frameGeometry(), room));
        QVERIFY(centredIn(options, room));
        QVERIFY(centredIn(about, room));

        // Moved by the user, hidden and shown again: where the user left it.
        const QPoint left = ModificaMem->pos() + QPoint(-30, 40);
        ModificaMem->move(left);
        ModificaMem->hide();
        Procesad->ModificarunaPosicindeMemoria1Click();
        QCOMPARE(ModificaMem->pos(), left);
        destroyWindows();
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
