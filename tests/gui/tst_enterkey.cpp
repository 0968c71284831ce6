// Enter in the windows' fields: it presses the window's default button where the window has one
// ("&Entrar Dato", "&Aceptar", "OK", "&OK"), runs the field's own Enter where it has one, and
// otherwise presses nothing; afterwards the window takes the next key or value as before. A focused
// push button takes Return and keypad Enter as it takes Space, in every window, and shows its
// focus; no window opens with the keyboard on a button that clears, deletes or resets.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"
#include "editor/gui/EditorInterno.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace guirig;

namespace {

const QString Ended = QStringLiteral("El Programa ha Terminado.");

QString shownText(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return QString();
}

} // namespace

class TestEnterKey : public QObject {
    Q_OBJECT

    GuiRig rig;
    QStringList pressed_;

    // The program's windows, its engine running, the run ending without the statistics window.
    void startProgram()
    {
        rig.freshMainWindowStart();
        writeInteger(OptionsKey, QStringLiteral("Mostrar Estadisticas"), 0);
        rig.defaultAnswer = QMessageBox::No;
        createWindows(rig.newMachine());
        Procesad->show();
        QVERIFY(QTest::qWaitForWindowExposed(Procesad));
        Procesad->Animacion->setChecked(false);
    }

    static QWidget *windowNamed(const QString &name)
    {
        const QList<std::pair<const char *, QWidget *>> windows = {
            {"Procesad", Procesad}, {"AboutBox", AboutBox}, {"ConvBases", ConvBases},
            {"ModificaMem", ModificaMem}, {"Configuracion", Configuracion}, {"Estadis", Estadis},
            {"DispES", DispES}, {"Vigilar", Vigilar}, {"Switch", Switch}};
        for (const auto &[windowName, w] : windows)
            if (name == QLatin1String(windowName))
                return w;
        return nullptr;
    }

    // The window shown as the student opens it, in the state the row's field needs.
    void prepare(QWidget *window, const QString &control)
    {
        if (window == Procesad) {
            if (control == QLatin1String("CampoComentario")) {
                for (int i = 0; !Procesad->PanelCampoComent->isVisibleTo(Procesad); ++i)
                    Procesad->ListaDeOp->setCurrentIndex(i);
                Procesad->CampoComentario->clear();
            } else {
                Procesad->ListaDeOp->setCurrentIndex(0); // LDA
            }
        } else if (window == DispES) {
            const QString instruction = control == QLatin1String("CampoDecimalFlotante") ? QStringLiteral("80AX,1")
                                                                                          : QStringLiteral("40000");
            rig.load(0, {instruction, instruction, QStringLiteral("99000")});
            Procesad->BotonMostrarClick();
            Procesad->BotonEjecutar->click();
            QTRY_COMPARE(rig.machine->runState(), RunState::WaitingForInput);
            QTRY_VERIFY(DispES->GrupoTeclado->isVisible());
        } else if (window == Vigilar) {
            QVERIFY(activate(Procesad, QStringLiteral("VigiladorDeMem")));
            // Slot 2 shown and unfolded, its comparison field open.
            Vigilar->slot[1].Pos->click();
            Vigilar->slot[1].BtnMasOpci->click();
            Vigilar->slot[1].PausarPosComp->click();
        } else if (window == ConvBases) {
            QVERIFY(activate(Procesad, QStringLiteral("conversiondebases")));
            ConvBases->BotonMasOpc->click();
        } else if (window == ModificaMem) {
            QVERIFY(activate(Procesad, QStringLiteral("ModificarunaPosicindeMemoria1")));
        } else if (window == Switch) {
            QVERIFY(activate(Procesad, QStringLiteral("Switches")));
        } else if (window == Estadis) {
            QVERIFY(activate(Procesad, QStringLiteral("MenuEstadisticas")));
        } else {
            // The options dialog and the About box, which the main window shows modally.
            if (window == AboutBox)
                AboutBox->PageControl1->setCurrentWidget(AboutBox->Ayuda);
            if (window == Configuracion) {
                Configuracion->OpcionesConfig->setCurrentWidget(Configuracion->HojaSalida);
                Configuracion->RedondearFlot->setChecked(true); // opens the decimals' field
                Configuracion->NumLineas->selectAll();          // what is typed takes its place
            }
            window->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Notes every button of the window that is pressed from now on.
    void notePresses(QWidget *window)
    {
        pressed_.clear();
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : buttons)
            if (b->window() == window)
                connect(b, &QAbstractButton::clicked, this, [this, b] { pressed_ << b->objectName(); });
    }

    QString lastMonitorLine() const
    {
        Machine::Access m(*rig.machine);
        const Devices &d = m->devices.get();
        return d.lineCount() ? d.line(d.lineCount() - 1).text : QString();
    }


    // Whether the focused button looks other than it does without the focus; it keeps the focus.
    static bool showsFocus(QPushButton *button)
    {
        const QImage focused = button->grab().toImage();
        button->clearFocus();
        const QImage plain = button->grab().toImage();
        button->setFocus();
        return button->hasFocus() && focused != plain;
    }

    // The offscreen platform leaves a hidden window its focus, so a window shown again would not
    // be made active: the main window takes it first, as a window manager gives it back.
    static void activateMainWindow()
    {
        Procesad->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Procesad);
    }

