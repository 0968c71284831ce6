// The device window on the offscreen platform: its typed-key filters, the coupled fields, the
// hand-over of a value to the engine, the monitor view and the options it pushes at creation.

#include "support/GuiRig.h"
#include "support/KeyboardRequest.h"
#include "support/RunFieldsForTesting.h"

#include "app/Forms.h"
#include "machine/Machine.h"
#include "platform/gui/WinColour.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/DispositivosES.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace guirig;

namespace {

const QString Ones16(16, QLatin1Char('1'));
const QColor Red(0xFF, 0x00, 0x00);

QColor textColour(QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

struct ShownLine {
    QString text;
    QColor colour;
};

QList<ShownLine> shownLines(const QPlainTextEdit *screen)
{
    QList<ShownLine> lines;
    const QTextDocument *doc = screen->document();
    if (doc->isEmpty())
        return lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        c.movePosition(QTextCursor::NextCharacter);
        lines.append({b.text(), c.charFormat().foreground().color()});
    }
    return lines;
}

// Whether the monitor's last line lies wholly inside its visible area.
bool newestInSight(const QPlainTextEdit *screen)
{
    // A cursor at the document's end marks the newest line. cursorRect gives that position's
    // rectangle in viewport coordinates, so the viewport rect contains it only when the whole line
    // height is visible, not just part of it.
    QTextCursor end(screen->document());
    end.movePosition(QTextCursor::End);
    return screen->viewport()->rect().contains(screen->cursorRect(end));
}

// The text of the line at the top of the monitor's visible area.
QString topLineShown(const QPlainTextEdit *screen)
{
    // The point (4, 4) lies just inside the viewport's top-left corner, so the block found there
    // is the first one drawn at the top of the visible area.
    return screen->cursorForPosition(QPoint(4, 4)).block().text();
}

// Fills %1 with 0 to count-1. Even indices are yellow and odd ones white, so neighbouring lines
// differ and a colour mix-up between view and model shows up. For example, count 3 gives "x 0"
// yellow, "x 1" white and "x 2" yellow.
void appendLines(Devices &d, const QString &pattern, int count)
{
    for (int i = 0; i < count; ++i)
        d.appendLine(pattern.arg(i), i % 2 ? wincolour::White : wincolour::Yellow);
}

} // namespace

// Drives TDispES over a machine from GuiRig. Each run builds a fresh machine in init, opens a
// window with a chosen IR, acts on its widgets, then checks both the widgets and the machine's
// device model, read through Machine::Access.
class TestDevices : public QObject {
    Q_OBJECT

private:
    // Supplies the machine, the option store, the captured message boxes and the register readout
    // used throughout; it is set up once in initTestCase.
    GuiRig rig;
    // Filled only by openRequest, and reset in cleanup after the window.
    std::unique_ptr<KeyboardRequest> request_;
    // Owns the window under test, so each call to open() destroys any window opened before it.
    std::unique_ptr<TDispES> window_;

    // The window's handlers read IR to decide which kind of input a press answers, so tests change
    // it before or during a press.
    void setIr(const QString &ir)
    {
        Machine::Access m(*rig.machine);
        m->setReg(Machine::IR, ir);
    }

    // The window over a real keyboard request of `instruction`, which "&Entrar Dato" answers.
    TDispES *openRequest(const QString &instruction = QStringLiteral("40000"))
    {
        // Building the request should leave the machine waiting for input. If it does not, qFatal
        // aborts the whole run, so later checks never fail for an unrelated reason.
        request_ = std::make_unique<KeyboardRequest>(*rig.machine, instruction);
        if (!request_->waiting())
            qFatal("no keyboard request for %s", qPrintable(instruction));
        // open() writes the same instruction into IR again before building the window.
        return open(instruction);
    }

    TDispES *open(const QString &ir = QStringLiteral("40000"))
    {
        // IR is written before the window exists, so the window's creation and first key handling
        // see the chosen code. The window is shown at once so that visibility and focus checks
        // apply.
        setIr(ir);
        window_ = std::make_unique<TDispES>(*rig.machine);
        window_->show();
        return window_.get();
    }

    // The model's lines as the view should show them.
    QList<ShownLine> modelLines()
    {
        Machine::Access m(*rig.machine);
        QList<ShownLine> lines;
        // Each model colour goes through toQColor, so the list compares directly with what
        // shownLines reads from the document.
        for (int i = 0; i < m->devices.get().lineCount(); ++i)
            lines.append({m->devices.get().line(i).text, toQColor(m->devices.get().line(i).colour)});
        return lines;
    }

    void editDevices(const std::function<void(Devices &)> &change)
    {
        // Runs one model edit under a single access. request, requestEnds and the monitor tests
        // use it for edits that need nothing else from the machine.
        Machine::Access m(*rig.machine);
        m->devices.edit(change);
    }

    // A request of the engine as the device model shows it while the engine waits, or its end.
    void request(bool floatField)
    {
        // With floatField true, only the float field is shown; otherwise the decimal field, the
        // binary field and its label are shown. In both cases the keyboard group replaces the
        // monitor group and the hide button. The prompt line and a scroll request are then added.
        editDevices([floatField](Devices &d) {
            KeyboardGroup &k = d.keyboard;
            k.grupoTeclado = true;
            k.grupoMonitor = false;
            k.botonOcultar = false;
            k.campoDecimal = k.campoBinario = k.letBinario = !floatField;
            k.campoDecimalFlotante = floatField;
            d.appendLine(QStringLiteral("Dato:"), wincolour::Yellow);
            d.requestScroll();
        });
    }
    void requestEnds()
    {
        // The reverse of request: the monitor group and hide button return, the keyboard group is
        // hidden, the integer fields are restored and the float field is hidden. No line is
        // appended.
        editDevices([](Devices &d) {
            KeyboardGroup &k = d.keyboard;
            k.grupoTeclado = false;
            k.grupoMonitor = k.botonOcultar = true;
            k.campoDecimal = k.campoBinario = k.letBinario = true;
            k.campoDecimalFlotante = false;
        });
    }

    int modelLineCount()
    {
        // Takes its own access on each call, so QTRY macros can call it on every poll.
        Machine::Access m(*rig.machine);
        return m->devices.get().lineCount();
    }

