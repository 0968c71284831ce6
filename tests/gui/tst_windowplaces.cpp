// Where the windows open and stay: beside the main window and clear of it and of each other where
// the screen has room, never over the run controls (then the memory grid and the status bar)
// while the screen has another spot, inside the screen as they grow and shrink, and where the user
// left them once moved. The offscreen platform is given three screens of the sizes students have;
// CTest runs this at scale 1 and again with QT_SCALE_FACTOR=2.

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

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace guirig;

namespace {

using Rects = QList<QRect>;

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

bool coversAny(const QRect &frame, const Rects &areas)
{
    return std::any_of(areas.begin(), areas.end(), [&](const QRect &r) { return frame.intersects(r); });
}

// Whether a frame of `size` fits anywhere in `room` clear of `areas`: every spot, two pixels
// apart, and the edges.
bool roomClearOf(QSize size, const QRect &room, const Rects &areas)
{
    QList<int> xs, ys;
    for (int x = room.left(); x <= room.right() + 1 - size.width(); x += 2)
        xs << x;
    for (int y = room.top(); y <= room.bottom() + 1 - size.height(); y += 2)
        ys << y;
    xs << room.right() + 1 - size.width();
    ys << room.bottom() + 1 - size.height();
    for (const QRect &r : areas) {
        xs << r.right() + 1 << r.left() - size.width();
        ys << r.bottom() + 1 << r.top() - size.height();
    }
    for (int x : xs)
        for (int y : ys) {
            const QRect frame(QPoint(x, y), size);
            if (room.contains(frame) && !coversAny(frame, areas))
                return true;
        }
    return false;
}

places::Surroundings around(const QRect &room, const QRect &main, const Rects &vital = {}, const Rects &inSight = {},
                            const Rects &centred = {}, const Rects &open = {})
{
    return {room, main, vital, inSight, centred, open};
}

bool centredIn(const QRect &frame, const QRect &room)
{
    const QPoint off = frame.center() - room.center();
    return qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

const char *const ScreenNames[] = {"large", "wide", "small"};
enum Screen { Large, Wide, Small };

} // namespace

Q_DECLARE_METATYPE(places::Surroundings)

class TestWindowPlaces : public QObject {
    Q_OBJECT

private:
    GuiRig rig;
    QList<QWidget *> tools() const { return {ModificaMem, Vigilar, ConvBases, Editor, DispES, Switch}; }

    // The main window's parts that the placed windows keep clear of.
    Rects runControls() const { return {onScreen(Procesad->ControlSimul)}; }
    Rects gridAndStatus() const { return {onScreen(Procesad->TablaMemoria), onScreen(Procesad->BarraEstado)}; }

    // Every shown tool window inside the screen, off the run controls (then the grid and the
    // status bar) unless the screen has no spot for it that leaves them clear.
    QStringList faults(const QRect &room, const QString &step) const
    {
        QStringList found;
        const Rects vital = runControls();
        const Rects all = vital + gridAndStatus();
        for (QWidget *tool : tools()) {
            if (!tool->isVisible())
                continue;
            const QRect frame = tool->frameGeometry();
            const QString where = step + QStringLiteral(": ") + tool->objectName() + QStringLiteral(" at ") + text(frame);
            if (!room.contains(frame.topLeft()))
                found << where + QStringLiteral(" starts outside the screen");
            else if (frame.width() <= room.width() && frame.height() <= room.height() && !room.contains(frame))
                found << where + QStringLiteral(" leaves the screen");
            if (coversAny(frame, vital) && roomClearOf(frame.size(), room, vital))
                found << where + QStringLiteral(" covers the run controls");
            else if (coversAny(frame, all) && roomClearOf(frame.size(), room, all))
                found << where + QStringLiteral(" covers the memory grid or the status bar");
        }
        return found;
    }