    static void showTool(QWidget *window, const char *command)
    {
        activateMainWindow();
        QVERIFY(activate(Procesad, QString::fromLatin1(command)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        // A tool window counts as active while its owner is; the keyboard is its own only then.
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }

    // The end-of-run report of each of two runs of HLT: `first` acts on the first report, the
    // second is closed with "&OK".
    void twoReports(const std::function<void()> &first)
    {
        rig.load(0, {QStringLiteral("99000")});
        Estadis->MostrarEstadisticasCheckBox->setChecked(true);
        int reports = 0;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (!Estadis->isVisible() || !Estadis->isModal() || !Estadis->isActiveWindow())
                return;
            if (++reports == 1)
                first();
            if (Estadis->isVisible())
                Estadis->BotonOK->click(); // whatever the first did, the run must end
        });
        watcher.start(10);
        Procesad->BotonEjecutar->click();
        QTRY_COMPARE(reports, 1);
        QTRY_COMPARE(rig.status(2), Ended);
        Procesad->BotonEjecutar->click();
        QTRY_COMPARE(reports, 2);
        QTRY_VERIFY(!Estadis->isVisible());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig.setUp()); }
    void init() { startProgram(); }
    void cleanup()
    {
        destroyWindows();
        rig.closeAll();
    }

    void enterInAField_data();
    void enterInAField();
    void focusedButtonTakesTheKey_data();
    void focusedButtonTakesTheKey();
    void firstFocusIsNoDestroyingButton_data();
    void firstFocusIsNoDestroyingButton();
    void returnInTheDeviceWindowKeepsTheMonitor();
};

