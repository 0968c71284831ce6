// Where the windows open and stay: beside the main window and clear of it and of each other where
// the screen has room; where not, clear of the main window's parts in the order they are needed
// (run controls, memory grid, status bar, registers, menus), hiding no earlier window whole where
// a spot leaves it in sight, before the other windows; a window that grows with room to grow, and
// a resizable one (the editor, the device window) at its design size; every frame, title bar
// included, inside the screen; a window that grows moves only as far as the screen's edge asks
// and shows whole what the student asked for, scrolling only what would come over the run
// controls, the grid or the status bar; one the user moved stays where the user left it. The
// offscreen platform is given three screens of the sizes students have; CTest runs this at scale
// 1 and again with QT_SCALE_FACTOR=2, and again on an X server of its own of each size, with
// openbox and without a window manager (KORVALEN_PLACES_SCREEN=WxH[,openbox]).

#include "support/GuiRig.h"
#include "support/OwnDisplay.h"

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
#include "windows/ScrollingBody.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"
#include "windows/WindowPlaces.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <climits>
#include <functional>

using namespace guirig;

namespace {

using Rects = QList<QRect>;
using places::Part;
// Areas of the main window's parts, each given with the part it stands for.
using PartRects = QList<std::pair<Part, Rects>>;

// What a message calls each part.
QString partName(Part part)
{
    switch (part) {
    case Part::RunControls: return QStringLiteral("the run controls");
    case Part::MemoryGrid: return QStringLiteral("the memory grid");
    case Part::StatusBar: return QStringLiteral("the status bar");
    case Part::ShowDevices: return QStringLiteral("\"Mostrar\"");
    case Part::Machine: return QStringLiteral("the registers, flags or arithmetic unit");
    case Part::Menus: return QStringLiteral("the menus");
    case Part::Panels: return QStringLiteral("the device panel or the usage gauges");
    case Part::Count: break;
    }
    return QStringLiteral("part %1").arg(int(part));
}

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

bool coversAny(const QRect &frame, const Rects &areas)
{
    return std::any_of(areas.begin(), areas.end(), [&](const QRect &r) { return frame.intersects(r); });
}

// A piece of a window to click on is at least as large each way as a title bar is tall.
int title = 20;

// Whether `window`, under the windows `above` it, still shows a piece to click on.
bool inSight(const QRect &window, const Rects &above)
{
    QRegion seen(window);
    for (const QRect &r : above)
        seen -= r;
    return std::any_of(seen.begin(), seen.end(), [](const QRect &r) { return r.width() >= title && r.height() >= title; });
}

// Of the windows in `stack`, the last on top, those that a frame at `frame` over them all would
// hide whole.
int hiddenBy(const QRect &frame, const Rects &stack)
{
    int hidden = 0;
    for (qsizetype i = 0; i < stack.size(); ++i) {
        const Rects above = stack.mid(i + 1);
        if (inSight(stack[i], above) && !inSight(stack[i], above + Rects{frame}))
            ++hidden;
    }
    return hidden;
}

// Of the windows in `stack`, the last on top, those whose title bars a frame at `frame` over them
// all would leave less than half in sight.
int titlesHiddenBy(const QRect &frame, const Rects &stack)
{
    const auto halfSeen = [](const QRegion &seen, const QRect &bar) {
        qint64 area = 0;
        for (const QRect &r : seen.intersected(bar))
            area += qint64(r.width()) * r.height();
        return 2 * area >= qint64(bar.width()) * bar.height();
    };
    int hidden = 0;
    for (qsizetype i = 0; i < stack.size(); ++i) {
        const QRect bar(stack[i].topLeft(), QSize(stack[i].width(), std::min(title, stack[i].height())));
        QRegion seen(bar);
        for (const QRect &r : stack.mid(i + 1))
            seen -= r;
        if (halfSeen(seen, bar) && !halfSeen(seen - frame, bar))
            ++hidden;
    }
    return hidden;
}

// Whether a frame of `size` fits anywhere in `room` clear of `areas` (and hiding none of the
// windows in `stack` whole, nor, with `titles`, their title bars): every spot, two pixels apart,
// and the edges. A window that grows to `largest` must also, grown downwards from there, stay in
// the room clear of `grownClearOf` (and, with `titles`, of the title bars).
bool roomClearOf(QSize size, const QRect &room, const Rects &areas, const Rects &stack = {}, bool titles = false,
                 QSize largest = QSize(), const Rects &grownClearOf = {})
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
            const QRect grown(frame.topLeft(), largest.expandedTo(size));
            if (room.contains(frame) && !coversAny(frame, areas) && hiddenBy(frame, stack) == 0
                && (!titles || titlesHiddenBy(frame, stack) == 0)
                && (!largest.isValid()
                    || (room.contains(grown) && !coversAny(grown, grownClearOf) && (!titles || titlesHiddenBy(grown, stack) == 0))))
                return true;
        }
    return false;
}

places::Surroundings around(const QRect &room, const QRect &main, const PartRects &parts = {},
                            const Rects &centred = {}, const Rects &open = {})
{
    places::Surroundings around;
    around.room = room;
    around.main = main;
    for (const auto &[part, areas] : parts)
        around.parts[part] = areas;
    around.centred = centred;
    around.open = open;
    return around;
}

// Under a window manager a window not shown yet is centred with the main window's frame, whose
// bottom border (a resizable window's grip) may be a few pixels taller than its own.
bool centredIn(const QRect &frame, const QRect &room, bool underManager)
{
    const QPoint off = frame.center() - room.center();
    return qAbs(off.x()) <= 1 && qAbs(off.y()) <= (underManager ? 3 : 1);
}

// Where a window's frame is: Qt's own account of it lapses now and then under a window manager.
QRect frameNow(const QWidget *w)
{
    return places::frameRect(w);
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

const QSize Large(1280, 1024), Wide(1600, 1000), Small(1024, 768);

// Clicks `field` where the student sees it, at its middle, and types `keys`: what lies over it
// there takes the click and the keys instead, where the window system knows which window is on
// top.
void clickAndType(QWidget *field, const QString &keys)
{
    const QPoint middle = field->mapToGlobal(field->rect().center());
    QWidget *target = field;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        target = QApplication::widgetAt(middle);
    if (!target)
        return;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(middle));
    QTest::qWait(50);
    type(nullptr, keys);
}