    // A refresh, then the older lines that it leaves for later, until the view rests.
    void settle(TDispES *w)
    {
        // refresh() may leave older lines for later. QTRY_COMPARE spins the event loop until the
        // view's line count equals the model's, or until its default timeout passes.
        w->refresh();
        QTRY_COMPARE(shownLines(w->Pantalla).size(), modelLineCount());
    }

    void compareMonitor()
    {
        const QList<ShownLine> shown = shownLines(window_->Pantalla);
        const QList<ShownLine> model = modelLines();
        // Sizes are compared first, so the loop below never indexes past either list.
        QCOMPARE(shown.size(), model.size());
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].text, model[i].text);
            QCOMPARE(shown[i].colour, model[i].colour);
        }
    }

private Q_SLOTS:
    // If setup fails here, every slot fails at once instead of each one separately.
    void initTestCase() { QVERIFY(rig.setUp()); }

    void init()
    {
        // Every run starts from an empty store, no captured records and a new machine. The
        // separator starts as a comma, which enterFloat changes per row. Cyan is set as the first
        // colour, the colour enterInteger expects for the echoed value, while writeColour() is
        // passed back unchanged.
        rig.freshStore();
        rig.clearRecords();
        Machine &machine = rig.newMachine();
        RunFieldsForTesting::setDecimalSeparator(machine, QLatin1Char(','));
        RunFieldsForTesting::setColours(machine, wincolour::Cyan, machine.writeColour());
    }

    void cleanup()
    {
        // The window is this test's own, not the program's.
        DispES = nullptr;
        // The window is destroyed before the request it may have been opened over; the rig then
        // closes whatever else was opened.
        window_.reset();
        request_.reset();
        rig.closeAll();
    }

    // Each name_data slot fills the row table that the slot of the same name reads with QFETCH.
    // QtTest runs that slot once per row, with init and cleanup around each run.
    void decimalField_data();
    void decimalField();
    void binaryField_data();
    void binaryField();
    void binaryKeysOneByOne();
    void floatField_data();
    void floatField();
    void enterInteger_data();
    void enterInteger();
    void confirmationStaysRedAfterAFailure();
    void enterFloat_data();
    void enterFloat();
    void enterRefused_data();
    void enterRefused();
    void disabledControlsLookDisabled();
    void modalWindowClosesOnlyWhenAValueIsTaken();
    void openWindowStaysOpen();
    void closeBoxAndEscapeDoNothing();
    void monitorAppliesOnlyTheDifference();
    void headerLineAndClearButton();
    void keyboardGroupAndLabelsFollowTheModel();
    void keyboardGroupHiddenBetweenRequestsStaysHidden();
    void optionsAtCreation_data();
    void optionsAtCreation();
    void storedValueOfAnotherType();
    void optionsFollowTheDialog();
    void numLineasKeepsACapacity_data();
    void numLineasKeepsACapacity();
    void monitorRefreshIsBoundedByTheScreen();
    void scrolledUpMonitorKeepsItsPlace();
    void monitorFollowsAfterARequest_data();
    void monitorFollowsAfterARequest();
    void requestTakesTheKeyboard_data();
    void requestTakesTheKeyboard();
};

void TestDevices::decimalField_data()
{
    // Columns are: the IR; keys typed into the decimal field; an optional text set instead of
    // typed; then the expected decimal and binary texts, the message, the button state and whether
    // the message is red. Worked rows: "1x2" drops the x, giving 12, whose binary is 1100;
    // "123456" stops at five digits, 12345, which is 11000000111001.
    QTest::addColumn<QString>("ir");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("red");
    // The binary form of a value above 65535 has 17 digits; its field's limit binds typing only.
    QTest::newRow("70000") << "40000" << "70000" << false << "" << "70000" << "10001000101110000"
                           << "El número esta muy Grande" << false << false;
    QTest::newRow("65535 while LDT waits") << "40000" << "65535" << false << "" << "65535" << Ones16 << ""
                                           << true << false;
    // With any code other than the one that waits for input, a valid value raises no message but
    // leaves the button disabled.
    QTest::newRow("65535 at another code") << "90000" << "65535" << false << "" << "65535" << Ones16 << ""
                                           << false << false;
    // Pasting goes past the key filter. "-5" is shown as "5" with binary 101. "-2147483648"
    // becomes "2147483648", which the window refuses: the binary field is left empty and the
    // message turns red.
    QTest::newRow("pasting -5") << "40000" << "" << true << "-5" << "5" << "101" << "" << true << false;
    QTest::newRow("a letter refused") << "40000" << "1x2" << false << "" << "12" << "1100" << "" << true << false;
    QTest::newRow("typing stops at five") << "40000" << "123456" << false << "" << "12345" << "11000000111001"
                                          << "" << true << false;
    // Emptying the field leaves the binary text at its last value, 101, while the message turns
    // red and the button is disabled.
    QTest::newRow("emptied") << "40000" << "5\b" << false << "" << "" << "101" << "Numero Decimal No Válido"
                             << false << true;
    QTest::newRow("pasting the lowest integer") << "40000" << "" << true << "-2147483648" << "2147483648" << ""
                                                << "Numero Decimal No Válido" << false << true;
    // A code that is no number makes any typed value invalid, even a plain 5.
    QTest::newRow("IR not a number") << "A0000" << "5" << false << "" << "5" << "101"
                                     << "Numero Decimal No Válido" << false << true;
}

void TestDevices::decimalField()
{
    QFETCH(QString, ir);
    QFETCH(QString, keys);
    QFETCH(bool, paste);
    QFETCH(QString, pasted);
    QFETCH(QString, decimal);
    QFETCH(QString, binary);
    QFETCH(QString, message);
    QFETCH(bool, enabled);
    QFETCH(bool, red);
    TDispES *w = open(ir);
    // Typing goes through the rig's type helper and pasting through setText, so the rows separate
    // what the key filter stops from what the text-change handler decides.
    type(w->CampoDecimal, keys);
    if (paste)
        w->CampoDecimal->setText(pasted);
    QCOMPARE(w->CampoDecimal->text(), decimal);
    QCOMPARE(w->CampoBinario->text(), binary);
    QCOMPARE(w->Errores->text(), message);
    QCOMPARE(w->BotonLeeTeclOK->isEnabled(), enabled);
    // The label's palette colour is compared exactly with pure red.
    QCOMPARE(textColour(w->Errores) == Red, red);
    Machine::Access m(*rig.machine);
    // The window copies both the button state and the decimal text into the device model.
    QCOMPARE(m->devices.get().keyboard.botonLeeTeclOK, enabled);
    QCOMPARE(m->devices.get().keyboard.campoDecimalText, decimal);
}