void TestEnterKey::enterInAField_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("before");     // typed into the control before Enter
    QTest::addColumn<QString>("button");     // the one button Enter presses, or none
    QTest::addColumn<QString>("focusAfter"); // where the keyboard is after Enter
    QTest::addColumn<QString>("after");      // typed after Enter, where the keyboard is
    QTest::addColumn<QString>("probe");      // the control that shows the next key took effect
    QTest::addColumn<QString>("shown");      // ... and what it then shows

    struct Row {
        const char *window, *control, *before, *button, *focusAfter, *after, *probe, *shown;
    };
    const Row rows[] = {
        // The main window: Enter in the operand adds the instruction and goes back to the list.
        {"Procesad", "ValorInst", "01F", "", "ListaDeOp", "", "", ""},
        {"Procesad", "ProxDirAModificar", "\b\b\b00", "", "", "5", "ProxDirAModificar", "005"},
        {"Procesad", "CampoComentario", "HOLA", "", "", "!", "CampoComentario", "HOLA!"},
        // The device window during a request: "&Entrar Dato" takes the value.
        {"DispES", "CampoDecimal", "5", "BotonLeeTeclOK", "", "6", "", ""},
        {"DispES", "CampoBinario", "11", "BotonLeeTeclOK", "", "1", "", ""},
        {"DispES", "CampoDecimalFlotante", "2.5", "BotonLeeTeclOK", "", "-1", "", ""},
        // The watcher: no button; slot 1 stays folded, slot 2 unfolded.
        {"Vigilar", "DirMem1", "02", "", "", "0", "DirMem1", "020"},
        {"Vigilar", "DirMem2", "03", "", "", "1", "DirMem2", "031"},
        {"Vigilar", "ValCompPos2", "10", "", "", "1", "ValCompPos2", "101"},
        // The cell modifier: Enter in the address moves to the content, in the content nothing.
        {"ModificaMem", "DirMem", "1F", "", "ContenidoMem", "101", "ContenidoMem", "101"},
        {"ModificaMem", "ContenidoMem", "11", "", "", "0", "ContenidoMem", "110"},
        // The base converter: no button, in the address field the pair is read again.
        {"ConvBases", "CampoDecimal", "12", "", "", "3", "CampoDecimal", "123"},
        {"ConvBases", "CampoBinario", "11", "", "", "0", "CampoDecimal", "6"},
        {"ConvBases", "CampoOctal", "7", "", "", "1", "CampoDecimal", "57"},
        {"ConvBases", "CampoHexa", "F", "", "", "F", "CampoDecimal", "255"},
        {"ConvBases", "Base", "\b1", "", "", "6", "LetOtraBase", "Base 16"},
        {"ConvBases", "BaseSeg", "\b\b1", "", "", "6", "Let2OtraBase", "Base 16"},
        {"ConvBases", "CampoOtraBase", "1", "", "", "0", "CampoDecimal", "7"},
        {"ConvBases", "Campo2OtraBase", "1", "", "", "0", "CampoDecimal", "11"},
        {"ConvBases", "CampoDecimalFlotante", "1", "", "", ".5", "CampoBinarioFlotante",
         "00111111110000000000000000000000"},
        {"ConvBases", "CampoBinarioFlotante", "", "", "", "", "", ""},
        {"ConvBases", "DirMem", "00", "", "", "2", "LetDirMem2", "003"},
        // The options dialog: "&Aceptar", which stores the monitor's lines.
        {"Configuracion", "NumLineas", "300", "BotonOK", "", "", "", ""},
        {"Configuracion", "NumCifrasDec", "", "BotonOK", "", "", "", ""},
        // The About box: "OK", also from its read-only help text.
        {"AboutBox", "Notas", "", "OKButton", "", "", "", ""},
        // The statistics window: "&OK", its default, also from its check box.
        {"Estadis", "MostrarEstadisticasCheckBox", "", "BotonOK", "", "", "", ""},
    };
    for (const Row &r : rows)
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
            QTest::addRow("%s %s %s", r.window, r.control, key == Qt::Key_Return ? "Return" : "Enter")
                << QString::fromLatin1(r.window) << QString::fromLatin1(r.control) << key
                << QString::fromLatin1(r.before) << QString::fromLatin1(r.button)
                << QString::fromLatin1(r.focusAfter) << QString::fromLatin1(r.after) << QString::fromLatin1(r.probe)
                << QString::fromLatin1(r.shown);
}