using Step = std::pair<QString, std::function<void()>>;

// What a student does, step by step, in the order named.
QList<Step> stepsOf(const QString &order)
{
    const Step editor{"editor", [] { Procesad->BotonEditor->click(); }};
    const Step converter{"converter", [] { Procesad->conversiondebases->trigger(); }};
    const Step watcher{"watcher", [] { Procesad->VigiladorDeMem->trigger(); }};
    const Step modifier{"modifier", [] { Procesad->ModificarunaPosicindeMemoria1->trigger(); }};
    const Step devices{"devices", [] { Procesad->BotonMostrarClick(); }};
    const Step switches{"switches", [] { Procesad->Switches->trigger(); }};
    const Step moreOptions{"more options", [] { ConvBases->BotonMasOpc->click(); }};
    // The longest binary expansion, over three lines.
    const QString bits = QStringLiteral("10000000011111111111111111111111");
    const Step expand{"converter expanded", [bits] {
        ConvBases->BotonMasOpc->click();
        ConvBases->CampoBinarioFlotante->setText(bits);
    }};
    QList<Step> steps;
    if (order == QLatin1String("editor first")) {
        steps = {editor, converter, watcher, modifier, devices, switches};
    } else if (order == QLatin1String("tools first")) {
        steps = {modifier, watcher, converter, devices, switches, editor};
    } else if (order == QLatin1String("tools, then more options")) {
        steps = {modifier, watcher, converter, moreOptions};
    } else if (order == QLatin1String("converter, modifier, watcher, devices")) {
        steps = {converter, modifier, watcher, devices};
    } else if (order == QLatin1String("watcher, converter, more options")) {
        steps = {watcher, converter, moreOptions};
    } else if (order == QLatin1String("converter, watcher")) {
        steps = {converter, watcher};
    } else if (order == QLatin1String("watcher, converter")) {
        steps = {watcher, converter};
    } else if (order == QLatin1String("converter, watcher, expanded")) {
        steps = {converter, watcher, expand};
    } else if (order == QLatin1String("converter expanded")) {
        steps = {converter, watcher, expand, editor, modifier};
    } else if (order == QLatin1String("converter typed into")) {
        steps = {watcher, converter, moreOptions};
        steps << Step{"field chosen", [] { ConvBases->CampoBinarioFlotante->setFocus(); }};
        for (int n = 1; n <= bits.size(); ++n)
            steps << Step{QStringLiteral("%1 bits typed").arg(n), [c = bits.at(n - 1)] { type(nullptr, c); }};
        steps << Step{"decimal typed", [] { clickAndType(ConvBases->CampoDecimalFlotante, QStringLiteral("55")); }};
    } else {
        steps = {converter, watcher};
        for (int n = 1; n < TVigilar::Slots; ++n)
            steps << Step{QStringLiteral("slot %1 ticked").arg(n + 1), [n] { Vigilar->slot[n].Pos->click(); }};
        for (int n = 0; n < TVigilar::Slots; ++n)
            steps << Step{QStringLiteral("slot %1 unfolded").arg(n + 1), [n] { Vigilar->slot[n].BtnMasOpci->click(); }};
        steps << editor;
    }
    return steps;
}

// The display of this run: its screen and whether a window manager frames the windows.
OwnDisplay display;
QString displayFault;
bool managed = false;

} // namespace

Q_DECLARE_METATYPE(places::Surroundings)

class TestWindowPlaces : public QObject {
    Q_OBJECT

private:
    GuiRig rig;
    QList<QWidget *> tools() const { return {ModificaMem, Vigilar, ConvBases, Editor, DispES, Switch}; }

    // The main window's parts that the placed windows keep clear of, each without the edge a
    // frame may lie on.
    places::MainParts<QRect> machineParts() const
    {
        const auto inner = [](const QWidget *w) { return onScreen(w).marginsRemoved(QMargins(2, 2, 2, 2)); };
        Rects registers;
        for (const QWidget *w : std::initializer_list<const QWidget *>{
                 Procesad->PCtitulo, Procesad->PCvalor, Procesad->MAR, Procesad->MARvalor, Procesad->MDR,
                 Procesad->MDRvalor, Procesad->IR, Procesad->IRvalor, Procesad->Z, Procesad->Zvalor, Procesad->N,
                 Procesad->Nvalor, Procesad->C, Procesad->Cvalor, Procesad->O, Procesad->Ovalor,
                 Procesad->RegistrosGenerales, Procesad->PilaoStack, Procesad->ALU, Procesad->ALUvalor})
            registers << inner(w);
        Rects menus;
        for (QAction *menu : Procesad->MainMenu->actions())
            menus << Procesad->MainMenu->actionGeometry(menu)
                         .translated(Procesad->MainMenu->mapToGlobal(QPoint(0, 0)))
                         .marginsRemoved(QMargins(2, 2, 2, 2));
        places::MainParts<QRect> parts;
        parts[Part::RunControls] = {inner(Procesad->ControlSimul)};
        parts[Part::MemoryGrid] = {inner(Procesad->TablaMemoria)};
        parts[Part::StatusBar] = {inner(Procesad->BarraEstado)};
        parts[Part::ShowDevices] = {inner(Procesad->BotonMostrar)};
        parts[Part::Machine] = registers;
        parts[Part::Menus] = menus;
        parts[Part::Panels] = {inner(Procesad->DispositES), inner(Procesad->MemoriaIndicadores)};
        return parts;
    }

    QList<QRect> keptParts() const
    {
        Rects kept;
        for (const Rects &part : machineParts().kept())
            kept << part;
        return kept;
    }