void TestDevices::binaryField_data()
{
    // Columns are: text typed first into the decimal field, keys for the binary field, an optional
    // pasted binary text, and the expected results. "1201" loses the 2 and reads 101, so the
    // decimal is 5. Seventeen typed ones stop at sixteen, which is 65535.
    QTest::addColumn<QString>("decimalFirst");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("101") << "" << "101" << false << "" << "5" << "101" << "" << true;
    QTest::newRow("2 refused") << "" << "1201" << false << "" << "5" << "101" << "" << true;
    QTest::newRow("typing stops at sixteen") << "" << Ones16 + "1" << false << "" << "65535" << Ones16 << ""
                                             << true;
    // Emptying the binary field while the decimal reads 5 sets both fields to "0". When the
    // decimal already reads 0, its text does not change, so the empty binary text stays.
    QTest::newRow("emptied while the decimal reads 5") << "5" << "" << true << "" << "0" << "0" << "" << true;
    QTest::newRow("emptied while the decimal reads 0") << "0" << "" << true << "" << "0" << "" << "" << true;
    QTest::newRow("pasted minus") << "" << "" << true << "-101" << "5" << "101" << "" << true;
    // Pasting more than 16 digits must not get past the decimal field's range.
    QTest::newRow("pasted 17 digits") << "" << "" << true << Ones16 + "1" << "131071" << Ones16 + "1"
                                      << "El número esta muy Grande" << false;
}

void TestDevices::binaryField()
{
    QFETCH(QString, decimalFirst);
    QFETCH(QString, keys);
    QFETCH(bool, paste);
    QFETCH(QString, pasted);
    QFETCH(QString, decimal);
    QFETCH(QString, binary);
    QFETCH(QString, message);
    QFETCH(bool, enabled);
    TDispES *w = open();
    type(w->CampoDecimal, decimalFirst);
    type(w->CampoBinario, keys);
    if (paste)
        w->CampoBinario->setText(pasted);
    QCOMPARE(w->CampoDecimal->text(), decimal);
    QCOMPARE(w->CampoBinario->text(), binary);
    QCOMPARE(w->Errores->text(), message);
    QCOMPARE(w->BotonLeeTeclOK->isEnabled(), enabled);
}

void TestDevices::binaryKeysOneByOne()
{
    TDispES *w = open();
    type(w->CampoBinario, QStringLiteral("0"));
    QCOMPARE(w->CampoDecimal->text(), QStringLiteral("0"));
    type(w->CampoBinario, QStringLiteral("0"));
    // The decimal text did not change, so the binary field keeps what was typed.
    QCOMPARE(w->CampoDecimal->text(), QStringLiteral("0"));
    QCOMPARE(w->CampoBinario->text(), QStringLiteral("00"));
    // The third key makes "001", value 1. Because the decimal text now changes from 0 to 1, the
    // binary field is rewritten from it as "1", dropping the leading zeros.
    type(w->CampoBinario, QStringLiteral("1"));
    QCOMPARE(w->CampoDecimal->text(), QStringLiteral("1"));
    QCOMPARE(w->CampoBinario->text(), QStringLiteral("1"));
}

void TestDevices::floatField_data()
{
    // Columns are: keys typed into the float field, an optional pasted text, the shown text, the
    // message, the button state and whether the message is red.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("red");
    // 2147483700 is 2^31 in single precision, the bound itself.
    QTest::newRow("2147483700") << "2147483700" << false << "" << "2147483700" << "" << true << false;
    // 2147483800 lies 152 above 2^31, past half of the 256 spacing between single-precision values
    // there. It therefore rounds up to 2147483904 and is too large. 2147483700 lies only 52 above
    // and rounds down.
    QTest::newRow("2147483800") << "2147483800" << false << "" << "2147483800" << "El número esta muy Grande"
                                << false << false;
    // Its first key, "-" alone, was no number: from then on the message line is red.
    QTest::newRow("-2147483800") << "-2147483800" << false << "" << "-2147483800"
                                 << "El número esta muy Pequeño" << false << true;
    QTest::newRow("- alone") << "-" << false << "" << "-" << "Numero No Válido" << false << true;
    QTest::newRow("comma shown as point") << "1,5" << false << "" << "1.5" << "" << true << false;
    // Only the first separator is kept: "1.5,2." gives "1.52". Letters are stopped by the key
    // filter, yet a pasted "1E3" is kept, since pasting goes past it.
    QTest::newRow("second separator dropped") << "1.5,2." << false << "" << "1.52" << "" << true << false;
    QTest::newRow("letters refused") << "1e5" << false << "" << "15" << "" << true << false;
    // Typing stops at fifteen characters; the text at that length is already too large.
    QTest::newRow("typing stops at fifteen") << "1234567890123456" << false << "" << "123456789012345"
                                             << "El número esta muy Grande" << false << false;
    QTest::newRow("pasted exponent") << "" << true << "1E3" << "1E3" << "" << true << false;
    QTest::newRow("emptied") << "7\b" << false << "" << "" << "Numero No Válido" << false << true;
}

void TestDevices::floatField()
{
    QFETCH(QString, keys);
    QFETCH(bool, paste);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, enabled);
    QFETCH(bool, red);
    // Whatever the operation code: the button's own handler checks it.
    TDispES *w = open(QStringLiteral("90000"));
    type(w->CampoDecimalFlotante, keys);
    if (paste)
        w->CampoDecimalFlotante->setText(pasted);
    // Unlike decimalField, no model state is checked here, only the field, the message and the
    // button.
    QCOMPARE(w->CampoDecimalFlotante->text(), text);
    QCOMPARE(w->Errores->text(), message);
    QCOMPARE(w->BotonLeeTeclOK->isEnabled(), enabled);
    QCOMPARE(textColour(w->Errores) == Red, red);
}