void TestEnterKey::enterInAField()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QString, focusAfter);
    QFETCH(QString, after);
    QFETCH(QString, probe);
    QFETCH(QString, shown);

    QWidget *w = windowNamed(window);
    QVERIFY(w);
    prepare(w, control);
    if (QTest::currentTestFailed())
        return;
    auto *field = w->findChild<QWidget *>(control);
    QVERIFY(field);
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    type(field, before);
    const QSize size = w->size();
    // What the device window echoes and puts into AX: the decimal text and the binary word of
    // an integer, the text of a float as typed.
    const bool integer = window == QLatin1String("DispES") && control != QLatin1String("CampoDecimalFlotante");
    const QString echo = window == QLatin1String("DispES") && integer ? DispES->CampoDecimal->text() : shownText(field);
    const QString word = integer ? DispES->CampoBinario->text() : QString();
    notePresses(w);

    QTest::keyClick(field, Qt::Key(key));

    QCOMPARE(pressed_, button.isEmpty() ? QStringList() : QStringList{button});
    if (window == QLatin1String("DispES")) {
        // The value taken and the run on to the next request, whose value Enter takes too.
        QTRY_COMPARE(lastMonitorLine(), echo);
        QTRY_COMPARE(rig.machine->runState(), RunState::WaitingForInput);
        if (integer)
            QCOMPARE(rig.reg(Machine::AX), word);
        DispES->refresh(); // the window as the second request shows it
        QVERIFY(field->isVisible());
        type(field, after);
        const QString nextEcho = (integer ? DispES->CampoDecimal : field)->property("text").toString();
        const QString nextWord = DispES->CampoBinario->text();
        QTest::keyClick(field, Qt::Key(key));
        QTRY_COMPARE(rig.status(2), Ended);
        QCOMPARE(lastMonitorLine(), nextEcho);
        if (integer)
            QCOMPARE(rig.reg(Machine::AX), nextWord);
        return;
    }
    if (!button.isEmpty()) {
        // The default closes the window; shown again, Enter closes it again.
        QVERIFY(!w->isVisible());
        QCOMPARE(qobject_cast<QDialog *>(w)->result(), int(QDialog::Accepted));
        if (control == QLatin1String("NumLineas"))
            QCOMPARE(readInteger(OptionsKey, QStringLiteral("Num Lineas en Pantalla")), 300);
        prepare(w, control);
        if (QTest::currentTestFailed())
            return;
        field->setFocus();
        QTest::keyClick(field, Qt::Key(key));
        QVERIFY(!w->isVisible());
        return;
    }
    QVERIFY(w->isVisible());
    QCOMPARE(w->size(), size);
    QCOMPARE(w->focusWidget()->objectName(), focusAfter.isEmpty() ? control : focusAfter);
    if (window == QLatin1String("Procesad") && control == QLatin1String("ValorInst"))
        QCOMPARE(rig.cell(0), QStringLiteral("0101F"));
    else if (window == QLatin1String("Procesad"))
        QCOMPARE(rig.cell(0), QString());
    if (window == QLatin1String("Vigilar")) {
        QVERIFY(!Vigilar->slot[0].PausarPos->isVisible());
        QVERIFY(Vigilar->slot[1].PausarPos->isVisible());
    }
    if (window == QLatin1String("ConvBases"))
        QVERIFY(ConvBases->GrupoNoEnteros->isVisible());
    if (window == QLatin1String("Switch"))
        QCOMPARE(Switch->Estado->text(), QString(16, QLatin1Char('0')));
    type(nullptr, after);
    if (!probe.isEmpty())
        QCOMPARE(shownText(w->findChild<QWidget *>(probe)), shown);
}

void TestEnterKey::focusedButtonTakesTheKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    const char *buttons[] = {"report OK",  "statistics OK", "entry HLT", "entry NOP",       "entry MSG",
                             "run",        "show devices",  "switch F",  "switch OK",       "watcher options",
                             "converter options", "modifier OK"};
    for (const char *button : buttons)
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)})
            QTest::addRow("%s %s", button,
                          key == Qt::Key_Return  ? "Return"
                          : key == Qt::Key_Enter ? "Enter"
                                                 : "Space")
                << QString::fromLatin1(button) << key;
}

