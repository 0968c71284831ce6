// The memory watcher: its slots shown and unfolded, the address field, the pause modes, and what
// the simulation thread writes into the slots and asks while a program runs.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/VigiladorMem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace guirig;

namespace {
// STA into 020 from the cells 030 on, one write per value, then HLT.
QStringList writesTo020(int count)
{
    QStringList program;
    // Each value gets a load from its own cell and a store into 020; for a count of 2 the program
    // is "01030", "02020", "01031", "02020", then "99000". The cell is written as three upper-case
    // hex digits, so the eleventh value is read from "0103A".
    for (int i = 0; i < count; ++i)
        program << QStringLiteral("01%1").arg(0x30 + i, 3, 16, QLatin1Char('0')).toUpper() << QStringLiteral("02020");
    program << QStringLiteral("99000");
    return program;
}
} // namespace

// Drives the watcher through its widgets and checks both what they show and the watch slots held
// by the machine, one test per behaviour.
class TestVigilador : public QObject {
    Q_OBJECT
    GuiRig rig;

    // Starts the main window with the given thread state, unchecks Animacion, and sets the shared
    // Vigilar pointer that slot() and later tests read. Every test must call this before slot().
    TVigilar *open(GuiRig::Thread thread = GuiRig::Thread::Running)
    {
        TProcesad *w = rig.start(thread);
        w->Animacion->setChecked(false);
        Vigilar = new TVigilar(w->machine(), w);
        Vigilar->show();
        return Vigilar;
    }

    // Slots are numbered from 1 as the buttons are labelled, so n runs 1..TVigilar::Slots and is
    // shifted to the array's index.
    TVigilar::SlotControls &slot(int n) { return Vigilar->slot[size_t(n - 1)]; }

    WatchSlot model(int n)
    {
        // The slot is read under the machine's access object and returned by value, so the caller
        // holds a copy taken while that access was open.
        Machine::Access a(*rig.machine);
        return a->watch.get()[n - 1];
    }