void TestDevices::enterInteger_data()
{
    QTest::addColumn<QString>("decimalKeys");
    QTest::addColumn<QString>("binaryKeys");
    QTest::addColumn<QString>("ax");
    QTest::addColumn<QString>("echo");
    // AX receives the binary text as the binary field holds it. Decimal 5 gives "101", while typed
    // "00" is stored as "00" and echoed as its decimal, "0".
    QTest::newRow("decimal 5") << "5" << "" << "101" << "5";
    QTest::newRow("binary 00") << "" << "00" << "00" << "0";
}

void TestDevices::enterInteger()
{
    QFETCH(QString, decimalKeys);
    QFETCH(QString, binaryKeys);
    QFETCH(QString, ax);
    QFETCH(QString, echo);
    TDispES *w = openRequest();
    type(w->CampoDecimal, decimalKeys);
    type(w->CampoBinario, binaryKeys);
    // Typing a valid value enables the button while the real request waits.
    QVERIFY(w->BotonLeeTeclOK->isEnabled());
    QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
    // After the press, the machine runs again and AX holds the binary text. Both fields and the
    // model's decimal text are cleared, and the button is disabled in both the window and the
    // model. The window, shown with show() rather than ShowDevicesModal, stays visible.
    QCOMPARE(rig.machine->runState(), RunState::Running);
    QCOMPARE(rig.reg(Machine::AX), ax);
    // Emptied without their handlers: the confirmation stays.
    QCOMPARE(w->Errores->text(), QStringLiteral("El último Dato (") + echo + QStringLiteral(") se ha Leido Correctamente."));
    QCOMPARE(w->CampoDecimal->text(), QString());
    QCOMPARE(w->CampoBinario->text(), QString());
    QVERIFY(!w->BotonLeeTeclOK->isEnabled());
    QVERIFY(w->isVisible());
    const QList<ShownLine> lines = modelLines();
    QCOMPARE(lines.last().text, echo);
    // The echo line takes cyan, the colour init set.
    QCOMPARE(lines.last().colour, toQColor(wincolour::Cyan));
    Machine::Access m(*rig.machine);
    QVERIFY(m->devices.get().keyboard.campoDecimalText.isEmpty());
    QVERIFY(!m->devices.get().keyboard.botonLeeTeclOK);
}

void TestDevices::confirmationStaysRedAfterAFailure()
{
    TDispES *w = openRequest();
    // "5\b7" first empties the field, which turns the message red as in the "emptied" row. The
    // confirmation written after the press keeps that red.
    type(w->CampoDecimal, QStringLiteral("5\b7"));
    QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
    QCOMPARE(w->Errores->text(), QStringLiteral("El último Dato (7) se ha Leido Correctamente."));
    QCOMPARE(textColour(w->Errores), Red);
}

void TestDevices::enterFloat_data()
{
    // BX shows the value widened from single precision and written with the machine's separator.
    // 0.1 becomes 0.100000001490116, and 2147483700 becomes 2147483648. In the first two rows, the
    // keys use the other separator from the one set.
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("bx");
    QTest::newRow("0.1, comma") << "," << "0.1" << "0,100000001490116";
    QTest::newRow("0.1, point") << "." << "0,1" << "0.100000001490116";
    QTest::newRow("-3") << "," << "-3" << "-3";
    QTest::newRow("2147483700") << "," << "2147483700" << "2147483648";
}

void TestDevices::enterFloat()
{
    QFETCH(QString, separator);
    QFETCH(QString, keys);
    QFETCH(QString, bx);
    TDispES *w = openRequest(QStringLiteral("80AX,1"));
    // The separator is changed after the window opens, so the value written into BX uses the
    // separator in force at the press.
    RunFieldsForTesting::setDecimalSeparator(*rig.machine, separator.at(0));
    type(w->CampoDecimalFlotante, keys);
    // Read before the press, which clears the field. The confirmation and the model's echo line
    // must match this shown text.
    const QString typed = w->CampoDecimalFlotante->text();
    QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
    QCOMPARE(rig.machine->runState(), RunState::Running);
    QCOMPARE(rig.reg(Machine::BX), bx);
    QCOMPARE(w->Errores->text(), QStringLiteral("El último Dato (") + typed + QStringLiteral(") se ha Leido Correctamente."));
    QCOMPARE(modelLines().last().text, typed);
    QCOMPARE(w->CampoDecimalFlotante->text(), QString());
    QVERIFY(!w->BotonLeeTeclOK->isEnabled());
}