void TestEnterKey::focusedButtonTakesTheKey()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    const auto press = [key](QWidget *to) { QTest::keyClick(to, Qt::Key(key)); };

    if (button == QLatin1String("report OK")) {
        // The report after a run opens with the keyboard on "&OK"; the next run reports again.
        bool onOk = false, shown = false, closed = false;
        twoReports([&] {
            onOk = QApplication::focusWidget() == Estadis->BotonOK;
            shown = showsFocus(Estadis->BotonOK);
            press(Estadis->BotonOK);
            closed = !Estadis->isVisible();
        });
        QVERIFY(onOk);
        QVERIFY(shown);
        QVERIFY(closed);
        return;
    }
    if (button == QLatin1String("statistics OK")) {
        showTool(Estadis, "MenuEstadisticas");
        QCOMPARE(QApplication::focusWidget(), Estadis->BotonOK);
        QVERIFY(showsFocus(Estadis->BotonOK));
        press(Estadis->BotonOK);
        QVERIFY(!Estadis->isVisible());
        // Opened again, Return closes it wherever the keyboard is, and a run still reports.
        showTool(Estadis, "MenuEstadisticas");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!Estadis->isVisible());
        twoReports([] {});
        return;
    }
    if (button.startsWith(QLatin1String("entry"))) {
        // The instruction chosen, Enter in the list takes the keyboard to "Ok", whose key adds it;
        // the keyboard is back in the list for the next.
        const int listKey = key == Qt::Key_Space ? int(Qt::Key_Return) : key;
        const bool message = button.endsWith(QLatin1String("MSG"));
        const int index = message ? 38 : button.endsWith(QLatin1String("HLT")) ? 52 : 51;
        const QString cell = message ? QStringLiteral("42000") : index == 52 ? QStringLiteral("99000")
                                                                             : QStringLiteral("90000");
        Procesad->ListaDeOp->setFocus();
        Procesad->ListaDeOp->setCurrentIndex(index);
        QTRY_VERIFY(!Procesad->ValorInst->isEnabled()); // as the window shows the choice
        if (message) {
            Procesad->CampoComentario->clear();
            type(Procesad->CampoComentario, QStringLiteral("HOLA"));
            Procesad->ListaDeOp->setFocus();
        }
        QTest::keyClick(Procesad->ListaDeOp, Qt::Key(listKey));
        QCOMPARE(QApplication::focusWidget(), Procesad->BotonAgregarInst);
        QVERIFY(showsFocus(Procesad->BotonAgregarInst));
        QCOMPARE(rig.cell(0), QString());
        press(Procesad->BotonAgregarInst);
        QCOMPARE(rig.cell(0), cell);
        QCOMPARE(rig.row(0).textOperand, message ? QStringLiteral("HOLA") : QString());
        QCOMPARE(Procesad->ProxDirAModificar->text(), QStringLiteral("001"));
        QCOMPARE(QApplication::focusWidget(), Procesad->ListaDeOp);
        Procesad->ListaDeOp->setCurrentIndex(52);
        QTRY_VERIFY(!Procesad->ValorInst->isEnabled());
        QTest::keyClick(Procesad->ListaDeOp, Qt::Key(listKey));
        press(QApplication::focusWidget());
        QCOMPARE(rig.cell(1), QStringLiteral("99000"));
        QCOMPARE(rig.cell(2), QString());
        return;
    }
    if (button == QLatin1String("run")) {
        rig.load(0, {QStringLiteral("99000")});
        Procesad->BotonEjecutar->setFocus();
        QVERIFY(showsFocus(Procesad->BotonEjecutar));
        press(Procesad->BotonEjecutar);
        QTRY_COMPARE(rig.status(2), Ended);
        QTRY_COMPARE(Estadis->NumInstr->text(), QStringLiteral("1"));
        // The key runs the program again from the start.
        rig.load(0, {QStringLiteral("90000"), QStringLiteral("99000")});
        QCOMPARE(QApplication::focusWidget(), Procesad->BotonEjecutar);
        press(Procesad->BotonEjecutar);
        QTRY_VERIFY(Estadis->NumInstr->text() != QLatin1String("1"));
        QTRY_COMPARE(rig.status(2), Ended);
        return;
    }
    if (button == QLatin1String("show devices")) {
        Procesad->BotonMostrar->setFocus();
        QVERIFY(showsFocus(Procesad->BotonMostrar));
        press(Procesad->BotonMostrar);
        QVERIFY(DispES->isVisible());
        DispES->BotonOcultar->click();
        activateMainWindow();
        QCOMPARE(QApplication::focusWidget(), Procesad->BotonMostrar);
        press(Procesad->BotonMostrar);
        QVERIFY(DispES->isVisible());
        return;
    }
    if (button.startsWith(QLatin1String("switch"))) {
        showTool(Switch, "Switches");
        auto *bitF = Switch->findChild<QPushButton *>(QStringLiteral("btf"));
        QVERIFY(bitF);
        if (button.endsWith(QLatin1String("OK"))) {
            bitF->click();
            Switch->BotonOK->setFocus();
            QVERIFY(showsFocus(Switch->BotonOK));
            press(Switch->BotonOK);
            QVERIFY(!Switch->isVisible());
            // Opened again, the switch set before is still on and the next key turns it off.
            showTool(Switch, "Switches");
            QCOMPARE(Switch->Estado->text(), QStringLiteral("1000000000000000"));
            bitF->setFocus();
            press(bitF);
            QCOMPARE(Switch->Estado->text(), QString(16, QLatin1Char('0')));
            return;
        }
        bitF->setFocus();
        QVERIFY(showsFocus(bitF));
        press(bitF);
        QCOMPARE(Switch->Estado->text(), QStringLiteral("1000000000000000"));
        press(bitF);
        QCOMPARE(Switch->Estado->text(), QString(16, QLatin1Char('0')));
        Machine::Access m(*rig.machine);
        QCOMPARE(m->switches.get().estado, QString(16, QLatin1Char('0')));
        return;
    }
    if (button == QLatin1String("watcher options")) {
        showTool(Vigilar, "VigiladorDeMem");
        QPushButton *more = Vigilar->slot[0].BtnMasOpci;
        more->setFocus();
        QVERIFY(showsFocus(more));
        press(more);
        QVERIFY(Vigilar->slot[0].PausarPos->isVisible());
        QCOMPARE(QApplication::focusWidget(), more);
        press(more);
        QVERIFY(!Vigilar->slot[0].PausarPos->isVisible());
        return;
    }
    if (button == QLatin1String("converter options")) {
        showTool(ConvBases, "conversiondebases");
        ConvBases->BotonMasOpc->setFocus();
        QVERIFY(showsFocus(ConvBases->BotonMasOpc));
        press(ConvBases->BotonMasOpc);
        QVERIFY(ConvBases->GrupoNoEnteros->isVisible());
        press(ConvBases->BotonMasOpc);
        QVERIFY(!ConvBases->GrupoNoEnteros->isVisible());
        return;
    }
    QCOMPARE(button, QStringLiteral("modifier OK"));
    showTool(ModificaMem, "ModificarunaPosicindeMemoria1");
    ModificaMem->BotonOK->setFocus();
    QVERIFY(showsFocus(ModificaMem->BotonOK));
    press(ModificaMem->BotonOK);
    QVERIFY(!ModificaMem->isVisible());
    // Opened again, it takes an address and a content.
    showTool(ModificaMem, "ModificarunaPosicindeMemoria1");
    ModificaMem->DirMem->setFocus();
    type(ModificaMem->DirMem, QStringLiteral("\b\b\b005"));
    QTest::keyClick(ModificaMem->DirMem, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ModificaMem->ContenidoMem);
}

