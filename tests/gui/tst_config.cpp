// The options dialog among the real windows: the colours with "&Aceptar" and "&Cancelar", the
// monitor settings, the show-time snapshot and its restoration, the mirrors with the main window
// and the editor, the page it opens on, and what a restart reads back from the store.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "editor/EditorOptions.h"
#include "editor/gui/EditorInterno.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "platform/gui/WinColour.h"
#include "windows/Config.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <functional>

using namespace guirig;

namespace {

// Names of the values under OptionsKey that the tests seed, read back or spoil; the windows read
// them when they are built, so seeding is done between endProgram and startProgram.
const QString ReadColourValue = QStringLiteral("Color Lectura");
const QString WriteColourValue = QStringLiteral("Color Escritura");
const QString LinesValue = QStringLiteral("Num Lineas en Pantalla");
const QString FontValue = QStringLiteral("Tamano fuente");
// Colours are held with red in the low byte, as the panels and the store keep them: QColor(0x12,
// 0x34, 0x56) comes back as 0x563412, and pure blue as 0xFF0000. Green and Fuchsia read alike in
// either order; Aqua and Fuchsia are what a start falls back to.
const uint32_t Green = 0x00FF00;
const uint32_t Navy = 0x800000; // Windows colour value of RGB 0x000080
const uint32_t Aqua = 0xFFFF00;
const uint32_t Fuchsia = 0xFF00FF;

// Read from the global each time because every start builds a new dialog; a pointer held across
// destroyWindows and startProgram must be fetched again, as restartShowsTheStoredOptions does.
TConfiguracion *dialog() { return Configuracion; }

// Runs `inside` once the modal window `modal` is on screen, then lets the test go on.
void whenShown(std::function<QWidget *()> modal, std::function<void()> inside)
{
    // A zero-delay timer runs the lambda from the event loop, so it must be armed before the
    // action that opens the modal window, which does not return until that window closes.
    // QTRY_VERIFY spins the loop until the window is visible, and `modal` is a function so the
    // window is looked up only then.
    QTimer::singleShot(0, [modal, inside] {
        QTRY_VERIFY(modal() && modal()->isVisible());
        inside();
    });
}

// Clicks a colour panel and confirms `colour` in the colour dialog; returns the colour the
// dialog opened with.
QColor chooseColour(QFrame *panel, const QColor &colour)
{
    // Filled by the queued lambda while the click below waits in the colour dialog's loop, so it
    // holds the opening colour by the time the click returns.
    QColor openedWith;
    whenShown([] { return static_cast<QWidget *>(dialog()->ColorDialog1); }, [&openedWith, colour] {
        openedWith = dialog()->ColorDialog1->currentColor();
        dialog()->ColorDialog1->setCurrentColor(colour);
        dialog()->ColorDialog1->accept();
    });
    QTest::mouseClick(panel, Qt::LeftButton);
    return openedWith;
}

} // namespace

// Each test starts from a fresh main-window start with every window built, and cleanup tears them
// down. Tests that need seeded store values end that program, start over, write the values and
// only then build the windows again.
class TestConfig : public QObject {
    Q_OBJECT

    GuiRig rig;

    // Every window through the start table, over the current store, without a running thread.
    void startProgram()
    {
        createWindows(rig.newMachine());
        Procesad->stopSimulation();
    }
    void endProgram()
    {
        // The windows go before the rig closes what it holds.
        destroyWindows();
        rig.closeAll();
    }
    void show()
    {
        dialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
    }
    Machine &machine() { return *rig.machine; }
    // The memory table is editable in place exactly when its edit triggers are anything but
    // NoEditTriggers.
    bool memoryEditable() const
    {
        return Procesad->TablaMemoria->editTriggers() != QAbstractItemView::NoEditTriggers;
    }

private slots:
    void initTestCase() { QVERIFY(rig.setUp()); }
    void init()
    {
        rig.freshMainWindowStart();
        startProgram();
    }
    void cleanup() { endProgram(); }