    // The main window centred on the screen, as at every start, with every window made.
    QRect start(int screen)
    {
        createWindows(*rig.machine);
        QRect room;
        for (const QScreen *s : QGuiApplication::screens())
            if (s->name() == QLatin1String(ScreenNames[screen]))
                room = s->availableGeometry();
        Procesad->move(places::centredSpot(Procesad->frameGeometry().size(), room));
        Procesad->show();
        if (!QTest::qWaitForWindowExposed(Procesad))
            return QRect();
        return room;
    }

public:
    static void initMain()
    {
        const QString config = QDir::temp().filePath(QStringLiteral("korvalen-screens-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [
                {"name": "large", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
                {"name": "wide", "x": 1280, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96},
                {"name": "small", "x": 2880, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QCOMPARE(QGuiApplication::screens().size(), 3);
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Spain)"));
        rig.defaultAnswer = QMessageBox::No;
    }

    void init() { rig.machine = std::make_unique<Machine>(); }
    void cleanup()
    {
        destroyWindows();
        rig.machine.reset();
    }

    void cleanupTestCase()
    {
        QFile::remove(QDir::temp().filePath(QStringLiteral("korvalen-screens-%1.json").arg(QCoreApplication::applicationPid())));
    }

    void openingSpot_data()
    {
        QTest::addColumn<places::Surroundings>("surroundings");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("spot");
        const QRect room(0, 0, 1000, 800);
        QTest::newRow("room on the right") << around(room, QRect(100, 100, 400, 300)) << QSize(150, 100) << QPoint(500, 100);
        QTest::newRow("room on the left only") << around(room, QRect(700, 100, 250, 300)) << QSize(150, 100)
                                               << QPoint(550, 100);
        QTest::newRow("below the one beside it")
            << around(room, QRect(100, 100, 400, 300), {}, {}, {}, {QRect(500, 100, 150, 100)}) << QSize(150, 100)
            << QPoint(500, 200);
        QTest::newRow("left of the main window when the right is full")
            << around(QRect(0, 0, 800, 500), QRect(200, 100, 400, 300), {}, {}, {},
                      {QRect(600, 0, 200, 250), QRect(600, 250, 200, 250)})
            << QSize(150, 100) << QPoint(50, 100);
        // No spot is clear of the main window: a corner covers the least of it.
        QTest::newRow("covering the least") << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400)) << QSize(300, 200)
                                            << QPoint(500, 0);
        QTest::newRow("clear of the others first")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {}, {}, {}, {QRect(500, 0, 300, 200)})
            << QSize(300, 200) << QPoint(500, 400);
        QTest::newRow("a centred window counts as the main window")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {}, {}, {QRect(350, 0, 100, 600)})
            << QSize(300, 200) << QPoint(500, 0);
        QTest::newRow("larger than the screen") << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400))
                                                << QSize(900, 700) << QPoint(0, 0);
        QTest::newRow("screen not at the origin") << around(QRect(1280, 24, 1024, 744), QRect(1488, 165, 607, 485))
                                                  << QSize(190, 120) << QPoint(2095, 165);
        // The main window fills the screen but for a strip on the left; its run controls are at
        // the bottom right, its grid on the left.
        const QRect main(100, 0, 700, 600);
        const Rects controls{QRect(400, 520, 390, 60)};
        const Rects grid{QRect(110, 100, 150, 480)};
        QTest::newRow("off the run controls")
            << around(QRect(0, 0, 800, 600), main, {QRect(110, 0, 300, 60)}) << QSize(300, 200) << QPoint(0, 60);
        QTest::newRow("off the grid before the rest of the main window")
            << around(QRect(0, 0, 800, 600), main, controls, grid) << QSize(300, 200) << QPoint(500, 0);
        QTest::newRow("off the run controls before the other windows")
            << around(QRect(0, 0, 800, 600), main, controls, grid, {}, {QRect(260, 0, 540, 320)}) << QSize(300, 300)
            << QPoint(280, 20);
        QTest::newRow("over the grid rather than the run controls")
            << around(QRect(0, 0, 800, 600), main, controls, grid, {}, {QRect(260, 0, 540, 520)}) << QSize(300, 580)
            << QPoint(0, 20);
        // Every spot covers another window: they cascade, each title in sight.
        QTest::newRow("cascade") << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {}, {}, {}, {QRect(0, 0, 400, 300)})
                                 << QSize(200, 100) << QPoint(20, 20);
        QTest::newRow("cascade goes on")
            << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {}, {}, {},
                      {QRect(0, 0, 400, 300), QRect(20, 20, 200, 100)})
            << QSize(200, 100) << QPoint(40, 40);
        QTest::newRow("cascade starts again inside the screen")
            << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {}, {}, {},
                      {QRect(0, 0, 400, 300), QRect(190, 190, 200, 100)})
            << QSize(200, 100) << QPoint(20, 20);
        QTest::newRow("no cascade over the run controls")
            << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {QRect(0, 20, 400, 60)}, {}, {},
                      {QRect(0, 0, 400, 300)})
            << QSize(200, 100) << QPoint(150, 80);
    }

    void openingSpot()
    {
        QFETCH(places::Surroundings, surroundings);
        QFETCH(QSize, size);
        QFETCH(QPoint, spot);
        QCOMPARE(places::openingSpot(size, surroundings, 20), spot);
    }

    void keptSpot_data()
    {
        QTest::addColumn<places::Surroundings>("surroundings");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("before");
        QTest::addColumn<bool>("movedByUser");
        QTest::addColumn<QPoint>("spot");
        const QRect room(0, 0, 1000, 800);
        const QRect main(300, 100, 400, 600);
        const Rects controls{QRect(450, 620, 240, 60)};
        const places::Surroundings plain = around(room, main, controls);
        QTest::newRow("grows and still fits") << plain << QRect(700, 100, 300, 500) << QRect(700, 100, 300, 300) << false
                                              << QPoint(700, 100);
        QTest::newRow("grows past the bottom") << plain << QRect(700, 400, 300, 500) << QRect(700, 400, 300, 300) << false
                                               << QPoint(700, 300);
        QTest::newRow("grows past the right edge") << plain << QRect(900, 0, 300, 200) << QRect(900, 0, 100, 200) << false
                                                   << QPoint(700, 0);
        QTest::newRow("grows over the run controls")
            << plain << QRect(400, 450, 200, 200) << QRect(400, 450, 200, 100) << false << QPoint(700, 450);
        QTest::newRow("grows over another window")
            << around(room, main, controls, {}, {}, {QRect(700, 400, 300, 300)}) << QRect(700, 100, 300, 400)
            << QRect(700, 100, 300, 250) << false << QPoint(700, 0);
        QTest::newRow("shrinks") << plain << QRect(700, 100, 300, 100) << QRect(700, 100, 300, 300) << false
                                 << QPoint(700, 100);
        QTest::newRow("moved by the user, still fits")
            << plain << QRect(400, 450, 200, 200) << QRect(400, 450, 200, 100) << true << QPoint(400, 450);
        QTest::newRow("moved by the user, pushed back inside")
            << plain << QRect(850, 700, 300, 200) << QRect(850, 700, 100, 100) << true << QPoint(700, 600);
        QTest::newRow("taller than the screen") << plain << QRect(700, 300, 300, 900) << QRect(700, 300, 300, 400) << false
                                                << QPoint(700, 0);
    }

    void keptSpot()
    {
        QFETCH(places::Surroundings, surroundings);
        QFETCH(QRect, frame);
        QFETCH(QRect, before);
        QFETCH(bool, movedByUser);
        QFETCH(QPoint, spot);
        QCOMPARE(places::keptSpot(frame, before, surroundings, movedByUser), spot);
    }

    void studentOrders_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("order");
        const std::pair<Screen, const char *> screens[] = {{Large, "1280x1024"}, {Wide, "1600x1000"}, {Small, "1024x768"}};
        for (const auto &[screen, name] : screens)
            for (const char *order : {"editor first", "tools first", "converter expanded", "watcher with six slots"})
                QTest::newRow(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(order)).toUtf8().constData())
                    << int(screen) << QString::fromLatin1(order);
    }

    // The windows opened in the orders students open them, each checked after every step.
    void studentOrders()
    {
        QFETCH(int, screen);
        QFETCH(QString, order);
        const QRect room = start(screen);
        QVERIFY(!room.isEmpty());
        const QRect main = Procesad->frameGeometry();
        QVERIFY2(room.contains(main.topLeft()), qPrintable(text(main)));
        if (main.width() <= room.width() && main.height() <= room.height())
            QVERIFY2(room.contains(main), qPrintable(text(main)));

        using Step = std::pair<const char *, std::function<void()>>;
        const Step editor{"editor", [] { Procesad->BotonEditorClick(); }};
        const Step converter{"converter", [] { Procesad->conversiondebasesClick(); }};
        const Step watcher{"watcher", [] { Procesad->VigiladorDeMemClick(); }};
        const Step modifier{"modifier", [] { Procesad->ModificarunaPosicindeMemoria1Click(); }};
        const Step devices{"devices", [] { Procesad->BotonMostrarClick(); }};
        const Step switches{"switches", [] { Procesad->SwitchesClick(); }};
        const Step expand{"converter expanded", [] {
            ConvBases->BotonMasOpc->click();
            // The longest binary expansion, over three lines.
            ConvBases->CampoBinarioFlotante->setText(QStringLiteral("10000000011111111111111111111111"));
        }};
        QList<Step> steps;
        if (order == QLatin1String("editor first"))
            steps = {editor, converter, watcher, modifier, devices, switches};
        else if (order == QLatin1String("tools first"))
            steps = {modifier, watcher, converter, devices, switches, editor};
        else if (order == QLatin1String("converter expanded"))
            steps = {converter, watcher, expand, editor, modifier};
        else
            steps = {converter, watcher};
        if (order == QLatin1String("watcher with six slots")) {
            for (int n = 1; n < TVigilar::Slots; ++n)
                steps << Step{"slot checked", [n] { Vigilar->slot[n].Pos->click(); }};
            steps << Step{"slot unfolded", [] { Vigilar->slot[5].BtnMasOpci->click(); }} << editor;
        }

        QStringList found;
        for (const Step &step : steps) {
            step.second();
            QCoreApplication::sendPostedEvents();
            QTest::qWait(20);
            found << faults(room, QString::fromLatin1(step.first));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void movedByTheUser_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("1280x1024") << int(Large);
        QTest::newRow("1024x768") << int(Small);
    }

    // A window the user moved keeps its place while it fits, and is pushed back inside when it
    // grows past the screen's edge; hidden and shown again, it is where the user left it.
    void movedByTheUser()
    {
        QFETCH(int, screen);
        const QRect room = start(screen);
        QVERIFY(!room.isEmpty());
        Procesad->conversiondebasesClick();
        QTest::qWait(20);
        const QPoint left = room.topLeft() + QPoint(10, 10);
        ConvBases->move(left);
        QTest::qWait(20);
        ConvBases->BotonMasOpc->click();
        QTest::qWait(20);
        const QSize expanded = ConvBases->frameGeometry().size();
        if (room.contains(QRect(left, expanded)))
            QCOMPARE(ConvBases->pos(), left);
        ConvBases->BotonMasOpc->click();
        QTest::qWait(20);
        const QPoint kept = ConvBases->pos();
        QCOMPARE(kept.x(), std::max(room.left(), std::min(left.x(), room.right() + 1 - expanded.width())));
        ConvBases->hide();
        Procesad->conversiondebasesClick();
        QCOMPARE(ConvBases->pos(), kept);

        // Near the bottom right corner: it grows back inside, no further than it must.
        const QPoint corner = room.bottomRight() - QPoint(ConvBases->frameGeometry().width(), ConvBases->frameGeometry().height()) + QPoint(1, 1);
        ConvBases->move(corner);
        QTest::qWait(20);
        QCOMPARE(ConvBases->pos(), corner);
        ConvBases->BotonMasOpc->click();
        QTest::qWait(20);
        const QRect grown = ConvBases->frameGeometry();
        QVERIFY2(room.contains(grown.topLeft()), qPrintable(text(grown)));
        if (grown.width() <= room.width() && grown.height() <= room.height()) {
            QVERIFY2(room.contains(grown), qPrintable(text(grown)));
            QCOMPARE(grown.bottomRight(), room.bottomRight());
        }
    }

    void windowsOpenApart_data()
    {
        QTest::addColumn<int>("screen");
        // How many of the first windows opened find room clear of the main window, and clear of
        // each other; the ones after them cascade.
        QTest::addColumn<int>("clearOfMain");
        QTest::addColumn<int>("apart");
        // The editor is too large to open beside the main window; it keeps clear of the run
        // controls, the grid and the status bar, and covers what it must of the others.
        QTest::newRow("1280x1024") << int(Large) << 2 << 3;
        QTest::newRow("1024x768") << int(Small) << 1 << 3;
    }

    // The windows opened one after the other, the main window centred: at scale 1 they open
    // beside it and apart; the centred ones are centred, but never over the run controls.
    void windowsOpenApart()
    {
        QFETCH(int, screen);
        QFETCH(int, clearOfMain);
        QFETCH(int, apart);
        const QRect room = start(screen);
        QVERIFY(!room.isEmpty());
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

        const QList<QWidget *> tools = this->tools();
        for (QWidget *tool : tools) {
            QVERIFY2(tool->isVisible(), qPrintable(tool->objectName()));
            const QRect frame = tool->frameGeometry();
            const bool fits = frame.width() <= room.width() && frame.height() <= room.height();
            QVERIFY2(fits ? room.contains(frame) : room.contains(frame.topLeft()), qPrintable(tool->objectName()));
        }
        const Rects controls = runControls();
        for (const QRect &centred : {Estadis->frameGeometry(), options, about}) {
            if (centred.height() <= controls.first().top() - room.top())
                QVERIFY2(!coversAny(centred, controls), qPrintable(text(centred)));
            const bool fits = centred.width() <= room.width() && centred.height() <= room.height();
            QVERIFY2(fits ? room.contains(centred) : room.contains(centred.topLeft()), qPrintable(text(centred)));
            QVERIFY2(qAbs(centred.center().x() - room.center().x()) <= 1, qPrintable(text(centred)));
        }
        if (qApp->devicePixelRatio() > 1)
            return;
        for (int i = 0; i < tools.size(); ++i)
            for (int j = i + 1; j < tools.size(); ++j) {
                const QRect a = tools[i]->frameGeometry(), b = tools[j]->frameGeometry();
                const QString pair = tools[i]->objectName() + QStringLiteral(" at ") + text(a) + QStringLiteral(" and ")
                                     + tools[j]->objectName() + QStringLiteral(" at ") + text(b);
                if (j < apart)
                    QVERIFY2(!a.intersects(b), qPrintable(pair));
                else
                    QVERIFY2((a.topLeft() - b.topLeft()).manhattanLength() >= 20, qPrintable(pair));
            }
        for (int i = 0; i < clearOfMain; ++i)
            QVERIFY2(!tools[i]->frameGeometry().intersects(main), qPrintable(tools[i]->objectName()));
        QVERIFY(centredIn(about, room));
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