void TestEnterKey::firstFocusIsNoDestroyingButton_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"main window", "editor", "device window",
                               "device window in a request", "switches", "watcher", "converter", "cell modifier",
                               "statistics", "options", "options from the editor", "about"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestEnterKey::firstFocusIsNoDestroyingButton()
{
    QFETCH(QString, window);
    const QStringList destroying = {QStringLiteral("BotonLimpiar"), QStringLiteral("BotonBorrarInst"),
                                    QStringLiteral("BotonDefecto"), QStringLiteral("BotonDefectoES"),
                                    QStringLiteral("BtLimpiar1"),   QStringLiteral("BtLimpiar2")};
    // Every page of a window with pages, as the window opens on it.
    QList<std::function<void()>> openings;
    QWidget *opened = nullptr;
    if (window == QLatin1String("main window")) {
        opened = Procesad;
        openings << [] { Procesad->show(); };
    } else if (window == QLatin1String("editor")) {
        opened = Editor;
        openings << [] { QVERIFY(activate(Procesad, QStringLiteral("EditorInterno"))); };
    } else if (window.startsWith(QLatin1String("device window"))) {
        opened = DispES;
        if (window.endsWith(QLatin1String("request"))) {
            // A request opens the hidden window modally, with the keyboard in the value's field,
            // where Return takes the value and the run goes on.
            rig.load(0, {QStringLiteral("40000"), QStringLiteral("99000")});
            QString focus;
            QTimer watcher;
            connect(&watcher, &QTimer::timeout, this, [&] {
                if (!focus.isEmpty() || !DispES->isModal() || QApplication::activeWindow() != DispES)
                    return;
                focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-");
                type(nullptr, QStringLiteral("5"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            watcher.start(10);
            Procesad->BotonEjecutar->click();
            QTRY_COMPARE(rig.status(2), Ended);
            QCOMPARE(focus, QStringLiteral("CampoDecimal"));
            QCOMPARE(lastMonitorLine(), QStringLiteral("5"));
            return;
        }
        openings << [] { Procesad->BotonMostrar->click(); };
    } else if (window.startsWith(QLatin1String("options"))) {
        opened = Configuracion;
        for (int page = 0; page < Configuracion->OpcionesConfig->count(); ++page)
            openings << [page] {
                Configuracion->OpcionesConfig->setCurrentIndex(page);
                Configuracion->show();
            };
    } else if (window == QLatin1String("about")) {
        opened = AboutBox;
        openings << [] { AboutBox->show(); };
    } else {
        const std::pair<const char *, std::pair<QWidget *, const char *>> tools[] = {
            {"switches", {Switch, "Switches"}},         {"watcher", {Vigilar, "VigiladorDeMem"}},
            {"converter", {ConvBases, "conversiondebases"}}, {"cell modifier", {ModificaMem, "ModificarunaPosicindeMemoria1"}},
            {"statistics", {Estadis, "MenuEstadisticas"}}};
        for (const auto &[name, tool] : tools)
            if (window == QLatin1String(name)) {
                opened = tool.first;
                const QString command = QString::fromLatin1(tool.second);
                openings << [command] { QVERIFY(activate(Procesad, command)); };
            }
    }
    QVERIFY(opened);
    for (int i = 0; i < openings.size(); ++i) {
        activateMainWindow();
        openings[i]();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        opened->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), opened);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && focus->window() == opened, qPrintable(QStringLiteral("opening %1").arg(i)));
        QVERIFY2(!destroying.contains(focus->objectName()),
                 qPrintable(QStringLiteral("opening %1: %2").arg(i).arg(focus->objectName())));
        if (opened == DispES)
            QCOMPARE(focus, static_cast<QWidget *>(DispES->Pantalla));
        if (opened != Procesad)
            opened->hide();
    }
}

void TestEnterKey::returnInTheDeviceWindowKeepsTheMonitor()
{
    // A run writes to the monitor; "Mostrar" opens the window, where Return changes nothing.
    rig.load(0, {QStringLiteral("42000"), QStringLiteral("99000")});
    {
        Machine::Access m(*rig.machine);
        m->setTextOperand(0, QStringLiteral("HOLA"));
    }
    Procesad->BotonEjecutar->click();
    QTRY_COMPARE(rig.status(2), Ended);
    QTRY_COMPARE(lastMonitorLine(), QStringLiteral("HOLA"));
    const auto lines = [this] {
        Machine::Access m(*rig.machine);
        return m->devices.get().lineCount();
    };
    const int written = lines();
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        Procesad->BotonMostrar->click();
        QVERIFY(QTest::qWaitForWindowExposed(DispES));
        DispES->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), DispES);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(lines(), written);
        QCOMPARE(lastMonitorLine(), QStringLiteral("HOLA"));
        DispES->BotonOcultar->click();
        activateMainWindow();
    }
    // The next run writes below what was there.
    Procesad->BotonEjecutar->click();
    QTRY_COMPARE(lines(), written + 1);
    QCOMPARE(lastMonitorLine(), QStringLiteral("HOLA"));
}

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