    // A window just opened covers a part of the main window only where every spot on the screen,
    // at its size, would cover it or one before it, or hide an earlier window (`stack`, the last
    // on top) whole, where that part is not one never to be covered, or, where it comes after
    // "Mostrar", leave an earlier window's title bar less than half in sight. A window that grew
    // covers no part never to be covered that it left clear.
    QString coverFault(const QWidget *tool, const QRect &room, const Rects &stack, const QRect &before) const
    {
        const QRect frame = frameNow(tool);
        const places::MainParts<QRect> named = machineParts();
        // In the order in which they are kept clear: those never to be covered, "Mostrar", the rest.
        const QList<Rects> parts = named.all();
        const qsizetype kept = named.kept().size();
        // A window that grows is placed where, grown, it leaves the parts never to be covered and
        // the title bars in sight, and grows whole, before it keeps the rest clear.
        QSize largest;
        Rects grownClearOf;
        if (const auto *growing = dynamic_cast<const places::Growing *>(tool)) {
            largest = growing->largestSize() + frame.size() - tool->size();
            for (const Rects &part : parts.mid(0, kept))
                grownClearOf << part;
        }
        Rects clearOf;
        for (qsizetype k = 0; k < parts.size(); ++k) {
            // The device window may come over the button that shows it.
            if (Part(k) == Part::ShowDevices && tool == DispES)
                continue;
            clearOf << parts[k];
            const bool grew = !before.isNull();
            if (!coversAny(frame, parts[k]) || (grew && (k >= kept || coversAny(before, parts[k]))))
                continue;
            if (roomClearOf(frame.size(), room, clearOf, k < kept || grew ? Rects() : stack, k > kept,
                            k < kept || grew ? QSize() : largest, grownClearOf))
                return tool->objectName() + QStringLiteral(" at ") + text(frame) + QStringLiteral(" covers ")
                       + partName(Part(k));
        }
        return QString();
    }

    // Whether `frame`, grown from `before`, went up only as far as it must to keep clear the
    // parts never to be covered that `before` left clear below it: one pixel lower, it would
    // come over one of them.
    bool grewUpwards(const QRect &before, const QRect &frame, const QRect &room) const
    {
        const QPoint kept = places::keptSpot(QRect(before.topLeft(), frame.size()), room);
        if (frame.height() <= before.height() || frame.left() != kept.x() || frame.top() >= kept.y())
            return false;
        // Widened, it may have come over a part from the screen's edge.
        const QRect widened(kept.x(), before.top(), frame.width(), before.height());
        Rects clear;
        for (const QRect &part : keptParts())
            if (!widened.intersects(part))
                clear << part;
        const QRect lower = frame.translated(0, 1);
        return !coversAny(frame, clear) && (coversAny(lower, clear) || !room.contains(lower));
    }

    static bool resizable(const QWidget *tool) { return tool->minimumSize() != tool->maximumSize(); }

    static QSize smallestFrame(const QWidget *tool)
    {
        return tool->minimumSize().expandedTo(tool->minimumSizeHint()) + frameNow(tool).size() - tool->size();
    }

    // Every shown tool window's frame inside the screen, unless even its smallest is larger (then
    // its top-left corner inside).
    QStringList outside(const QRect &room) const
    {
        QStringList found;
        for (QWidget *tool : tools()) {
            if (!tool->isVisible())
                continue;
            const QRect frame = frameNow(tool);
            const QSize least = resizable(tool) ? smallestFrame(tool) : frame.size();
            const bool fits = least.width() <= room.width() && least.height() <= room.height();
            if (fits ? !room.contains(frame) : !room.contains(frame.topLeft()))
                found << tool->objectName() + QStringLiteral(" at ") + text(frame) + QStringLiteral(" leaves the screen");
        }
        return found;
    }

    // Until every shown window is on the screen, framed where a window manager frames them, and
    // stays where it is for a moment.
    void settle() const
    {
        QList<QRect> last;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            QCoreApplication::sendPostedEvents();
            QTest::qWait(managed ? 60 : 10);
            QList<QRect> now;
            bool ready = true;
            QList<QWidget *> windows = tools();
            windows << Procesad;
            for (QWidget *w : std::as_const(windows)) {
                if (!w->isVisible())
                    continue;
                now << frameNow(w) << w->geometry();
                ready = ready && w->windowHandle() && w->windowHandle()->isExposed()
                        && (!managed || !w->windowHandle()->frameMargins().isNull());
            }
            if (ready && now == last)
                return;
            last = now;
        }
    }

    // The main window centred on a screen of `size`, as at every start, with every window made;
    // the screen's available area, or an empty one where this display has no such screen.
    QRect start(QSize size)
    {
        QRect room;
        for (const QScreen *s : QGuiApplication::screens())
            if (s->geometry().size() * s->devicePixelRatio() == size)
                room = s->availableGeometry();
        if (room.isEmpty())
            return room;
        createWindows(*rig.machine);
        Procesad->move(places::centredSpot(Procesad->frameGeometry().size(), room));
        Procesad->show();
        if (!QTest::qWaitForWindowExposed(Procesad))
            return QRect();
        settle();
        return room;
    }