    // Two choices are crossed: restore the defaults or pick colours by hand, then close with
    // Aceptar or Cancelar. Both Cancelar rows expect the seeded Green and Navy back; Aceptar after
    // picking keeps Navy for writing and 0x0000FF for reading; Aceptar after the defaults expects
    // Aqua and Fuchsia.
    void colours_data()
    {
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<uint32_t>("read");  // the panel's, the store's and the animation's after closing
        QTest::addColumn<uint32_t>("write");
        QTest::newRow("new colour, Cancelar") << false << false << Green << Navy;
        QTest::newRow("new colour, Aceptar") << false << true << uint32_t(0x0000FF) << Navy;
        QTest::newRow("defaults, Cancelar") << true << false << Green << Navy;
        QTest::newRow("defaults, Aceptar") << true << true << Aqua << Fuchsia;
    }
    void colours()
    {
        QFETCH(bool, defaults);
        QFETCH(bool, accept);
        QFETCH(uint32_t, read);
        QFETCH(uint32_t, write);
        endProgram();
        rig.freshMainWindowStart();
        // The store holds signed integers, so the colour is cast on the way in and back through
        // uint32_t at the checks below.
        writeInteger(OptionsKey, ReadColourValue, int32_t(Green));
        writeInteger(OptionsKey, WriteColourValue, int32_t(Navy));
        startProgram();
        // The panel's kept value and the background it paints must agree through toQColor.
        QCOMPARE(dialog()->panelColour(dialog()->CColorLect), Green);
        QCOMPARE(dialog()->CColorLect->palette().color(QPalette::Window), toQColor(Green));
        show();
        if (defaults) {
            // The defaults button changes the write panel too, at once, before any closing.
            QTest::mouseClick(dialog()->BotonDefecto, Qt::LeftButton);
            QCOMPARE(dialog()->panelColour(dialog()->CColorEscr), Fuchsia);
        } else {
            // The colour dialog opens with the colour last chosen in it, black the first time.
            QCOMPARE(chooseColour(dialog()->CColorLect, QColor(0x00, 0x00, 0xFF)), QColor(Qt::black));
            // Blue chosen as QColor(0, 0, 0xFF) is kept as 0xFF0000, red being the low byte.
            QCOMPARE(dialog()->panelColour(dialog()->CColorLect), uint32_t(0xFF0000));
            // The second opening starts from the blue just chosen; red then ends as 0x0000FF, the
            // value the Aceptar row expects.
            QCOMPARE(chooseColour(dialog()->CColorLect, QColor(0xFF, 0x00, 0x00)), QColor(0x00, 0x00, 0xFF));
        }
        // Nothing reaches the animation before "&Aceptar".
        QCOMPARE(machine().readColour(), Green);
        // After either button the panels, the store and the animation agree in every row, so
        // Cancelar also puts the panels back to what the store still holds.
        QTest::mouseClick(accept ? dialog()->BotonOK : dialog()->CancelBtn, Qt::LeftButton);
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(dialog()->panelColour(dialog()->CColorLect), read);
        QCOMPARE(dialog()->panelColour(dialog()->CColorEscr), write);
        QCOMPARE(uint32_t(readInteger(OptionsKey, ReadColourValue)), read);
        QCOMPARE(uint32_t(readInteger(OptionsKey, WriteColourValue)), write);
        QCOMPARE(machine().readColour(), read);
        QCOMPARE(machine().writeColour(), write);
    }

