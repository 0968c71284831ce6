// Enter in the windows' fields: it presses the window's default button where the window has one
// ("&Entrar Dato", "&Aceptar", "OK"), runs the field's own Enter where it has one, and otherwise
// presses nothing; afterwards the window takes the next key or value as before.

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

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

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
        // Windows without a field: Enter where the keyboard is when they open presses nothing.
        {"Switch", "btf", "", "", "", " ", "Estado", "1000000000000000"},
        {"Estadis", "MostrarEstadisticasCheckBox", "", "", "", "", "", ""},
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

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