void TestDevices::enterRefused_data()
{
    // Columns are: the IR, keys for the float field, the expected message box text (empty for
    // none) and the message line. A code that is no number, and a float text that is no number,
    // each raise one box. Another code, or an LDT with nothing asked yet, only set the message and
    // disable the button.
    QTest::addColumn<QString>("ir");
    QTest::addColumn<QString>("floatKeys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::newRow("IR not a number") << "A0000" << "" << "'A0' no es un valor entero válido." << "Entre un Número";
    // A text typed before the request, for which the engine enabled the button.
    QTest::newRow("float that is no number") << "80AX,1" << "-" << "'-' no es un número válido."
                                             << "Numero No Válido";
    QTest::newRow("another code") << "90000" << "" << ""
                                  << "No toque este Botón hasta que se le pida que entre un Dato.";
    // An LDT fetched before a pause has asked nothing yet: the press neither writes nor resumes.
    QTest::newRow("LDT not asked yet") << "40000" << "" << ""
                                       << "No toque este Botón hasta que se le pida que entre un Dato.";
}

void TestDevices::enterRefused()
{
    QFETCH(QString, ir);
    QFETCH(QString, floatKeys);
    QFETCH(QString, box);
    QFETCH(QString, message);
    // Only the "80AX,1" row opens over a real keyboard request; the others open over IR alone.
    TDispES *w = ir == QLatin1String("80AX,1") ? openRequest(ir) : open(ir);
    type(w->CampoDecimalFlotante, floatKeys);
    // The button is forced on so that the press handler runs in every row.
    w->BotonLeeTeclOK->setEnabled(true);
    const QString ax = rig.reg(Machine::AX), bx = rig.reg(Machine::BX);
    QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
    if (box.isEmpty()) {
        QVERIFY(rig.boxes.empty());
        QVERIFY(!w->BotonLeeTeclOK->isEnabled());
    } else {
        // A refusal raises exactly one box, with the program's name as its title.
        QCOMPARE(int(rig.boxes.size()), 1);
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Korvalen"));
        QCOMPARE(rig.boxes[0].text, box);
    }
    QCOMPARE(w->Errores->text(), message);
    // On every refusal the machine stays stopped, AX and BX keep their values, and the float text
    // is left as typed.
    QVERIFY(rig.machine->runState() != RunState::Running);
    QCOMPARE(rig.reg(Machine::AX), ax);
    QCOMPARE(rig.reg(Machine::BX), bx);
    QCOMPARE(w->CampoDecimalFlotante->text(), floatKeys);
}

// The group's coloured caption must not paint a disabled button's or field's text as if enabled.
void TestDevices::disabledControlsLookDisabled()
{
    TDispES *w = open(QStringLiteral("40000"));
    // For the button and the decimal field, the disabled ButtonText and Text colours must equal
    // the window's own and differ from the keyboard group's.
    for (QWidget *control : {static_cast<QWidget *>(w->BotonLeeTeclOK), static_cast<QWidget *>(w->CampoDecimal)}) {
        control->setEnabled(false);
        const QPalette pal = control->palette();
        for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text}) {
            QCOMPARE(pal.color(QPalette::Disabled, role), w->palette().color(QPalette::Disabled, role));
            QVERIFY(pal.color(QPalette::Disabled, role) != w->GrupoTeclado->palette().color(QPalette::Disabled, role));
        }
    }
}