    // Runs the program in memory, which writes `values` into cell 020 in turn.
    void run(const QStringList &values)
    {
        // The program goes at 0 and its values at 030 on, one value per store, so the program
        // always ends before the data.
        rig.load(0, writesTo020(int(values.size())));
        rig.load(0x30, values);
        rig.window->BotonEjecutar->click();
        // Waits up to five seconds for the status bar's third field to report the end of the
        // program. Any alert on the way is answered by the rig, by default with Yes.
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(2), QStringLiteral("El Programa ha Terminado."), 5000);
    }

    void watch(int n, const QString &address)
    {
        // Clicking a ticked slot would untick and hide it, so it is ticked only when it is not
        // already.
        if (!slot(n).Pos->isChecked())
            slot(n).Pos->click();
        // The keys are appended to what the field holds, so the address field should be empty when
        // this is called.
        QTest::keyClicks(slot(n).DirMem, address);
    }

    void pauseOn(int n, bool equal, const QString &value = QString())
    {
        // The pause controls are disabled while the options are folded, so they are unfolded
        // first. A second call on the same slot would fold them again.
        slot(n).BtnMasOpci->click();
        (equal ? slot(n).PausarPosComp : slot(n).PausarPos)->click();
        if (equal)
            QTest::keyClicks(slot(n).ValCompPos, value);
    }

    static QString changed(const QString &from, const QString &to)
    {
        // Address 20 is fixed in the text, so this matches only the alerts of slots watching cell
        // 020.
        return QStringLiteral("El contenido de la dirección 20, ha cambiado de ") + from + QStringLiteral(" a ") + to
               + QStringLiteral("\n\nQué desea hacer?\n"
                                "Si: Continuar la Simulación pausando si este valor vuelve a cambiar.\n"
                                "No: si Continuar la Simulación pero no pausa mas si este valor cambia.\n"
                                "Cancelar: No continuar con la simulación.");
    }

    static QString equal(const QString &value, int n)
    {
        // The slot number appears in quotes, which is how the tests tell which slot raised the
        // alert.
        return QStringLiteral("El contenido de la dirección 20, es IGUAL al valor ") + value
               + QStringLiteral(" especificado por ud en la Posición de Vigilancia \"") + QString::number(n)
               + QStringLiteral("\"\n\nQué desea hacer?\n"
                                "Si: Continuar la Simulación pausando si este valor vuelve a ser igual al especificado.\n"
                                "No: Si Continuar la Simulación pero sin pausar por comparar este valor.\n"
                                "Cancelar: No continuar con la simulación.");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig.setUp()); }
    void init()
    {
        rig.freshMainWindowStart();
        // With Yes as the default answer, each alert lets the simulation go on and keeps the
        // slot's pause mode.
        rig.defaultAnswer = QMessageBox::Yes;
    }
    void cleanup() { rig.closeAll(); }

    void startsWithSlotOneAlone()
    {
        TVigilar *w = open(GuiRig::Thread::Stopped);
        QCOMPARE(w->windowTitle(), QStringLiteral("Vigilante de Memoria"));
        for (int n = 1; n <= TVigilar::Slots; ++n) {
            // Only slot 1 starts ticked, shown and active in the model, and no slot starts
            // unfolded.
            QCOMPARE(slot(n).Pos->isChecked(), n == 1);
            QCOMPARE(slot(n).GrupoPos->isVisible(), n == 1);
            QCOMPARE(model(n).active, n == 1);
            QVERIFY(!w->expanded(n));
        }
    }

    void checkingAnotherSlotShowsItAndTheWindowGrows()
    {
        TVigilar *w = open();
        // The window is measured only once it has a height, so the later comparisons start from
        // the laid-out size.
        QTRY_VERIFY(w->height() > 0);
        const int alone = w->height();
        QCOMPARE(slot(3).Pos->text(), QStringLiteral("&3"));
        slot(3).Pos->click();
        QVERIFY(slot(3).Pos->isChecked());
        QVERIFY(slot(3).GrupoPos->isVisible());
        QVERIFY(!w->expanded(3));
        QTRY_VERIFY(w->height() > alone);
        QVERIFY(model(3).active);

        QTest::keyClicks(slot(3).DirMem, QStringLiteral("20"));
        pauseOn(3, false);
        const int unfolded = w->height();
        // Unticking hides the slot, and the window shrinks again from its unfolded height.
        slot(3).Pos->click();
        QVERIFY(!slot(3).GrupoPos->isVisible());
        QTRY_VERIFY(w->height() < unfolded);
        // Hidden, it keeps its state but is no longer checked.
        const WatchSlot kept = model(3);
        QVERIFY(!kept.active);
        QCOMPARE(kept.address, QStringLiteral("20"));
        QVERIFY(kept.pauseOnChange);
        QVERIFY(slot(3).PausarPos->isChecked());
        // While unticked the slot neither alerts nor takes the written value, even with an address
        // and pause-on-change set.
        run({QStringLiteral("1")});
        QCOMPARE(rig.boxes.size(), 0);
        QCOMPARE(model(3).current, QString());
        QCOMPARE(slot(3).DirMem->text(), QStringLiteral("20"));
    }

    void emptyAddressIsNeverChecked()
    {
        open();
        pauseOn(1, false);
        // Active with a pause mode but no address, the slot sees two writes and shows no value, no
        // alert and no history.
        QVERIFY(model(1).active && model(1).pauseOnChange);
        run({QStringLiteral("1"), QStringLiteral("10")});
        QCOMPARE(rig.boxes.size(), 0);
        QCOMPARE(slot(1).ValorActPos->text(), QString());
        QCOMPARE(model(1).history, QStringList());
    }

    void typedAddress_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // keys are what is typed, field is the text the field should keep, and value is the cell
        // content shown. Lower case becomes upper case, and the value is padded to three digits.
        QTest::newRow("1f") << "1f" << "1F" << "01F";
        QTest::newRow("ff") << "ff" << "FF" << "0FF";
        QTest::newRow("g and minus refused") << "1g-" << "1" << "001";
        QTest::newRow("three digits at most") << "1fff" << "1FF" << "1FF";
        QTest::newRow("emptied") << "1f\b\b" << "" << "";
    }

    void typedAddress()
    {
        QFETCH(QString, keys);
        QFETCH(QString, field);
        QFETCH(QString, value);
        open(GuiRig::Thread::Stopped);
        // Each cell is loaded with its own address as its content, so the value shown names the
        // cell that was read. For example, typing "1f" reads cell 01F, whose content is "01F".
        for (int a : {0x001, 0x01F, 0x0FF, 0x1FF})
            rig.load(a, {QStringLiteral("%1").arg(a, 3, 16, QLatin1Char('0')).toUpper()});
        type(slot(1).DirMem, keys);
        QCOMPARE(slot(1).DirMem->text(), field);
        QCOMPARE(slot(1).ValorActPos->text(), value);
        QCOMPARE(model(1).address, field);
        QCOMPARE(model(1).current, value);
    }

    void pastedAddressOutsideMemoryIsRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("-1") << "-1";
        QTest::newRow("-FF") << "-ff";
    }

    void pastedAddressOutsideMemoryIsRefused()
    {
        QFETCH(QString, pasted);
        open(GuiRig::Thread::Stopped);
        rig.load(0, {QStringLiteral("99000")});
        QTest::keyClicks(slot(1).DirMem, QStringLiteral("5"));
        QApplication::clipboard()->setText(pasted);
        slot(1).DirMem->selectAll();
        // The paste replaces the selected "5". Afterwards the field, the value and the model's
        // address are all empty, so nothing is left to watch.
        QTest::keyClick(slot(1).DirMem, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(slot(1).DirMem->text(), QString());
        QCOMPARE(slot(1).ValorActPos->text(), QString());
        QCOMPARE(model(1).address, QString());
    }

    void blankCellLaterWrittenLeavesAnEmptyHistoryLine()
    {
        open();
        watch(1, QStringLiteral("20"));
        QCOMPARE(slot(1).ValorActPos->text(), QString());
        run({QStringLiteral("101")});
        QTRY_COMPARE(slot(1).ValorActPos->text(), QStringLiteral("101"));
        // The cell was blank before its first write, so the blank value enters the history as one
        // empty line.
        QCOMPARE(model(1).history, QStringList{QString()});
    }

    void historyKeepsTheLastFiveNewestFirst()
    {
        open();
        rig.load(0x20, {QStringLiteral("0")});
        watch(1, QStringLiteral("20"));
        QCOMPARE(slot(1).ValorActPos->text(), QStringLiteral("0"));
        // With 0 in the cell and six writes, the history keeps the five values before the current
        // one, newest first, and drops the 0.
        run({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("100"),
             QStringLiteral("101"), QStringLiteral("110")});
        QTRY_COMPARE(slot(1).ValorActPos->text(), QStringLiteral("110"));
        QCOMPARE(slot(1).Ult5ValPos->toPlainText(), QStringLiteral("101\n100\n11\n10\n1"));

        // Another address takes its value; the history stays.
        rig.load(0x21, {QStringLiteral("111")});
        // A backspace and "1" turn "20" into "21".
        type(slot(1).DirMem, QStringLiteral("\b1"));
        QCOMPARE(slot(1).ValorActPos->text(), QStringLiteral("111"));
        QCOMPARE(slot(1).Ult5ValPos->toPlainText(), QStringLiteral("101\n100\n11\n10\n1"));

        // Only slot 1's history has the pop-up that empties it.
        QCOMPARE(slot(1).Ult5ValPos->contextMenuPolicy(), Qt::CustomContextMenu);
        for (int n = 2; n <= TVigilar::Slots; ++n)
            QCOMPARE(slot(n).Ult5ValPos->contextMenuPolicy(), Qt::NoContextMenu);
        // This action empties slot 1's history but leaves its current value.
        Vigilar->BorrarEstosValores1->trigger();
        QCOMPARE(slot(1).Ult5ValPos->toPlainText(), QString());
        QCOMPARE(model(1).history, QStringList());
        QCOMPARE(slot(1).ValorActPos->text(), QStringLiteral("111"));
    }

    void equalityAlertsOnlyOnTheExactText()
    {
        open();
        rig.load(0x20, {QStringLiteral("1010")});
        watch(1, QStringLiteral("20"));
        pauseOn(1, true, QStringLiteral("1010"));
        // Of these five writes, the zero-padded one never matches "1010". Only two alerts come in
        // all.
        run({QStringLiteral("0000000000001010"), QStringLiteral("1010"), QStringLiteral("1010"), QStringLiteral("1"),
             QStringLiteral("1010")});
        QCOMPARE(rig.boxTexts(), QStringList({equal(QStringLiteral("1010"), 1), equal(QStringLiteral("1010"), 1)}));
        QCOMPARE(rig.boxes[0].title, QStringLiteral("Vigilante de Memoria (Simulación en Pausa)"));
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Information);
    }

    void twoSlotsOnOneAddressBothUpdateAndAlertLowerFirst()
    {
        open();
        rig.load(0x20, {QStringLiteral("0")});
        // Slot 5 is set up first, yet slot 2's alert is shown before it: both slots see the same
        // write, and the alerts come in slot order.
        watch(5, QStringLiteral("20"));
        pauseOn(5, true, QStringLiteral("1"));
        watch(2, QStringLiteral("20"));
        pauseOn(2, false);
        run({QStringLiteral("1")});
        QCOMPARE(rig.boxTexts(), QStringList({changed(QStringLiteral("0"), QStringLiteral("1")), equal(QStringLiteral("1"), 5)}));
        // Each slot records its change as its alert is shown: the views may show them apart.
        QTRY_COMPARE(slot(2).ValorActPos->text(), QStringLiteral("1"));
        QTRY_COMPARE(slot(5).ValorActPos->text(), QStringLiteral("1"));
    }

    void answerNoEndsThePauseModeAndFreesTheOptionsButton()
    {
        open();
        rig.load(0x20, {QStringLiteral("0")});
        watch(4, QStringLiteral("20"));
        pauseOn(4, false);
        // While a pause mode is checked, the options button cannot fold the options away.
        QVERIFY(!slot(4).BtnMasOpci->isEnabled());
        rig.answers = {QMessageBox::No};
        // Only the first alert is answered No. After it the pause mode is off, so the later writes
        // raise no alert but still enter the history.
        run({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("11")});
        QCOMPARE(rig.boxTexts(), QStringList{changed(QStringLiteral("0"), QStringLiteral("1"))});
        QTRY_VERIFY(!slot(4).PausarPos->isChecked());
        QVERIFY(slot(4).BtnMasOpci->isEnabled());
        QCOMPARE(slot(4).Ult5ValPos->toPlainText(), QStringLiteral("10\n1\n0"));
    }

    void optionsUnfoldAndPauseModesExclude_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("folded");
        QTest::addColumn<QString>("unfolded");
        // The mnemonic moves one letter along for each slot. Slot 6's unfolded label has none.
        QTest::newRow("1") << 1 << "&Mas Opciones >>" << "&Menos Opc. <<";
        QTest::newRow("2") << 2 << "M&as Opciones >>" << "M&enos Opc. <<";
        QTest::newRow("3") << 3 << "Ma&s Opciones >>" << "Me&nos Opc. <<";
        QTest::newRow("4") << 4 << "Mas &Opciones >>" << "Men&os Opc. <<";
        QTest::newRow("5") << 5 << "Mas O&pciones >>" << "Menos O&pc. <<";
        QTest::newRow("6") << 6 << "Mas Opc&iones >>" << "Menos Opc. <<";
    }

    void optionsUnfoldAndPauseModesExclude()
    {
        QFETCH(int, n);
        QFETCH(QString, folded);
        QFETCH(QString, unfolded);
        TVigilar *w = open(GuiRig::Thread::Stopped);
        if (n != 1)
            slot(n).Pos->click();
        TVigilar::SlotControls &s = slot(n);
        QCOMPARE(s.BtnMasOpci->text(), folded);
        QVERIFY(!s.PausarPos->isEnabled() && !s.PausarPosComp->isEnabled() && !s.ValCompPos->isEnabled());
        s.BtnMasOpci->click();
        QVERIFY(w->expanded(n));
        QCOMPARE(s.BtnMasOpci->text(), unfolded);
        QVERIFY(s.PausarPos->isEnabled() && s.PausarPosComp->isEnabled() && s.ValCompPos->isEnabled());
        QVERIFY(s.PausarPos->isVisible());

        s.PausarPos->click();
        QVERIFY(!s.BtnMasOpci->isEnabled());
        // The two pause modes exclude each other. Choosing the comparison moves the focus to its
        // value field and keeps the options button disabled.
        s.PausarPosComp->click();
        QVERIFY(!s.PausarPos->isChecked());
        QVERIFY(!s.BtnMasOpci->isEnabled());
        QCOMPARE(w->focusWidget(), s.ValCompPos);
        QVERIFY(!model(n).pauseOnChange && model(n).pauseOnEqual);
        // Unchecking the last pause mode enables this slot's options button again, and no slot's
        // button is left disabled.
        s.PausarPosComp->click();
        QVERIFY(s.BtnMasOpci->isEnabled());
        QVERIFY(!model(n).pauseOnEqual);
        for (int other = 1; other <= TVigilar::Slots; ++other)
            QVERIFY(slot(other).BtnMasOpci->isEnabled());

        type(s.ValCompPos, QStringLiteral("abc"));
        QCOMPARE(s.ValCompPos->text(), QStringLiteral("ABC"));
        QCOMPARE(model(n).compare, QStringLiteral("ABC"));
        // Folding disables and hides the pause controls, but the typed comparison value stays.
        s.BtnMasOpci->click();
        QVERIFY(!w->expanded(n));
        QCOMPARE(s.BtnMasOpci->text(), folded);
        QVERIFY(!s.PausarPos->isEnabled() && !s.PausarPos->isVisible());
        QCOMPARE(s.ValCompPos->text(), QStringLiteral("ABC"));
    }
};

QTEST_MAIN(TestVigilador)
#include "tst_vigilador.moc"