    // "&Aceptar" while a program runs at top speed: the engine, which reads the colours at every
    // memory write, takes the new ones at once, and the run goes on. ThreadSanitizer watches the
    // hand-over (tools/tsan/run-suite.sh).
    void coloursDuringARun()
    {
        endProgram();
        rig.freshMainWindowStart();
        createWindows(rig.newMachine());
        // LDA 010, INC AX, STA 010, JMP 000: a memory write at every turn, painted in WriteColor.
        rig.load(0, {QStringLiteral("01010"), QStringLiteral("08AX"), QStringLiteral("02010"), QStringLiteral("30000")});
        // Cell 010 is the counter the loop loads, increments and stores back, starting at zero.
        rig.load(0x10, {QStringLiteral("0")});
        Procesad->Animacion->setChecked(false);
        QTest::mouseClick(Procesad->BotonEjecutar, Qt::LeftButton);
        // Reads the first statistics count under Machine::Access, since the run thread updates it
        // meanwhile; it serves here as the run's progress.
        const auto instructions = [this] {
            Machine::Access m(machine());
            return m->statistics.get().counts[0];
        };
        // More than a thousand counts first, so the run is well under way before the first colour
        // change.
        QTRY_VERIFY(instructions() > 1000);
        // Read and write take neighbouring entries, so they differ on every turn: turn 0 sets
        // 0x123456 and 0x00FF00, turn 3 sets 0x0000FF and wraps to 0x123456 for writing; eight
        // turns go round the list twice.
        const uint32_t colours[] = {0x123456, 0x00FF00, 0x800000, 0x0000FF};
        for (int turn = 0; turn < 8; ++turn) {
            const uint32_t read = colours[turn % 4], write = colours[(turn + 1) % 4];
            // Opened again on every turn, since Aceptar hides it.
            show();
            chooseColour(dialog()->CColorLect, toQColor(read));
            chooseColour(dialog()->CColorEscr, toQColor(write));
            QTest::mouseClick(dialog()->BotonOK, Qt::LeftButton);
            // The machine holds the new colours as soon as the click returns, with no waiting.
            QCOMPARE(machine().readColour(), read);
            QCOMPARE(machine().writeColour(), write);
            const int before = instructions();
            // The highlight takes the write colour only at a later memory write, so it is polled;
            // another thousand counts after the change show the run was not held up.
            QTRY_COMPARE(machine().highlightColour(), write);
            QTRY_VERIFY(instructions() > before + 1000);
        }
        // The run goes on until it is paused, and the pause holds.
        QCOMPARE(Procesad->simulation().state(), RunState::Running);
        // The same Ejecutar button pauses a running program.
        QTest::mouseClick(Procesad->BotonEjecutar, Qt::LeftButton);
        QCOMPARE(Procesad->simulation().state(), RunState::Paused);
    }