void TestDevices::modalWindowClosesOnlyWhenAValueIsTaken()
{
    TDispES *w = openRequest();
    // IR is switched to a code that is no number after the request exists, so the first press
    // inside the modal loop is refused.
    setIr(QStringLiteral("A0000"));
    bool stayedAfterRefusal = false;
    // The zero-delay timer fires inside ShowDevicesModal's own event loop, once the window is up.
    // The first press is refused with one box and the window stays. IR then returns to "40000",
    // "\b3" leaves "3", and the second press takes it: AX reads 11, which is 3 in binary, and the
    // window closes, ending the loop.
    QTimer::singleShot(0, w, [&] {
        QVERIFY(w->isModal());
        QTest::mouseClick(w->CampoDecimal, Qt::LeftButton);
        type(w->CampoDecimal, QStringLiteral("3"));
        w->BotonLeeTeclOK->setEnabled(true);
        QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
        stayedAfterRefusal = w->isVisible();
        setIr(QStringLiteral("40000"));
        type(w->CampoDecimal, QStringLiteral("\b3"));
        QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
    });
    // Should the window not close, this ends the test instead of hanging it.
    QTimer::singleShot(20000, w, [w] {
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    // Blocks until the window closes, either from the second press or from the 20-second guard;
    // the checks below run only after that.
    w->ShowDevicesModal();
    QVERIFY(stayedAfterRefusal);
    QCOMPARE(int(rig.boxes.size()), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(rig.reg(Machine::AX), QStringLiteral("11"));
    QCOMPARE(rig.machine->runState(), RunState::Running);
}

void TestDevices::openWindowStaysOpen()
{
    TDispES *w = openRequest();
    {
        // The model is set to show the keyboard group, and refresh applies it to the window.
        Machine::Access m(*rig.machine);
        m->devices.edit([](Devices &d) {
            d.keyboard.grupoTeclado = true;
            d.keyboard.grupoMonitor = false;
        });
    }
    w->refresh();
    type(w->CampoDecimal, QStringLiteral("9"));
    // A value entered in a window opened with show() resumes the machine without hiding the
    // window.
    QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
    QCOMPARE(rig.machine->runState(), RunState::Running);
    QVERIFY(w->isVisible());
}

void TestDevices::closeBoxAndEscapeDoNothing()
{
    TDispES *w = open();
    // The window has no close button. Escape is ignored, and close() returns false, leaving it
    // shown. Only BotonOcultar hides it, and that also records windowShown as false in the model.
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QTest::mouseClick(w->BotonOcultar, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    Machine::Access m(*rig.machine);
    QVERIFY(!m->devices.get().windowShown);
}

void TestDevices::monitorAppliesOnlyTheDifference()
{
    TDispES *w = open();
    // A local copy of editDevices, written as a generic lambda.
    auto edit = [this](auto change) {
        Machine::Access m(*rig.machine);
        m->devices.edit(change);
    };
    edit([](Devices &d) {
        for (int i = 0; i < 1000; ++i)
            d.appendLine(QStringLiteral("linea %1").arg(i), i % 2 ? wincolour::White : wincolour::Yellow);
    });
    // The 1000 lines must all reach the view before counting starts.
    settle(w);
    compareMonitor();

    // Two lines gone at the top and two added: the document loses and gains just those.
    int removed = 0, added = 0;
    // Connected only after settling, so the counters see the next refresh alone. contentsChange
    // reports, for each change, the characters removed and added.
    connect(w->Pantalla->document(), &QTextDocument::contentsChange, w,
            [&](int, int charsRemoved, int charsAdded) {
                removed += charsRemoved;
                added += charsAdded;
            });
    edit([](Devices &d) {
        d.removeFirstLine();
        d.removeFirstLine();
        d.appendLine(QStringLiteral("nueva"), wincolour::Cyan);
        d.appendLine(QStringLiteral("otra"), wincolour::Lime);
    });
    w->refresh();
    compareMonitor();
    // The removed count is the header's text as counted here (9 characters) plus its separator,
    // then "linea 0" (7) plus its separator: 9 + 1 + 7 + 1 = 18.
    const int headerAndFirst = QStringLiteral("Korvalen ").size() + 1 + QStringLiteral("linea 0").size() + 1;
    QCOMPARE(removed, headerAndFirst);
    // The new blocks follow the last one, so each starts with a separator. "nueva" adds 1 + 5 and
    // "otra" adds 1 + 4, for 11 characters.
    QCOMPARE(added, 1 + QStringLiteral("nueva").size() + 1 + QStringLiteral("otra").size());

    // More lines gone than the view showed, then new ones.
    edit([](Devices &d) {
        // Clearing leaves nothing of the old view to keep, so the single new line must replace
        // everything.
        d.clearMonitor();
        d.appendLine(QStringLiteral("tras limpiar"), wincolour::White);
    });
    w->refresh();
    compareMonitor();
    edit([](Devices &d) { d.clearMonitor(); });
    w->refresh();
    QVERIFY(w->Pantalla->document()->isEmpty());
}

void TestDevices::headerLineAndClearButton()
{
    // The global AboutBox is set before the window is created; the header line then reads as
    // checked below, in green (0x00FF00).
    AboutBox = new TAboutBox;
    TDispES *w = open();
    const QList<ShownLine> lines = shownLines(w->Pantalla);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].text, QStringLiteral("Korvalen Version 1.4.3.0"));
    QCOMPARE(lines[0].colour, QColor(0x00, 0xFF, 0x00));
    QCOMPARE(w->Errores->text(), QStringLiteral("Entre un Número"));
    QTest::mouseClick(w->BotonLimpiar, Qt::LeftButton);
    // The view may empty on a later update, hence QTRY. The model's line count must also be zero.
    QTRY_VERIFY(w->Pantalla->document()->isEmpty());
    Machine::Access m(*rig.machine);
    QCOMPARE(m->devices.get().lineCount(), 0);
}

void TestDevices::keyboardGroupAndLabelsFollowTheModel()
{
    TDispES *w = open();
    // Hiding first makes windowShown read false. bringToFront then shows the window and applies
    // the model's flags, labels and colour.
    w->hide();
    {
        Machine::Access m(*rig.machine);
        QVERIFY(!m->devices.get().windowShown);
        // What LDT leaves while it waits, and what EAP wrote last.
        m->devices.edit([](Devices &d) {
            d.keyboard.grupoTeclado = true;
            d.keyboard.grupoMonitor = false;
            d.keyboard.botonOcultar = false;
            d.keyboard.campoDecimalFlotante = false;
            d.keyboard.botonLeeTeclOK = true;
            d.salidaPantallaDec = QStringLiteral("-65535");
            d.salidaPantallaBin = Ones16;
            d.salidaColour = wincolour::Cyan;
        });
    }
    w->bringToFront();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(w->GrupoTeclado->isVisible());
    QVERIFY(!w->GrupoMonitor->isVisible());
    QVERIFY(!w->BotonOcultar->isVisible());
    QVERIFY(!w->CampoDecimalFlotante->isVisible());
    QVERIFY(w->CampoDecimal->isVisible());
    QVERIFY(w->BotonLeeTeclOK->isEnabled());
    // The decimal field must end with the focus, polled because focus follows window activation.
    QTRY_VERIFY(w->CampoDecimal->hasFocus());
    QCOMPARE(w->SalidaPantallaDec->text(), QStringLiteral("-65535"));
    QCOMPARE(w->SalidaPantallaBin->text(), Ones16);
    QCOMPARE(textColour(w->SalidaPantallaDec), toQColor(wincolour::Cyan));
    Machine::Access m(*rig.machine);
    QVERIFY(m->devices.get().windowShown);
}

void TestDevices::keyboardGroupHiddenBetweenRequestsStaysHidden()
{
    TDispES *w = open();
    // showKeyboardGroup(false) hides the group directly, outside the model.
    w->showKeyboardGroup(false);
    QVERIFY(w->GrupoTeclado->isHidden());
    // Later output must not bring the keyboard back.
    {
        Machine::Access m(*rig.machine);
        m->devices.edit([](Devices &d) { d.salidaPantallaDec = QStringLiteral("7"); });
    }
    // The label reading "7" proves an update from the model ran, and only then is the group
    // checked to be still hidden.
    QTRY_COMPARE(w->SalidaPantallaDec->text(), QStringLiteral("7"));
    QVERIFY(w->GrupoTeclado->isHidden());
}

void TestDevices::optionsAtCreation_data()
{
    // Columns are: whether values are stored, the stored capacity and font index, the capacity the
    // dialog shows, the slider position and the monitor's point size. The capacity is kept within
    // 2 to 15000: 1 becomes 2 and 99999 becomes 15000. A font index of 9 lands at position 5.
    // Positions 0, 1, 2, 4 and 5 give 5, 6, 9, 20 and 24 points.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("font");
    QTest::addColumn<QString>("numLineas");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("points");
    QTest::newRow("absent: defaults written") << false << 0 << 0 << "5000" << 1 << 6;
    QTest::newRow("stored 300 and 4") << true << 300 << 4 << "300" << 4 << 20;
    QTest::newRow("capacity below 2") << true << 1 << 0 << "2" << 0 << 5;
    QTest::newRow("capacity above 15000") << true << 99999 << 2 << "15000" << 2 << 9;
    QTest::newRow("font beyond the slider") << true << 2 << 9 << "2" << 5 << 24;
}

void TestDevices::optionsAtCreation()
{
    QFETCH(bool, stored);
    QFETCH(int, lines);
    QFETCH(int, font);
    QFETCH(QString, numLineas);
    QFETCH(int, position);
    QFETCH(int, points);
    // The values are written before TConfiguracion and the window exist, so they are what creation
    // reads.
    if (stored) {
        writeInteger(OptionsKey, QStringLiteral("Num Lineas en Pantalla"), lines);
        writeInteger(OptionsKey, QStringLiteral("Tamano fuente"), font);
    }
    Configuracion = new TConfiguracion;
    TDispES *w = open();
    QCOMPARE(Configuracion->NumLineas->text(), numLineas);
    QCOMPARE(Configuracion->TamFuente->value(), position);
    QCOMPARE(w->Pantalla->font().pointSize(), points);
    // The store keeps what was written, unclamped (99999 stays 99999). When nothing was stored,
    // the defaults 5000 and 1 are written back.
    QCOMPARE(readInteger(OptionsKey, QStringLiteral("Num Lineas en Pantalla")), stored ? lines : 5000);
    QCOMPARE(readInteger(OptionsKey, QStringLiteral("Tamano fuente")), stored ? font : 1);
    Machine::Access m(*rig.machine);
    QCOMPARE(m->devices.get().options.numLineas(), numLineas);
}

void TestDevices::storedValueOfAnotherType()
{
    writeText(OptionsKey, QStringLiteral("Num Lineas en Pantalla"), QStringLiteral("mil"));
    Configuracion = new TConfiguracion;
    TDispES *w = open();
    // Read as the default, without a message; the rest of the creation's reading goes on.
    QVERIFY(rig.boxes.isEmpty());
    QVERIFY(w->isVisible());
    QCOMPARE(readInteger(OptionsKey, QStringLiteral("Tamano fuente")), 1);
    QCOMPARE(Configuracion->NumLineas->text(), QStringLiteral("5000"));
    // The store still holds the text "mil"; only the dialog shows the default.
    QCOMPARE(readText(OptionsKey, QStringLiteral("Num Lineas en Pantalla")), QStringLiteral("mil"));
}

void TestDevices::optionsFollowTheDialog()
{
    Configuracion = new TConfiguracion;
    TDispES *w = open();
    // The global DispES points at this window while the dialog is changed; cleanup sets it back to
    // null before the window is destroyed.
    DispES = w;
    Configuracion->NumLineas->setText(QStringLiteral("40"));
    Configuracion->RedondearFlot->setChecked(true);
    Configuracion->NumCifrasDec->setText(QStringLiteral("5"));
    Configuracion->ElimCerosDecimales->setChecked(true);
    Configuracion->TamFuente->setValue(3);
    // Slider position 3 gives 14 points. BotonDefectoES below brings back 6 points, the size of
    // position 1, and a capacity of 5000.
    QCOMPARE(w->Pantalla->font().pointSize(), 14);
    {
        Machine::Access m(*rig.machine);
        const DeviceOptions &o = m->devices.get().options;
        QCOMPARE(o.numLineas(), QStringLiteral("40"));
        QVERIFY(o.redondearFlot);
        QCOMPARE(o.numCifrasDec, QStringLiteral("5"));
        QVERIFY(o.elimCerosDecimales);
    }
    QTest::mouseClick(Configuracion->BotonDefectoES, Qt::LeftButton);
    QCOMPARE(w->Pantalla->font().pointSize(), 6);
    Machine::Access m(*rig.machine);
    QCOMPARE(m->devices.get().options.numLineas(), QStringLiteral("5000"));
}

void TestDevices::numLineasKeepsACapacity_data()
{
    // The field starts at "5000" unless text is pasted. "1" typed over a selection becomes 2, the
    // minimum, and "99999" becomes 15000, the maximum. Backspace and a letter at the end of "5000"
    // are refused. Pasted "00012" plus "34" stops at six characters, "000123", keeping its zeros.
    // An empty paste gives 2 and "mil" gives 5000.
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 over all") << false << "" << true << "1" << "2";
    QTest::newRow("five nines") << false << "" << true << "99999" << "15000";
    QTest::newRow("Backspace and letters refused") << false << "" << false << "\ba" << "5000";
    QTest::newRow("typing stops at six") << true << "00012" << false << "34" << "000123";
    QTest::newRow("emptied") << true << "" << false << "" << "2";
    QTest::newRow("pasted text that is no number") << true << "mil" << false << "" << "5000";
}

void TestDevices::numLineasKeepsACapacity()
{
    QFETCH(bool, paste);
    QFETCH(QString, pasted);
    QFETCH(bool, selectAll);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Configuracion = new TConfiguracion;
    QLineEdit *edit = Configuracion->NumLineas;
    if (paste)
        edit->setText(pasted);
    // With the whole text selected, the keys replace it; otherwise the cursor goes to the end
    // without selecting, so the keys are appended.
    if (selectAll)
        edit->selectAll();
    else
        edit->end(false);
    type(edit, keys);
    QCOMPARE(edit->text(), text);
}

// A program that writes faster than the view refreshes: a refresh takes no more than a
// screenful of the new lines, whatever the capacity, and the older ones follow in steps.
void TestDevices::monitorRefreshIsBoundedByTheScreen()
{
    TDispES *w = open();
    editDevices([](Devices &d) { appendLines(d, QStringLiteral("vieja %1"), 14999); });
    settle(w);
    compareMonitor();

    // Everything shown turns over at once, as at top speed with 15000 lines.
    editDevices([](Devices &d) {
        appendLines(d, QStringLiteral("nueva %1"), 40000);
        // Trimming to 15000 removes every line shown before, so nothing of the old view can be
        // kept. The model ends holding "nueva 25000" to "nueva 39999".
        while (d.lineCount() > 15000)
            d.removeFirstLine();
    });
    int added = 0;
    connect(w->Pantalla->document(), &QTextDocument::contentsChange, w,
            [&](int, int, int charsAdded) { added += charsAdded; });
    w->refresh();
    const int shown = w->Pantalla->document()->blockCount();
    // The refresh must add fewer than 1000 blocks, and fewer characters than 1000 of the longest
    // new lines (11 characters each). Even so, the view must already end at the newest line and
    // keep it in sight.
    QVERIFY2(shown < 1000, qPrintable(QStringLiteral("%1 lines taken at once").arg(shown)));
    QVERIFY(added < 1000 * QStringLiteral("nueva 39999").size());
    QCOMPARE(w->Pantalla->document()->lastBlock().text(), QStringLiteral("nueva 39999"));
    QVERIFY(newestInSight(w->Pantalla));

    // Once the program is quiet the view comes to hold every line the model holds.
    QTRY_COMPARE(shownLines(w->Pantalla).size(), 15000);
    compareMonitor();
    QVERIFY(newestInSight(w->Pantalla));

    // From there a refresh applies the difference alone.
    added = 0;
    editDevices([](Devices &d) {
        d.removeFirstLine();
        d.appendLine(QStringLiteral("otra"), wincolour::Lime);
    });
    w->refresh();
    // One separator and "otra" make 1 + 4 = 5 characters added; the removal at the top is not
    // counted.
    QCOMPARE(added, 1 + QStringLiteral("otra").size());
    compareMonitor();
}

// A student who scrolled up keeps the line they read at the top while new lines come at the end,
// old ones go at the top and older ones come in above.
void TestDevices::scrolledUpMonitorKeepsItsPlace()
{
    // The lines exist before the window does, so its first refresh at creation already has more
    // lines than it takes at once.
    editDevices([](Devices &d) { appendLines(d, QStringLiteral("linea %1"), 5000); });
    TDispES *w = open();
    // The first refresh showed the newest lines only; the older ones are still to come.
    QVERIFY(shownLines(w->Pantalla).size() < 5000);
    QScrollBar *bar = w->Pantalla->verticalScrollBar();
    // The top, then five single steps down, puts the view away from both ends. A kept position can
    // then be told apart from following the end or sticking to the top.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    for (int i = 0; i < 5; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const QString top = topLineShown(w->Pantalla);
    // While the older lines come in above, the line at the top of the view must stay the same.
    QTRY_COMPARE(shownLines(w->Pantalla).size(), modelLineCount());
    QCOMPARE(topLineShown(w->Pantalla), top);

    editDevices([](Devices &d) {
        d.removeFirstLine();
        d.removeFirstLine();
        d.appendLine(QStringLiteral("eco"), wincolour::Cyan);
    });
    w->refresh();
    // Two lines removed above and one added below leave the top line unchanged and the newest line
    // out of sight.
    QCOMPARE(topLineShown(w->Pantalla), top);
    QVERIFY(!newestInSight(w->Pantalla));

    // Scrolled back down, the view follows again.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    editDevices([](Devices &d) { d.appendLine(QStringLiteral("al final"), wincolour::White); });
    w->refresh();
    QVERIFY(newestInSight(w->Pantalla));
}

void TestDevices::monitorFollowsAfterARequest_data()
{
    QTest::addColumn<QString>("ir");
    QTest::addColumn<bool>("floatField");
    QTest::addColumn<QString>("typed");
    // floatField picks which field the request shows and where the answer is typed.
    QTest::newRow("LDT") << "40000" << false << "57";
    QTest::newRow("IN from port 1") << "80001" << true << "2.5";
}

// A full monitor, a request answered in the open window, then more output: the newest line is
// in sight, although the keyboard group and the output group differ in height.
void TestDevices::monitorFollowsAfterARequest()
{
    QFETCH(QString, ir);
    QFETCH(bool, floatField);
    QFETCH(QString, typed);
    TDispES *w = open(ir);
    editDevices([](Devices &d) {
        // The 22 lines are settled with the request ended, so the monitor group is shown. request
        // then puts the keyboard group in its place; the newest line must be in sight in both
        // layouts, and again after the answer and three more lines.
        appendLines(d, QStringLiteral("Linea %1"), 22);
        d.requestScroll();
    });
    requestEnds();
    settle(w);
    QTRY_VERIFY(newestInSight(w->Pantalla));

    request(floatField);
    w->bringToFront();
    QTRY_VERIFY(w->GrupoTeclado->isVisible());
    QTRY_VERIFY(newestInSight(w->Pantalla));

    QLineEdit *field = floatField ? w->CampoDecimalFlotante : w->CampoDecimal;
    type(field, typed);
    QTest::mouseClick(w->BotonLeeTeclOK, Qt::LeftButton);
    requestEnds();
    editDevices([](Devices &d) {
        for (int i = 1; i <= 3; ++i) {
            d.appendLine(QStringLiteral("Despues %1").arg(i), wincolour::White);
            d.requestScroll();
        }
    });
    QTRY_VERIFY(w->GrupoMonitor->isVisible());
    // Polled because the monitor group returns and the lines arrive on later updates.
    QTRY_COMPARE(w->Pantalla->document()->lastBlock().text(), QStringLiteral("Despues 3"));
    QTRY_VERIFY(newestInSight(w->Pantalla));
    // The layout has settled, and the line stays in sight.
    QTest::qWait(50);
    QVERIFY(newestInSight(w->Pantalla));
}

void TestDevices::requestTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("ir");
    QTest::addColumn<bool>("floatField");
    QTest::addColumn<QString>("typed");
    QTest::newRow("LDT") << "40000" << false << "57";
    QTest::newRow("IN from port 1") << "80001" << true << "-2.5";
}

// A request while the window is already open, with the student last in the main window: the
// window comes forward and the request's field takes what is typed, with no click first.
void TestDevices::requestTakesTheKeyboard()
{
    QFETCH(QString, ir);
    QFETCH(bool, floatField);
    QFETCH(QString, typed);
    TDispES *w = open(ir);
    requestEnds();
    w->refresh();
    // Focus on BotonLimpiar and another window made active mean the request has to move both the
    // activation and the focus.
    w->BotonLimpiar->setFocus();
    // A plain top-level widget stands for the main window. It lives on the stack, so it is
    // destroyed at the end of the run.
    QWidget main;
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    request(floatField);
    w->bringToFront();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QLineEdit *field = floatField ? w->CampoDecimalFlotante : w->CampoDecimal;
    // Polled because focus follows window activation.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(field->text(), typed);

    // The wait brings the window forward again and again, and no more: a student typing in the
    // other field of the group keeps it, and one who went to another window keeps that one.
    if (!floatField) {
        // CampoBinario is the other field of the same group. A further raiseForRequest must leave
        // the focus there rather than pull it back.
        w->CampoBinario->setFocus();
        w->raiseForRequest();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->CampoBinario));
    }
    // Focus goes to the monitor before the other window is activated. Coming back therefore does
    // not find the last focused widget, yet the check at the end wants the request's field.
    w->Pantalla->setFocus();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // Each of three passes, 20 ms apart, must leave the other window active.
    for (int pass = 0; pass < 3; ++pass) {
        w->raiseForRequest();
        QTest::qWait(20);
        QCOMPARE(QApplication::activeWindow(), &main);
    }
    // Coming back finds the keyboard in the request's field.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
}

QTEST_MAIN(TestDevices)
#include "tst_devices.moc"