public:
    static void initMain()
    {
        const QStringList asked = qEnvironmentVariable("KORVALEN_PLACES_SCREEN").split(QLatin1Char(','));
        if (const QStringList size = asked.value(0).split(QLatin1Char('x')); size.size() == 2) {
            managed = asked.contains(QLatin1String("openbox"));
            if (display.start(QSize(size[0].toInt(), size[1].toInt()), managed)) {
                qputenv("DISPLAY", display.name());
                qputenv("QT_QPA_PLATFORM", "xcb");
            } else {
                displayFault = display.error();
                managed = false;
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            return;
        }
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
        if (!displayFault.isEmpty())
            QSKIP(qPrintable(displayFault));
        QVERIFY(rig.setUp());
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
        // Its frame at its largest, where it grows as it is used.
        QTest::addColumn<QSize>("largest");
        const QRect room(0, 0, 1000, 800);
        QTest::newRow("room on the right") << around(room, QRect(100, 100, 400, 300)) << QSize(150, 100) << QPoint(500, 100) << QSize();
        QTest::newRow("room on the left only") << around(room, QRect(700, 100, 250, 300)) << QSize(150, 100)
                                               << QPoint(550, 100) << QSize();
        QTest::newRow("below the one beside it")
            << around(room, QRect(100, 100, 400, 300), {}, {}, {QRect(500, 100, 150, 100)}) << QSize(150, 100)
            << QPoint(500, 200) << QSize();
        QTest::newRow("left of the main window when the right is full")
            << around(QRect(0, 0, 800, 500), QRect(200, 100, 400, 300), {}, {},
                      {QRect(600, 0, 200, 250), QRect(600, 250, 200, 250)})
            << QSize(150, 100) << QPoint(50, 100) << QSize();
        // No spot is clear of the main window: a corner covers the least of it.
        QTest::newRow("covering the least") << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400)) << QSize(300, 200)
                                            << QPoint(500, 0) << QSize();
        QTest::newRow("clear of the others first")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {}, {}, {QRect(500, 0, 300, 200)})
            << QSize(300, 200) << QPoint(500, 400) << QSize();
        QTest::newRow("a centred window counts as the main window")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {}, {QRect(350, 0, 100, 600)})
            << QSize(300, 200) << QPoint(500, 0) << QSize();
        QTest::newRow("larger than the screen") << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400))
                                                << QSize(900, 700) << QPoint(0, 0) << QSize();
        QTest::newRow("screen not at the origin") << around(QRect(1280, 24, 1024, 744), QRect(1488, 165, 607, 485))
                                                  << QSize(190, 120) << QPoint(2095, 165) << QSize();
        // The main window fills the screen but for a strip on the left; its run controls are at
        // the bottom right, its grid on the left.
        const QRect main(100, 0, 700, 600);
        const Rects controls{QRect(400, 520, 390, 60)};
        const Rects grid{QRect(110, 100, 150, 480)};
        QTest::newRow("off the run controls")
            << around(QRect(0, 0, 800, 600), main, {{Part::RunControls, {QRect(110, 0, 300, 60)}}}) << QSize(300, 200) << QPoint(0, 60) << QSize();
        QTest::newRow("off the grid before the rest of the main window")
            << around(QRect(0, 0, 800, 600), main, {{Part::RunControls, controls}, {Part::MemoryGrid, grid}}) << QSize(300, 200) << QPoint(500, 0) << QSize();
        QTest::newRow("off the run controls before the other windows")
            << around(QRect(0, 0, 800, 600), main, {{Part::RunControls, controls}, {Part::MemoryGrid, grid}}, {}, {QRect(260, 0, 540, 320)}) << QSize(300, 300)
            << QPoint(280, 20) << QSize();
        QTest::newRow("over the grid rather than the run controls")
            << around(QRect(0, 0, 800, 600), main, {{Part::RunControls, controls}, {Part::MemoryGrid, grid}}, {}, {QRect(260, 0, 540, 520)}) << QSize(300, 580)
            << QPoint(0, 20) << QSize();
        // Only the band right of the grid, below the registers, is clear of the main window's
        // parts, and another window fills it.
        QTest::newRow("cascade over another window rather than the machine")
            << around(QRect(0, 0, 800, 600), main,
                      {{Part::RunControls, controls}, {Part::MemoryGrid, grid}, {Part::Machine, {QRect(270, 0, 530, 100)}}}, {},
                      {QRect(260, 100, 540, 420)})
            << QSize(300, 200) << QPoint(280, 120) << QSize();
        // Right of the grid two windows leave a gap too low for it, and a cascade from the last
        // one would cover the run controls: it covers the foot of the upper one, both their
        // title bars in sight, rather than the lower one's title bar.
        QTest::newRow("the other windows' title bars clear")
            << around(QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), {{Part::RunControls, {QRect(500, 100, 300, 50)}}, {Part::MemoryGrid, {QRect(0, 0, 500, 600)}}},
                      {},
                      {QRect(500, 290, 300, 310), QRect(500, 0, 300, 270)})
            << QSize(300, 100) << QPoint(500, 190) << QSize();
        // Title bars drawn 16 px tall, less than the cascade's step: the one gap clear of the
        // registers would cover 18 rows of the other window's title bar over more than half its
        // width, which leaves less than half of the bar in sight though the rows below it are;
        // it covers some of the registers instead, that title bar whole in sight.
        places::Surroundings lowTitles =
            around(QRect(0, 0, 800, 600), QRect(0, 0, 800, 600),
                   {{Part::Machine, {QRect(0, 120, 800, 480), QRect(0, 0, 260, 120), QRect(610, 0, 190, 120)}}}, {},
                   {QRect(400, 100, 200, 100)});
        lowTitles.titleBar = 16;
        QTest::newRow("the other windows' title bars as tall as drawn")
            << lowTitles << QSize(250, 118) << QPoint(150, 0) << QSize();
        // Every spot covers the grid, the registers or the menus.
        QTest::newRow("over the menus rather than the registers")
            << around(QRect(0, 0, 800, 600), main,
                      {{Part::RunControls, controls}, {Part::MemoryGrid, {QRect(110, 200, 150, 380)}},
                       {Part::Machine, {QRect(500, 100, 290, 400)}}, {Part::Menus, {QRect(260, 0, 240, 20)}}})
            << QSize(300, 200) << QPoint(0, 0) << QSize();
        // The screen is two windows side by side over the main window: over the left one it would
        // cover the least of the registers but hide that window whole, and a cascade from the
        // corner would leave a title's width of its title bar; it covers the end of the right
        // one, most of that one's title bar in sight, over more of them.
        QTest::newRow("over the registers rather than hide a window or its title")
            << around(QRect(0, 0, 400, 300), QRect(0, 0, 400, 300), {{Part::Machine, {QRect(50, 0, 350, 300)}}}, {},
                      {QRect(0, 0, 100, 300), QRect(100, 0, 300, 300)})
            << QSize(100, 300) << QPoint(300, 0) << QSize();
        // The same with the left window hidden: shown again it comes on top, so nothing here
        // hides it.
        places::Surroundings oneHidden =
            around(QRect(0, 0, 400, 300), QRect(0, 0, 400, 300), {{Part::Machine, {QRect(50, 0, 350, 300)}}}, {},
                   {QRect(100, 0, 300, 300)});
        oneHidden.hidden = {QRect(0, 0, 100, 300)};
        QTest::newRow("over a hidden window's place") << oneHidden << QSize(100, 300) << QPoint(0, 0) << QSize();
        // Every spot covers another window: they cascade, each title in sight.
        QTest::newRow("cascade") << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {}, {}, {QRect(0, 0, 400, 300)})
                                 << QSize(200, 100) << QPoint(20, 20) << QSize();
        QTest::newRow("cascade goes on")
            << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {}, {},
                      {QRect(0, 0, 400, 300), QRect(20, 20, 200, 100)})
            << QSize(200, 100) << QPoint(40, 40) << QSize();
        QTest::newRow("cascade starts again inside the screen")
            << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {}, {},
                      {QRect(0, 0, 400, 300), QRect(190, 190, 200, 100)})
            << QSize(200, 100) << QPoint(20, 20) << QSize();
        QTest::newRow("no cascade over the run controls")
            << around(QRect(0, 0, 400, 300), QRect(50, 50, 100, 100), {{Part::RunControls, {QRect(0, 20, 400, 60)}}}, {},
                      {QRect(0, 0, 400, 300)})
            << QSize(200, 100) << QPoint(150, 80) << QSize();
    
        // The run controls across the main window's middle: below it, a window could not grow
        // upwards without coming over them; above it, it has room to grow down.
        const Rects across{QRect(100, 380, 590, 60)};
        QTest::newRow("below when it does not grow")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {{Part::RunControls, across}}) << QSize(150, 100)
            << QPoint(100, 500) << QSize();
        QTest::newRow("above where it has room to grow")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {{Part::RunControls, across}}) << QSize(150, 100)
            << QPoint(100, 0) << QSize(150, 300);
        // Taller than anywhere allows: where it grows furthest, the top of the band below the
        // registers.
        QTest::newRow("where it grows furthest")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {{Part::RunControls, across}, {Part::MemoryGrid, {QRect(0, 90, 800, 20)}}})
            << QSize(150, 100) << QPoint(650, 110) << QSize(150, 600);
        // Room to grow whole is worth covering another window, its title in sight: below, it
        // would scroll.
        QTest::newRow("over another window to grow whole")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {{Part::RunControls, across}}, {}, {QRect(0, 0, 800, 380)})
            << QSize(150, 100) << QPoint(20, 20) << QSize(150, 300);
        // Taller than any spot lets it grow whole, it scrolls wherever it is: more room to grow
        // never buys a spot over another window.
        QTest::newRow("not over another window where it scrolls all the same")
            << around(QRect(0, 0, 800, 600), QRect(100, 100, 600, 400), {{Part::RunControls, across}}, {}, {QRect(0, 0, 800, 380)})
            << QSize(150, 100) << QPoint(100, 500) << QSize(150, 600);
        // Wider, it would be pushed in from the screen's right edge over the run controls down the
        // main window's right side: it opens on the left, where it widens clear of them.
        QTest::newRow("room to widen")
            << around(QRect(0, 0, 800, 400), QRect(200, 0, 400, 400), {{Part::RunControls, {QRect(450, 0, 140, 400)}}})
            << QSize(150, 100) << QPoint(50, 0) << QSize(300, 100);
    }

    void openingSpot()
    {
        QFETCH(places::Surroundings, surroundings);
        QFETCH(QSize, size);
        QFETCH(QPoint, spot);
        QFETCH(QSize, largest);
        QCOMPARE(places::openingSpot(size, surroundings, 20, largest), spot);
    }

    void tallestInPlace_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("tallest");
        QTest::newRow("down to the screen's edge") << QRect(600, 100, 200, 100) << 600;
        // Stopped by the run controls below, it grows upwards as far as the grid.
        QTest::newRow("down to the run controls, then up to the grid") << QRect(300, 260, 200, 100) << 149;
        QTest::newRow("beside its column") << QRect(50, 100, 40, 100) << 600;
        QTest::newRow("over a part it covers already") << QRect(300, 350, 200, 100) << 349;
        QTest::newRow("up from the screen's bottom to the grid") << QRect(100, 500, 100, 50) << 349;
        QTest::newRow("touching the run controls") << QRect(300, 300, 200, 100) << 149;
        QTest::newRow("over the registers to the screen's edge") << QRect(620, 100, 50, 100) << 600;
        // Its least size taller than the screen: it keeps that height, never cut to the room.
        QTest::newRow("taller than the screen already") << QRect(600, 0, 200, 700) << 700;
    }

    // How tall a window may grow where it stands, downwards and then upwards, before it comes over
    // a part of the main window never to be covered that it leaves clear: the run controls at
    // 400..459, the grid at 50..250, both across the middle of a screen of 600. The registers at
    // 300..349 on the right are no such part: what the student asked to see comes over them. The
    // window grown there as far as it asks, as its placer works out its limit, reaches that height.
    void tallestInPlace()
    {
        QFETCH(QRect, frame);
        QFETCH(int, tallest);
        const places::Surroundings surroundings = around(QRect(0, 0, 800, 600), QRect(100, 0, 500, 600),
                                                   {{Part::RunControls, {QRect(250, 400, 300, 60)}},
                                                    {Part::MemoryGrid, {QRect(100, 50, 400, 201)}},
                                                    {Part::Machine, {QRect(600, 300, 100, 50)}}});
        QCOMPARE(places::tallestInPlace(frame, surroundings), tallest);
        QCOMPARE(places::grownInPlace(frame, QSize(frame.width(), INT_MAX), surroundings).height(), tallest);
    }

    void grownInPlace_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("grown");
        QTest::newRow("down where there is room") << QRect(600, 100, 200, 100) << QSize(200, 300) << QRect(600, 100, 200, 300);
        QTest::newRow("up from the screen's bottom") << QRect(600, 400, 200, 100) << QSize(200, 300) << QRect(600, 300, 200, 300);
        QTest::newRow("up from the run controls no further than it must")
            << QRect(300, 300, 200, 100) << QSize(200, 120) << QRect(300, 280, 200, 120);
        QTest::newRow("between the run controls and the grid, scrolling beyond")
            << QRect(300, 260, 200, 100) << QSize(200, 300) << QRect(300, 251, 200, 149);
        QTest::newRow("wider, pushed in from the screen's edge")
            << QRect(700, 100, 100, 100) << QSize(200, 150) << QRect(600, 100, 200, 150);
    }

    // Where a window comes to be as it grows where it stands, among the same parts: the run
    // controls at 400..459 and the grid at 50..250 across the middle of the screen.
    void grownInPlace()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, size);
        QFETCH(QRect, grown);
        const places::Surroundings surroundings = around(QRect(0, 0, 800, 600), QRect(100, 0, 500, 600),
                                                   {{Part::RunControls, {QRect(250, 400, 300, 60)}},
                                                    {Part::MemoryGrid, {QRect(100, 50, 400, 201)}},
                                                    {Part::Machine, {QRect(600, 300, 100, 50)}}});
        QCOMPARE(places::grownInPlace(frame, size, surroundings), grown);
    }

    void openingSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QSize>("opened");
        QTest::newRow("as it asks") << QSize(300, 200) << QSize(100, 100) << QSize(300, 200);
        QTest::newRow("no larger than the screen") << QSize(900, 300) << QSize(100, 100) << QSize(800, 300);
        QTest::newRow("never below its least") << QSize(900, 700) << QSize(850, 650) << QSize(850, 650);
        // Its design, though no spot of that size leaves the run controls or the grid clear.
        QTest::newRow("as it asks over the machine") << QSize(700, 500) << QSize(100, 100) << QSize(700, 500);
    }

    // A resizable window opens as large as it asks, its design, no larger than the screen (but
    // never below its least): it is not made smaller to keep the main window's parts clear.
    void openingSize()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, least);
        QFETCH(QSize, opened);
        QCOMPARE(places::openingSize(size, least, QRect(0, 0, 800, 600)), opened);
    }

    void keptSpot_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("spot");
        QTest::newRow("still fits") << QRect(700, 100, 300, 500) << QPoint(700, 100);
        QTest::newRow("past the bottom") << QRect(700, 400, 300, 500) << QPoint(700, 300);
        QTest::newRow("past the right edge") << QRect(900, 0, 300, 200) << QPoint(700, 0);
        QTest::newRow("past the top left corner") << QRect(-20, -5, 300, 200) << QPoint(0, 0);
        QTest::newRow("taller than the screen") << QRect(700, 300, 300, 900) << QPoint(700, 0);
    }

    // A window that grows or shrinks keeps its place; only the screen's edges move it, and no
    // further than they ask.
    void keptSpot()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, spot);
        QCOMPARE(places::keptSpot(frame, QRect(0, 0, 1000, 800)), spot);
    }

    // The placer is given every part of the main window: one left out would be covered as if it
    // were not there.
    void everyPartPlaced()
    {
        createWindows(*rig.machine);
        const places::MainParts<QWidget *> parts = Procesad->placedParts();
        for (int p = 0; p < int(Part::Count); ++p) {
            const QList<QWidget *> &widgets = parts[Part(p)];
            QVERIFY2(!widgets.isEmpty(), qPrintable(QStringLiteral("no window keeps clear of ") + partName(Part(p))));
            for (const QWidget *w : widgets)
                QVERIFY2(w && Procesad->isAncestorOf(w), qPrintable(partName(Part(p))));
        }
    }

    void studentOrders_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("order");
        for (const QSize &screen : {Large, Wide, Small})
            for (const char *order :
                 {"editor first", "tools first", "tools, then more options", "converter expanded", "converter typed into",
                  "watcher with six slots"})
                QTest::addRow("%dx%d, %s", screen.width(), screen.height(), order) << screen << QString::fromLatin1(order);
    }

    // The windows opened in the orders students open them and used as they use them, each
    // checked after every step: a window just opened or grown clear of the main window's parts as
    // far as the screen allows, every frame inside the screen, and a window that grows moved only
    // as far as the screen's edge asks, the others not at all.
    void studentOrders()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, order);
        const QRect room = start(screen);
        if (room.isEmpty())
            QSKIP("this display has no screen of that size");
        const QRect main = frameNow(Procesad);
        QVERIFY2(room.contains(main.topLeft()), qPrintable(text(main)));
        if (main.width() <= room.width() && main.height() <= room.height())
            QVERIFY2(room.contains(main), qPrintable(text(main)));

        const QList<Step> steps = stepsOf(order);
        QStringList found;
        // The windows shown, the last opened on top.
        QList<QWidget *> stack;
        for (const Step &step : steps) {
            QHash<QWidget *, QRect> before;
            for (QWidget *tool : tools())
                if (tool->isVisible())
                    before.insert(tool, frameNow(tool));
            step.second();
            settle();
            for (const QString &f : outside(room))
                found << step.first + QStringLiteral(": ") + f;
            Rects below;
            for (QWidget *tool : std::as_const(stack))
                below << frameNow(tool);
            for (QWidget *tool : tools()) {
                if (!tool->isVisible() || stack.contains(tool))
                    continue;
                // A window just opened hides none of the others whole where a spot would leave
                // them in sight.
                const QRect frame = frameNow(tool);
                title = std::max(frame.top() - tool->geometry().top(), QFontMetrics(tool->font()).height() + 10);
                if (hiddenBy(frame, below) > 0 && roomClearOf(frame.size(), room, keptParts(), below))
                    found << step.first + QStringLiteral(": ") + tool->objectName() + QStringLiteral(" at ") + text(frame)
                                 + QStringLiteral(" hides a window whole");
                stack << tool;
            }
            for (QWidget *tool : tools()) {
                if (!tool->isVisible())
                    continue;
                const QRect frame = frameNow(tool);
                if (!before.contains(tool) || before[tool].size() != frame.size()) {
                    if (const QString f = coverFault(tool, room, below, before.value(tool)); !f.isEmpty())
                        found << step.first + QStringLiteral(": ") + f;
                }
                if (!before.contains(tool))
                    continue;
                const QPoint kept = places::keptSpot(QRect(before[tool].topLeft(), frame.size()), room);
                if (frame.topLeft() != kept && !grewUpwards(before[tool], frame, room))
                    found << step.first + QStringLiteral(": ") + tool->objectName() + QStringLiteral(" moved from ")
                                 + text(before[tool]) + QStringLiteral(" to ") + text(frame);
            }
        }
        // The editor opens at least at its design size where the screen holds it.
        const QSize design(623, 407);
        const QSize frameOfEditor = frameNow(Editor).size() - Editor->size();
        if (Editor->isVisible() && room.width() >= design.width() + frameOfEditor.width()
            && room.height() >= design.height() + frameOfEditor.height()
            && (Editor->width() < design.width() || Editor->height() < design.height()))
            found << QStringLiteral("the editor opens smaller than its design: ") + text(frameNow(Editor));
        if (ConvBases->GrupoNoEnteros->isVisible() && screen != Small) {
            // Grown in place, the converter shows whatever the screen can hold without scrolling.
            const QSize contents = formkit::bodyContentsSize(ConvBases);
            const auto *body = ConvBases->findChild<QScrollArea *>();
            QVERIFY(body);
            if (contents.height() + frameNow(ConvBases).height() - ConvBases->height() <= room.height()
                && body->viewport()->height() < contents.height())
                found << QStringLiteral("the converter scrolls, %1 of %2 shown at ")
                             .arg(body->viewport()->height())
                             .arg(contents.height())
                             + text(frameNow(ConvBases));
        }
        if (order == QLatin1String("converter typed into") && screen != Small
            && !ConvBases->CampoDecimalFlotante->text().contains(QLatin1String("55")))
            found << QStringLiteral("the float field took no typing: ") + ConvBases->CampoDecimalFlotante->text();
        if (Vigilar->slot[5].Pos->isChecked()) {
            // The six slots with options unfolded may be taller than the screen; what is below its
            // edge is scrolled into view.
            auto *body = Vigilar->findChild<QScrollArea *>();
            QVERIFY(body);
            body->ensureWidgetVisible(Vigilar->BotonOK);
            QTest::qWait(20);
            const QRect ok(Vigilar->BotonOK->mapTo(Vigilar, QPoint(0, 0)), Vigilar->BotonOK->size());
            QVERIFY2(Vigilar->rect().contains(ok), qPrintable(text(ok)));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void titleBarsInSight_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("order");
        for (const QSize &screen : {Large, Wide, Small})
            for (const char *order :
                 {"watcher, converter, more options", "converter, watcher, expanded", "converter, modifier, watcher, devices"})
                QTest::addRow("%dx%d, %s", screen.width(), screen.height(), order) << screen << QString::fromLatin1(order);
    }

    // A window just opened, or grown for what the student asked for (the student's click has
    // brought it to the front), leaves at least half of every other window's title bar in sight,
    // so each still shows what it is, not only the buttons at the end of its title bar.
    void titleBarsInSight()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, order);
        const QRect room = start(screen);
        if (room.isEmpty())
            QSKIP("this display has no screen of that size");
        if (qApp->devicePixelRatio() > 1)
            QSKIP("at twice the scale the grown converter leaves no room for another window's title bar");
        QStringList found;
        // The windows shown, the last on top.
        QList<QWidget *> stack;
        for (const Step &step : stepsOf(order)) {
            if (step.first.startsWith(QLatin1String("converter ")) || step.first == QLatin1String("more options")) {
                ConvBases->raise();
                stack.removeAll(ConvBases);
                stack << ConvBases;
            }
            step.second();
            settle();
            for (QWidget *tool : tools())
                if (tool->isVisible() && !stack.contains(tool))
                    stack << tool;
            for (qsizetype i = 0; i < stack.size(); ++i) {
                const QRect frame = frameNow(stack[i]);
                const QRect bar(frame.topLeft(), QSize(frame.width(), stack[i]->geometry().top() - frame.top()));
                if (bar.isEmpty())
                    continue;
                QRegion seen(bar);
                for (qsizetype j = i + 1; j < stack.size(); ++j)
                    seen -= frameNow(stack[j]);
                qint64 area = 0;
                for (const QRect &r : seen)
                    area += qint64(r.width()) * r.height();
                if (2 * area < qint64(bar.width()) * bar.height())
                    found << step.first + QStringLiteral(": the title bar of ") + stack[i]->objectName()
                                 + QStringLiteral(" at ") + text(frame) + QStringLiteral(" is %1 % covered")
                                       .arg(100 - 100 * area / (qint64(bar.width()) * bar.height()));
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void showDevicesClickable_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("order");
        for (const QSize &screen : {Large, Wide, Small})
            for (const char *order : {"watcher, converter", "converter, watcher"})
                QTest::addRow("%dx%d, %s", screen.width(), screen.height(), order) << screen << QString::fromLatin1(order);
    }

    // With the tool windows open, the device panel's "Mostrar" is still there to click, and a
    // click on it shows the device window.
    void showDevicesClickable()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, order);
        const QRect room = start(screen);
        if (room.isEmpty())
            QSKIP("this display has no screen of that size");
        for (const Step &step : stepsOf(order)) {
            step.second();
            settle();
        }
        QVERIFY(!DispES->isVisible());
        QWidget *button = Procesad->BotonMostrar;
        const QPoint middle = button->mapToGlobal(button->rect().center());
        // Where the window system knows which window is on top, the click goes to what it shows
        // there; elsewhere to the last window opened over that point.
        QWidget *target = button;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            target = QApplication::widgetAt(middle);
        } else {
            for (QWidget *tool : tools())
                if (tool->isVisible() && frameNow(tool).contains(middle))
                    target = tool;
        }
        QVERIFY2(target, qPrintable(text(onScreen(button))));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(middle));
        settle();
        QVERIFY2(DispES->isVisible(), qPrintable(QStringLiteral("\"Mostrar\" at %1 is under %2")
                                                     .arg(text(onScreen(button)), target->window()->objectName())));
    }

    void largestSize_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("watcher, every slot ticked and unfolded") << QStringLiteral("watcher");
        QTest::newRow("converter, more options and the longest expansion") << QStringLiteral("converter");
    }

    // The size a growing window tells its placer it may come to is the size it comes to.
    void largestSize()
    {
        QFETCH(QString, window);
        QRect room;
        for (const QSize &screen : {Large, Wide, Small})
            if (room.isEmpty())
                room = start(screen);
        QVERIFY(!room.isEmpty());
        QWidget *grown = nullptr;
        QSize told;
        if (window == QLatin1String("watcher")) {
            Procesad->VigiladorDeMem->trigger();
            told = Vigilar->largestSize();
            for (int n = 1; n <= TVigilar::Slots; ++n) {
                Vigilar->slot[n - 1].Pos->setChecked(true);
                Vigilar->slot[n - 1].BtnMasOpci->click();
            }
            grown = Vigilar;
        } else {
            Procesad->conversiondebases->trigger();
            told = ConvBases->largestSize();
            ConvBases->BotonMasOpc->click();
            ConvBases->CampoBinarioFlotante->setText(QStringLiteral("10000000011111111111111111111111"));
            grown = ConvBases;
        }
        settle();
        QCOMPARE(formkit::bodyContentsSize(grown), told);
    }

    void movedByTheUser_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280x1024") << Large;
        QTest::newRow("1024x768") << Small;
    }

    // A window the user moved keeps its place while it fits, and is pushed back inside when it
    // grows past the screen's edge; hidden and shown again, it is where the user left it.
    void movedByTheUser()
    {
        QFETCH(QSize, screen);
        const QRect room = start(screen);
        if (room.isEmpty())
            QSKIP("this display has no screen of that size");
        Procesad->conversiondebases->trigger();
        settle();
        const QPoint left = room.topLeft() + QPoint(10, 10);
        places::moveFrameTo(ConvBases, left);
        settle();
        const QRect folded = frameNow(ConvBases);
        ConvBases->BotonMasOpc->click();
        settle();
        const QSize expanded = frameNow(ConvBases).size();
        // It stays, or goes up only as far as a part never to be covered below it asks.
        if (room.contains(QRect(left, expanded)) && !grewUpwards(folded, frameNow(ConvBases), room))
            QCOMPARE(frameNow(ConvBases).topLeft(), left);
        ConvBases->BotonMasOpc->click();
        settle();
        const QPoint kept = frameNow(ConvBases).topLeft();
        QCOMPARE(kept.x(), std::max(room.left(), std::min(left.x(), room.right() + 1 - expanded.width())));
        ConvBases->hide();
        Procesad->conversiondebases->trigger();
        settle();
        QCOMPARE(frameNow(ConvBases).topLeft(), kept);

        // Near the bottom right corner: it grows back inside, no further than it must.
        const QPoint corner = room.bottomRight() - QPoint(frameNow(ConvBases).width(), frameNow(ConvBases).height()) + QPoint(1, 1);
        places::moveFrameTo(ConvBases, corner);
        settle();
        QCOMPARE(frameNow(ConvBases).topLeft(), corner);
        ConvBases->BotonMasOpc->click();
        settle();
        const QRect grown = frameNow(ConvBases);
        QVERIFY2(room.contains(grown.topLeft()), qPrintable(text(grown)));
        if (grown.width() <= room.width()) {
            QVERIFY2(room.contains(grown), qPrintable(text(grown)));
            QCOMPARE(grown.bottomRight(), room.bottomRight());
        }
    }

    void windowsOpenApart_data()
    {
        QTest::addColumn<QSize>("screen");
        // How many of the first windows opened find room clear of the main window, and clear of
        // each other; the ones after them cascade.
        QTest::addColumn<int>("clearOfMain");
        QTest::addColumn<int>("apart");
        // The third, the converter, is too wide for the room left of the main window: it covers
        // part of another window rather than the main window's menus.
        QTest::newRow("1280x1024") << Large << 2 << 2;
        QTest::newRow("1024x768") << Small << 1 << 2;
    }

    // The windows opened one after the other, the main window centred: at scale 1 they open
    // beside it and apart; the centred ones are centred, but never over the run controls.
    void windowsOpenApart()
    {
        QFETCH(QSize, screen);
        QFETCH(int, clearOfMain);
        QFETCH(int, apart);
        const QRect room = start(screen);
        if (room.isEmpty())
            QSKIP("this display has no screen of that size");
        const QRect main = frameNow(Procesad);

        // The modal ones are looked at while they are open.
        QRect options, about;
        QTimer::singleShot(0, Configuracion, [&] {
            settle();
            options = frameNow(Configuracion);
            Configuracion->reject();
        });
        Procesad->ModificarunaPosicindeMemoria1->trigger();
        Procesad->VigiladorDeMem->trigger();
        Procesad->conversiondebases->trigger();
        Procesad->MenuEstadisticas->trigger();
        Procesad->ConfKorvalenClick();
        Procesad->BotonEditor->click();
        Procesad->BotonMostrarClick();
        Procesad->Switches->trigger();
        QTimer::singleShot(0, AboutBox, [&] {
            settle();
            about = frameNow(AboutBox);
            AboutBox->reject();
        });
        Procesad->HelpAbout();
        settle();

        const QList<QWidget *> tools = this->tools();
        QVERIFY2(outside(room).isEmpty(), qPrintable(outside(room).join(QLatin1Char('\n'))));
        const Rects controls = machineParts()[places::Part::RunControls];
        for (const QRect &centred : {frameNow(Estadis), options, about}) {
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
                const QRect a = frameNow(tools[i]), b = frameNow(tools[j]);
                const QString pair = tools[i]->objectName() + QStringLiteral(" at ") + text(a) + QStringLiteral(" and ")
                                     + tools[j]->objectName() + QStringLiteral(" at ") + text(b);
                if (j < apart)
                    QVERIFY2(!a.intersects(b), qPrintable(pair));
                else
                    QVERIFY2((a.topLeft() - b.topLeft()).manhattanLength() >= 20, qPrintable(pair));
            }
        for (int i = 0; i < clearOfMain; ++i)
            QVERIFY2(!frameNow(tools[i]).intersects(main), qPrintable(tools[i]->objectName()));
        QVERIFY2(centredIn(about, room, managed), qPrintable(text(about)));
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