    // Each row gives the text to start from (empty leaves the field's own), what is done to the
    // field, and the text both the field and the machine's device options must end with. The rows
    // hold the field to whole numbers from 2 to 15000.
    void numLineasKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<std::function<void(TConfiguracion *)>>("act");
        QTest::addColumn<QString>("text");
        // Typing 1 over the whole text gives 1, which is raised to the floor of 2.
        QTest::newRow("typed 1 over all") << "5000" << std::function([](TConfiguracion *d) {
            d->NumLineas->selectAll();
            type(d->NumLineas, QStringLiteral("1"));
        }) << "2";
        // 9999 stands as typed; a fifth nine would make 99999, which is brought down to 15000.
        QTest::newRow("five nines") << "" << std::function([](TConfiguracion *d) {
            d->NumLineas->selectAll();
            type(d->NumLineas, QStringLiteral("9999"));
            QCOMPARE(d->NumLineas->text(), QStringLiteral("9999"));
            type(d->NumLineas, QStringLiteral("9"));
        }) << "15000";
        // Deleting every digit leaves no number, which also ends at 2.
        QTest::newRow("all deleted with Delete") << "5000" << std::function([](TConfiguracion *d) {
            d->NumLineas->selectAll();
            QTest::keyClick(d->NumLineas, Qt::Key_Delete);
        }) << "2";
        QTest::newRow("Backspace deletes nothing") << "5000" << std::function([](TConfiguracion *d) {
            d->NumLineas->end(false);
            type(d->NumLineas, QStringLiteral("\b\b"));
        }) << "5000";
        QTest::newRow("Ctrl+Backspace deletes nothing") << "5000" << std::function([](TConfiguracion *d) {
            d->NumLineas->end(false);
            QTest::keyClick(d->NumLineas, Qt::Key_Backspace, Qt::ControlModifier);
        }) << "5000";
        // The clipboard keys are typed characters too: none of them reaches the text.
        QTest::newRow("Ctrl+X cuts nothing") << "5000" << std::function([](TConfiguracion *d) {
            d->NumLineas->selectAll();
            QTest::keyClick(d->NumLineas, Qt::Key_X, Qt::ControlModifier);
        }) << "5000";
        QTest::newRow("Ctrl+C copies nothing, Ctrl+V pastes nothing") << "5000" << std::function([](TConfiguracion *d) {
            // The clipboard is preset to 300 so an unchanged clipboard after Ctrl+C shows nothing
            // was copied, and Ctrl+V then must not bring in the 300.
            QGuiApplication::clipboard()->setText(QStringLiteral("300"));
            d->NumLineas->selectAll();
            QTest::keyClick(d->NumLineas, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("300"));
            QTest::keyClick(d->NumLineas, Qt::Key_V, Qt::ControlModifier);
        }) << "5000";
        QTest::newRow("the context menu's paste") << "5000" << std::function([](TConfiguracion *d) {
            QGuiApplication::clipboard()->setText(QStringLiteral("300"));
            d->NumLineas->selectAll();
            // Calling paste() directly, as the context menu does, is not held back by the key
            // filter and takes 300.
            d->NumLineas->paste();
        }) << "300";
        // 14999 reaches 15000 at the first click and the next two change nothing.
        QTest::newRow("up-down stops at 15000") << "14999" << std::function([](TConfiguracion *d) {
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(d->UpDown1->findChild<QToolButton *>(QStringLiteral("UpDown1Up")), Qt::LeftButton);
        }) << "15000";
        // 3 reaches 2 at the first click and two more leave it there.
        QTest::newRow("up-down stops at 2") << "3" << std::function([](TConfiguracion *d) {
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(d->UpDown1->findChild<QToolButton *>(QStringLiteral("UpDown1Down")),
                                  Qt::LeftButton);
        }) << "2";
        // The monitor keeps its capacity rather than shrinking to two lines.
        QTest::newRow("pasted text that is no number") << "40" << std::function([](TConfiguracion *d) {
            d->NumLineas->selectAll();
            // insert() puts the text in without any keys.
            d->NumLineas->insert(QStringLiteral("cuarenta"));
        }) << "40";
    }
    // The result is checked in the machine while the dialog is still open, so each change reaches
    // the device options at once, not only on Aceptar.
    void numLineasKeys()
    {
        QFETCH(QString, start);
        QFETCH(std::function<void(TConfiguracion *)>, act);
        QFETCH(QString, text);
        show();
        // The field lies on the output page, brought up first.
        dialog()->OpcionesConfig->setCurrentWidget(dialog()->HojaSalida);
        if (!start.isEmpty())
            dialog()->NumLineas->setText(start);
        act(dialog());
        QCOMPARE(dialog()->NumLineas->text(), text);
        Machine::Access m(machine());
        QCOMPARE(m->devices.get().options.numLineas(), text);
    }

    // TamFuente holds a position, not a point size: here and in restartShowsTheStoredOptions
    // position 1 shows as 6 pt, 2 as 9 pt, 4 as 20 pt and 5 as 24 pt.
    void monitorSettings()
    {
        endProgram();
        rig.freshMainWindowStart();
        writeInteger(OptionsKey, FontValue, 2);
        writeInteger(OptionsKey, LinesValue, 300);
        startProgram();
        QCOMPARE(DispES->Pantalla->font().pointSize(), 9);
        show();
        // Moving the slider resizes the monitor's font at once.
        dialog()->TamFuente->setValue(5);
        QCOMPARE(DispES->Pantalla->font().pointSize(), 24);
        dialog()->NumLineas->setText(QStringLiteral("70"));
        // Cancelar brings back the slider, the font and the line count from when the dialog
        // opened.
        QTest::mouseClick(dialog()->CancelBtn, Qt::LeftButton);
        QCOMPARE(dialog()->TamFuente->value(), 2);
        QCOMPARE(DispES->Pantalla->font().pointSize(), 9);
        QCOMPARE(dialog()->NumLineas->text(), QStringLiteral("300"));

        show();
        // The output page's defaults button sets position 1, seen as 6 pt, and 5000 lines at once.
        QTest::mouseClick(dialog()->BotonDefectoES, Qt::LeftButton);
        QCOMPARE(DispES->Pantalla->font().pointSize(), 6);
        QCOMPARE(dialog()->NumLineas->text(), QStringLiteral("5000"));
        // Stored only by "&Aceptar".
        QCOMPARE(readInteger(OptionsKey, FontValue), 2);
        QTest::mouseClick(dialog()->BotonOK, Qt::LeftButton);
        // After Aceptar the store holds the default position 1 and 5000 lines.
        QCOMPARE(readInteger(OptionsKey, FontValue), 1);
        QCOMPARE(readInteger(OptionsKey, LinesValue), 5000);
    }

    // "Cod" and the in-place editing follow the dialog's box, and "&Cancelar" brings back the
    // box for editing after the one for the column, so it is enabled before it is checked.
    void mostrarInstAndItsRestoration()
    {
        TConfiguracion *d = dialog();
        show();
        // Editing is switched on and accepted so it is part of what Cancelar must bring back.
        d->CheckBoxEditarMemoria->setChecked(true);
        QVERIFY(memoryEditable());
        QTest::mouseClick(d->BotonOK, Qt::LeftButton);

        show();
        // Checking the dialog's box moves the value column to the display column and turns off and
        // disables in-place editing.
        d->MostrarInst->setChecked(true);
        QVERIFY(!Procesad->MostrarInst->isChecked()); // "Cod" up
        QCOMPARE(Procesad->memoryGrid()->valueColumn(), int(MemoryGridModel::DisplayColumn));
        QVERIFY(!d->CheckBoxEditarMemoria->isChecked());
        QVERIFY(!d->CheckBoxEditarMemoria->isEnabled());
        QVERIFY(!memoryEditable());

        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        QVERIFY(!d->MostrarInst->isChecked());
        QVERIFY(Procesad->MostrarInst->isChecked()); // "Cod" down
        QCOMPARE(Procesad->memoryGrid()->valueColumn(), int(MemoryGridModel::CellColumn));
        QVERIFY(d->CheckBoxEditarMemoria->isEnabled());
        QVERIFY(d->CheckBoxEditarMemoria->isChecked());
        QVERIFY(memoryEditable());
    }

    // Every control of the snapshot changed while the dialog is open acts at once, and
    // "&Cancelar" puts every one back, with what it drives.
    void cancelRestoresTheSnapshot()
    {
        TConfiguracion *d = dialog();
        show();
        // The empty field is accepted first so the snapshot taken at the next opening holds it.
        d->NumCifrasDec->setText(QString()); // an empty field is kept as it is
        QTest::mouseClick(d->BotonOK, Qt::LeftButton);
        // The editor's options as accepted, compared after Escape.
        const EditorOptions::Values editorBefore = Editor->options().values();

        show();
        // Every listed box is flipped from its start state; the checks below show what each drives
        // at once.
        for (QCheckBox *box : {d->SeguirMemInst, d->SeguirMem, d->Sintaxis, d->Canal, d->AutoCorreccion,
                               d->ImprimirSintaxis, d->ImprimirNumLineas, d->ImprimirNumLineasMargen,
                               d->AjusteLinea, d->RedondearFlot, d->CheckBoxIgnorarErrores, d->CheckResetEstadis})
            box->toggle();
        d->NumeroLineas->toggle();
        d->Marcadores->toggle();
        d->ElimCerosDecimales->toggle();
        d->TamFuenteEditor->setValue(6);
        d->EspacioEntreLineas->setValue(5);
        d->NumCifrasDec->setText(QStringLiteral("7"));
        // The machine's settings follow the flipped boxes before any closing.
        QVERIFY(machine().settings.SeguirMem);
        QVERIFY(machine().settings.SeguirMemInst);
        QVERIFY(machine().settings.IgnorarErrores);
        QVERIFY(!machine().settings.ResetEstadisticas);
        const EditorOptions::Values &o = Editor->options().values();
        QVERIFY(!o.highlight && o.gutter && o.lineNumbers && !o.autoCorrect && !o.printHighlight && !o.printWrap
                && o.printLineNumbers && o.printLineNumbersInMargin);
        QCOMPARE(o.fontSizePosition, 6);
        QCOMPARE(o.lineSpacing, 5);
        // Margin 0 opens now that the line numbers show.
        QCOMPARE(Editor->EdTexto->marginWidth(0) > 0, true);
        {
            Machine::Access m(machine());
            const DeviceOptions &dev = m->devices.get().options;
            QVERIFY(dev.redondearFlot && dev.elimCerosDecimales);
            QCOMPARE(dev.numCifrasDec, QStringLiteral("7"));
        }

        // Escape cancels as the Cancelar button does.
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QVERIFY(!d->SeguirMem->isChecked() && !Procesad->SeguirMem->isChecked());
        QVERIFY(!d->SeguirMemInst->isChecked() && !Procesad->SeguirMemInst->isChecked());
        QVERIFY(!machine().settings.SeguirMem);
        QVERIFY(!machine().settings.IgnorarErrores);
        QVERIFY(machine().settings.ResetEstadisticas);
        // All but the bookmark glyphs, which show at start while their box starts unchecked.
        EditorOptions::Values restored = Editor->options().values();
        QVERIFY(!restored.bookmarks);
        restored.bookmarks = editorBefore.bookmarks;
        QVERIFY(restored == editorBefore);
        QCOMPARE(Editor->EdTexto->marginWidth(0), 0);
        // The line-number box is back unchecked and disabled, and margin 0 closed.
        QVERIFY(!d->NumeroLineas->isEnabled() && !d->NumeroLineas->isChecked());
        QCOMPARE(d->NumCifrasDec->text(), QString());
        QVERIFY(!d->NumCifrasDec->isEnabled() && !d->ElimCerosDecimales->isEnabled());
        Machine::Access m(machine());
        const DeviceOptions &dev = m->devices.get().options;
        // The device options follow the restored controls, the empty digits field included.
        QVERIFY(!dev.redondearFlot && !dev.elimCerosDecimales);
        QCOMPARE(dev.numCifrasDec, QString());
    }

    // The follow boxes mirror the main window's both ways, even while the dialog is hidden, and
    // unchecking one in the dialog also clears the machine's setting. MostrarInst mirrors
    // inverted: the dialog's box is checked while the main window's button is up.
    void followBoxesMirrorTheMainWindow()
    {
        TConfiguracion *d = dialog();
        Procesad->SeguirMem->click();
        QVERIFY(d->SeguirMem->isChecked());
        Procesad->SeguirMemInst->click();
        QVERIFY(d->SeguirMemInst->isChecked());
        d->SeguirMem->setChecked(false);
        QVERIFY(!Procesad->SeguirMem->isChecked());
        QVERIFY(!machine().settings.SeguirMem);
        Procesad->MostrarInst->click(); // "Cod" up
        QVERIFY(d->MostrarInst->isChecked());
    }

    // Turning Canal off disables the line-number and bookmark boxes and closes margins 0 and 1 but
    // leaves the line-number box checked, so turning Canal back on reopens margin 0 without
    // checking it again.
    void canalOff()
    {
        TConfiguracion *d = dialog();
        d->Canal->setChecked(true);
        d->NumeroLineas->setChecked(true);
        QVERIFY(Editor->EdTexto->marginWidth(0) > 0);
        d->Canal->setChecked(false);
        QVERIFY(!d->NumeroLineas->isEnabled() && d->NumeroLineas->isChecked());
        QVERIFY(!d->Marcadores->isEnabled());
        QCOMPARE(Editor->EdTexto->marginWidth(0), 0);
        QCOMPARE(Editor->EdTexto->marginWidth(1), 0);
        d->Canal->setChecked(true);
        QVERIFY(Editor->EdTexto->marginWidth(0) > 0);
    }

    // Each opening is modal and blocks, so closeNoting arms the closing first. The editor's button
    // always opens page 1, while the main window's handler opens whatever page is current: 1 after
    // the editor's opening, 3 once set.
    void editorOpensItsPage()
    {
        TConfiguracion *d = dialog();
        int page = -1;
        auto closeNoting = [&page, d] {
            whenShown([d] { return static_cast<QWidget *>(d); }, [&page, d] {
                page = d->OpcionesConfig->currentIndex();
                QVERIFY(d->isModal());
                QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
            });
        };
        closeNoting();
        QTest::mouseClick(Editor->BtConf, Qt::LeftButton);
        QCOMPARE(page, 1);
        closeNoting();
        Procesad->ConfKorvalenClick();
        QCOMPARE(page, 1);

        d->OpcionesConfig->setCurrentIndex(3);
        closeNoting();
        Procesad->ConfKorvalenClick();
        QCOMPARE(page, 3);
        closeNoting();
        QTest::mouseClick(Editor->BtConf, Qt::LeftButton);
        QCOMPARE(page, 1);
    }

    // No close button; a close from the window manager cancels, as Esc does.
    void closeCancels()
    {
        TConfiguracion *d = dialog();
        QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!d->BotonIncluirEscritorio->isEnabled());
        QVERIFY(!d->BotonMenuInicio->isEnabled());
        show();
        d->SeguirMem->setChecked(true);
        // Closing through the window handle, as a window manager does, hides the dialog and undoes
        // the box change.
        d->windowHandle()->close();
        QVERIFY(!d->isVisible());
        QVERIFY(!d->SeguirMem->isChecked());
    }

    void associatesProgramFiles()
    {
        // The .krv key's default value first names another program, so the button has to overwrite
        // an existing association.
        Registry classes(RegRoot::ClassesRoot);
        QVERIFY(classes.openKey(QStringLiteral(".krv"), true));
        classes.writeString(QString(), QStringLiteral("otro"));
        QTest::mouseClick(dialog()->BotonAsociarArchivos, Qt::LeftButton);
        QCOMPARE(readText(QStringLiteral(".krv"), QString(), RegRoot::ClassesRoot), QStringLiteral("Korvalen"));
        QVERIFY(rig.boxes.isEmpty());
    }

    // The stored options come back at the next start; the rest starts from the design states.
    void restartShowsTheStoredOptions()
    {
        TConfiguracion *d = dialog();
        show();
        chooseColour(d->CColorEscr, QColor(0x12, 0x34, 0x56));
        d->NumLineas->setText(QStringLiteral("40"));
        d->TamFuente->setValue(4);
        d->CheckBoxIgnorarErrores->setChecked(true);
        d->TamFuenteEditor->setValue(3);
        QTest::mouseClick(d->BotonOK, Qt::LeftButton);
        // The windows are destroyed and built again over the store as Aceptar left it.
        destroyWindows();

        startProgram();
        // The restart made a new dialog, so the pointer is fetched again.
        d = dialog();
        QCOMPARE(d->panelColour(d->CColorLect), Aqua);
        // QColor(0x12, 0x34, 0x56) is stored as 0x563412, and the machine takes it at start.
        QCOMPARE(d->panelColour(d->CColorEscr), uint32_t(0x563412));
        QCOMPARE(machine().writeColour(), uint32_t(0x563412));
        QCOMPARE(d->NumLineas->text(), QStringLiteral("40"));
        QCOMPARE(d->TamFuente->value(), 4);
        // Position 4 shows as 20 pt.
        QCOMPARE(DispES->Pantalla->font().pointSize(), 20);
        {
            Machine::Access m(machine());
            QCOMPARE(m->devices.get().options.numLineas(), QStringLiteral("40"));
        }
        // Neither of these came back, though both were accepted.
        QVERIFY(!d->CheckBoxIgnorarErrores->isChecked());
        QCOMPARE(d->TamFuenteEditor->value(), 1);
    }

    // Values of another type, written by hand or by another program, read as their defaults
    // and stop nothing.
    void storedValuesOfAnotherType()
    {
        endProgram();
        rig.freshMainWindowStart();
        // Six values, two of them used nowhere else in this file, hold text where the start reads
        // numbers.
        for (const QString &name : {ReadColourValue, WriteColourValue, LinesValue, FontValue,
                                    QStringLiteral("Mostrar Estadisticas"), QStringLiteral("Idioma")})
            writeText(OptionsKey, name, QStringLiteral("x"));
        startProgram();
        QVERIFY(rig.boxes.isEmpty());
        // Each spoiled value reads as its default: Aqua and Fuchsia, 5000 lines, 6 pt, statistics
        // shown.
        QCOMPARE(machine().readColour(), Aqua);
        QCOMPARE(machine().writeColour(), Fuchsia);
        QCOMPARE(dialog()->panelColour(dialog()->CColorLect), Aqua);
        QCOMPARE(dialog()->NumLineas->text(), QStringLiteral("5000"));
        QCOMPARE(DispES->Pantalla->font().pointSize(), 6);
        QVERIFY(Estadis->MostrarEstadisticasCheckBox->isChecked());
        show();
        // Cancelar restores what was read at start, the defaults, not the stored text.
        QTest::mouseClick(dialog()->CancelBtn, Qt::LeftButton);
        QCOMPARE(dialog()->panelColour(dialog()->CColorEscr), Fuchsia);
        QCOMPARE(dialog()->NumLineas->text(), QStringLiteral("5000"));
    }
};

QTEST_MAIN(TestConfig)
#include "tst_config.moc"
