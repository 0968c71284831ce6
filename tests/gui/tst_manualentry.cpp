// Manual entry in the main window: what choosing an instruction does to the fields, adding with
// its status texts and refusals, the step back, the next address, the message field, and a short
// program typed instruction by instruction and run to its end.

#include "support/GuiRig.h"

#include "machine/InstructionSet.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace guirig;

namespace {

// Drives the main window through a GuiRig with the simulation thread stopped, as a user would: it
// picks instructions in ListaDeOp, types into ValorInst, ProxDirAModificar and CampoComentario,
// and clicks the buttons. It then reads back memory cells and rows, the two status panels and the
// machine's message. Each test gets a fresh main window from init, and cleanup closes it, so no
// memory contents carry over from one test to the next. The two run tests replace that window with
// one whose thread runs. The helpers use w, so they work only between init and cleanup.
const QString Prompt = QStringLiteral("Escriba el comentario acá");
// Prefix that status panel 2 puts before the added mnemonic and its operand, as in "LDA 1F" below.
const QString Added = QStringLiteral("Se añadió la instrucción: ");

} // namespace

// QtTest runs each private slot as a test function between init and cleanup, while rig lives for
// the whole class.
class TestManualEntry : public QObject {
    Q_OBJECT
    GuiRig rig;
    // Window of the current test, set in init or by the run tests that restart it, and cleared in
    // cleanup.
    TProcesad *w = nullptr;

    // Selects the list index that the instruction set records for the mnemonic, which fires the
    // same change handlers as a pick from the drop-down. A failed QVERIFY returns from this helper
    // only, so the caller goes on with the test already marked failed.
    void choose(const char *mnemonic)
    {
        const isa::Instruction *instruction = isa::instructionByMnemonic(QString::fromLatin1(mnemonic));
        QVERIFY(instruction);
        w->ListaDeOp->setCurrentIndex(instruction->listIndex);
    }
    // Types into the operand field as a person would, then presses Ok.
    void add(const char *mnemonic, const QString &operand = QString())
    {
        choose(mnemonic);
        // Waits until the field's enabled state matches whether the instruction takes an operand,
        // so that typing reaches an enabled field. For operandless instructions the default empty
        // operand types nothing.
        QTRY_COMPARE(w->ValorInst->isEnabled(), isa::instructionByMnemonic(QString::fromLatin1(mnemonic))->takesOperand());
        type(w->ValorInst, operand);
        w->BotonAgregarInst->click();
    }
    // Replaces the whole text. An empty request sends a backspace, because typing nothing over the
    // selection would leave the old text in place.
    void setNextAddress(const QString &text)
    {
        w->ProxDirAModificar->selectAll();
        type(w->ProxDirAModificar, text.isEmpty() ? QStringLiteral("\b") : text);
    }
    // Each of these helpers holds a Machine::Access only for its one read or write, so the access
    // has ended before the test drives the window again.
    QString message() const
    {
        Machine::Access a(*rig.machine);
        return a->message();
    }
    uint32_t messageColour() const
    {
        Machine::Access a(*rig.machine);
        return a->messageColour();
    }
    bool undoEnabled() const
    {
        Machine::Access a(*rig.machine);
        // Machine-side flag that the tests check together with BotonBorrarInst's enabled state.
        return a->runControls.get().borrarEnabled;
    }
    void setMessage(const QString &text, uint32_t colour)
    {
        Machine::Access a(*rig.machine);
        a->setMessage(text, colour);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        rig.defaultAnswer = QMessageBox::No;
    }
    // The wait for an active window makes the focusWidget checks below meaningful. With the thread
    // stopped, added instructions are stored but never executed.
    void init()
    {
        rig.freshMainWindowStart();
        w = rig.start(GuiRig::Thread::Stopped);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup()
    {
        w = nullptr;
        rig.closeAll();
    }

    // Choosing limits how much can be typed but does not cut longer text. PUSH allows two
    // characters, so "axb" gives AX. MOV allows seven, so ",bx,cx" after AX would make eight and
    // stops at "AX,BX,C". Going back to PUSH keeps all seven. One backspace leaves six, still over
    // PUSH's two, so the next letter is refused. The expected texts show typed letters turned to
    // upper case.
    void choosingSetsTheTypingLimitWithoutCuttingTheText()
    {
        choose("PUSH");
        type(w->ValorInst, QStringLiteral("axb"));
        QCOMPARE(w->ValorInst->text(), QStringLiteral("AX"));
        choose("MOV");
        type(w->ValorInst, QStringLiteral(",bx,cx"));
        QCOMPARE(w->ValorInst->text(), QStringLiteral("AX,BX,C"));
        choose("PUSH");
        QCOMPARE(w->ValorInst->text(), QStringLiteral("AX,BX,C"));
        type(w->ValorInst, QStringLiteral("\b"));
        QCOMPARE(w->ValorInst->text(), QStringLiteral("AX,BX,"));
        type(w->ValorInst, QStringLiteral("a"));
        QCOMPARE(w->ValorInst->text(), QStringLiteral("AX,BX,"));

        // XAB takes no operand: its field is disabled, Ok stores 03000 with display " XAB", and
        // the leftover text is cleared.
        choose("XAB");
        QTRY_VERIFY(!w->ValorInst->isEnabled());
        w->BotonAgregarInst->click();
        QCOMPARE(rig.cell(0), QStringLiteral("03000"));
        QCOMPARE(rig.row(0).display, QStringLiteral(" XAB"));
        QCOMPARE(w->ValorInst->text(), QString());
    }

    // The description replaces the earlier red message and resets the colour to window text.
    // OpAIntroducirEnMem shows the same text but may update only once events run, so QTRY waits
    // for it.
    void choosingShowsTheDescription()
    {
        setMessage(QStringLiteral("viejo"), wincolour::Red);
        choose("PUSH");
        QCOMPARE(message(), isa::descriptionText(isa::instructionByMnemonic(u"PUSH")->listIndex));
        QCOMPARE(messageColour(), wincolour::WindowText);
        QTRY_COMPARE(w->OpAIntroducirEnMem->text(), message());
    }

    // LDA with 1f stores opcode 01 followed by the upper-cased operand, giving 011F at address
    // 000. The next address becomes 001 in three hex digits, while NextEntryRow, which counts from
    // one, becomes 2. Panel 1 gets "*" for a changed program, the message is cleared, undo is
    // enabled, and focus returns to the list for the next choice.
    void addsAnOperandInstruction()
    {
        add("LDA", QStringLiteral("1f"));
        QCOMPARE(rig.cell(0), QStringLiteral("011F"));
        QCOMPARE(rig.row(0).display, QStringLiteral(" LDA   1F"));
        QCOMPARE(w->ProxDirAModificar->text(), QStringLiteral("001"));
        QCOMPARE(w->NextEntryRow, 2);
        QCOMPARE(rig.status(1), QStringLiteral("*"));
        QCOMPARE(rig.status(2), Added + QStringLiteral("LDA 1F"));
        QCOMPARE(w->ValorInst->text(), QString());
        QCOMPARE(message(), QString());
        QVERIFY(undoEnabled());
        QCOMPARE(QApplication::focusWidget(), w->ListaDeOp);

        // Enter in the field adds as Ok does; a jump stores one cell like any other.
        choose("JNE");
        // JNE's code 39 followed by the single digit gives 395 at address 001.
        type(w->ValorInst, QStringLiteral("5"));
        QTest::keyClick(w->ValorInst, Qt::Key_Return);
        QCOMPARE(rig.cell(1), QStringLiteral("395"));
        QCOMPARE(w->ProxDirAModificar->text(), QStringLiteral("002"));
        QCOMPARE(QApplication::focusWidget(), w->ListaDeOp);
    }

    void addsAnInstructionWithoutOperand_data()
    {
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("status");
        // Operandless instructions store their two-digit code followed by 000. HLT's status adds
        // that the program is loaded.
        QTest::newRow("ITOF") << "ITOF" << "64000" << Added + QStringLiteral("ITOF");
        QTest::newRow("FTOI") << "FTOI" << "65000" << Added + QStringLiteral("FTOI");
        QTest::newRow("HLT") << "HLT" << "99000" << Added + QStringLiteral("HLT (Programa Cargado en Memoria)");
    }

    void addsAnInstructionWithoutOperand()
    {
        QFETCH(QString, mnemonic);
        QFETCH(QString, cell);
        QFETCH(QString, status);
        add(mnemonic.toLatin1().constData());
        QCOMPARE(rig.cell(0), cell);
        QCOMPARE(rig.status(2), status);
    }

    void messageField_data()
    {
        QTest::addColumn<QString>("comment"); // what the field holds at the add
        QTest::addColumn<QString>("textOperand");
        QTest::addColumn<QString>("fieldAfter");
        // Row 0 starts with the text operand "viejo". The prompt or an empty field keeps that old
        // text and only typed text replaces it. The field goes back to empty after an add unless
        // it still held the prompt.
        QTest::newRow("prompt") << Prompt << "viejo" << Prompt;
        QTest::newRow("empty") << "" << "viejo" << "";
        QTest::newRow("typed") << "Hola" << "Hola" << "";
    }

    // MSG shows the comment panel with its prompt. Its cell is 42000 whatever is typed, and the
    // typed text goes to the row's text operand. Choosing LDA afterwards hides the panel again.
    void messageField()
    {
        QFETCH(QString, comment);
        QFETCH(QString, textOperand);
        QFETCH(QString, fieldAfter);
        {
            Machine::Access a(*rig.machine);
            // Seeds row 0 with an old text operand so the cases can tell keeping it apart from
            // replacing it.
            a->setTextOperand(0, QStringLiteral("viejo"));
        }
        choose("MSG");
        QVERIFY(w->PanelCampoComent->isVisible());
        QCOMPARE(w->CampoComentario->text(), Prompt);
        w->CampoComentario->setText(comment);
        w->BotonAgregarInst->click();
        QCOMPARE(rig.cell(0), QStringLiteral("42000"));
        QCOMPARE(rig.row(0).textOperand, textOperand);
        QCOMPARE(w->CampoComentario->text(), fieldAfter);
        QCOMPARE(rig.status(2), Added + QStringLiteral("MSG"));
        choose("LDA");
        QVERIFY(!w->PanelCampoComent->isVisible());
    }

    // LDT also uses the comment field. A click clears the prompt but not typed text, and choosing
    // EAP restores the prompt.
    void messagePromptComesBackAndClearsOnClick()
    {
        choose("LDT");
        QTest::mouseClick(w->CampoComentario, Qt::LeftButton);
        QCOMPARE(w->CampoComentario->text(), QString());
        type(w->CampoComentario, QStringLiteral("Dato"));
        QTest::mouseClick(w->CampoComentario, Qt::LeftButton);
        QCOMPARE(w->CampoComentario->text(), QStringLiteral("Dato"));
        choose("EAP");
        QCOMPARE(w->CampoComentario->text(), Prompt);
    }

    // LDA without an operand is refused with the address range in red and writes nothing, yet it
    // still marks the program changed and enables undo. Undo then finds no program: it reports in
    // teal that there is nothing to delete and disables itself again.
    void refusalRunsTheTailThenUndoHasNothing()
    {
        add("LDA");
        QCOMPARE(message(), QStringLiteral("Introduzca una Dirección de Memoria en Hexadecimal, el rango va desde 000 hasta FFF"));
        QCOMPARE(messageColour(), wincolour::Red);
        QCOMPARE(rig.cell(0), QString());
        QCOMPARE(w->NextEntryRow, 1);
        QVERIFY(undoEnabled());
        QCOMPARE(rig.status(1), QStringLiteral("*"));
        QTRY_VERIFY(w->BotonBorrarInst->isEnabled());

        w->BotonBorrarInst->click();
        QCOMPARE(rig.status(2), QStringLiteral("No Hay ningún Programa en Memoria"));
        QCOMPARE(message(), QStringLiteral("No hay nada que Borrar!!"));
        QCOMPARE(messageColour(), wincolour::Teal);
        QVERIFY(!undoEnabled());
        QTRY_VERIFY(!w->BotonBorrarInst->isEnabled());
    }

    void refusalsKeepTheirTextsAndColours()
    {
        // LDF's refusal names FFE as the highest address, whereas LDA's refusal in the paste test
        // names FFF.
        add("LDF", QStringLiteral("fff"));
        QCOMPARE(message(), QStringLiteral("Dir de Mem No Válida, Solo Hexa desde 000 hasta FFE"));
        QCOMPARE(messageColour(), wincolour::Magenta);
        // The refusal without a text of its own turns the last text red.
        choose("OUT");
        // Set after choose, since choosing writes the description over the message.
        setMessage(QStringLiteral("viejo"), wincolour::Teal);
        type(w->ValorInst, QStringLiteral("1,a"));
        w->BotonAgregarInst->click();
        QCOMPARE(message(), QStringLiteral("viejo"));
        QCOMPARE(messageColour(), wincolour::Red);
        QCOMPARE(rig.cell(0), QString());
        QCOMPARE(w->ValorInst->text(), QString());
    }

    // With no instruction chosen, Ok replaces the message text but keeps its colour, leaves undo
    // off, and leaves panel 1 at "-".
    void noInstructionChosen()
    {
        setMessage(QStringLiteral("viejo"), wincolour::Teal);
        w->BotonAgregarInst->click();
        QCOMPARE(message(), QStringLiteral("Debe Seleccionar una Instrucción."));
        QCOMPARE(messageColour(), wincolour::Teal);
        QVERIFY(!undoEnabled());
        QCOMPARE(rig.status(1), QStringLiteral("-"));
    }

    // Undo empties the cell, text operand and display of the last row, including a text operand
    // that was there before the add, and steps the next address back to 000.
    void undoClearsTheLastCell()
    {
        {
            Machine::Access a(*rig.machine);
            a->setTextOperand(0, QStringLiteral("viejo"));
        }
        add("LDA", QStringLiteral("1F"));
        QTRY_VERIFY(w->BotonBorrarInst->isEnabled());
        w->BotonBorrarInst->click();
        const MemoryRow row = rig.row(0);
        QVERIFY(row.cell.isEmpty() && row.textOperand.isEmpty() && row.display.isEmpty());
        QCOMPARE(w->ProxDirAModificar->text(), QStringLiteral("000"));
        QCOMPARE(w->NextEntryRow, 1);
        QCOMPARE(rig.status(2), QStringLiteral("Se Borró la Ultima Instrucción"));
    }

    // At FFF, NextEntryRow is 4096, the last row. An add there reports full memory and does not
    // advance, so the next add overwrites FFF: HLT's 99000 becomes NOP's 90000, and FFE stays
    // empty.
    void fullMemoryKeepsWritingTheLastCell()
    {
        setNextAddress(QStringLiteral("fff"));
        QCOMPARE(w->NextEntryRow, 4096);
        add("HLT");
        QCOMPARE(rig.cell(0xFFF), QStringLiteral("99000"));
        QCOMPARE(rig.status(2), QStringLiteral("SE LLENO LA MEMORIA"));
        QCOMPARE(w->ProxDirAModificar->text(), QStringLiteral("FFF"));
        QCOMPARE(w->NextEntryRow, 4096);
        add("NOP");
        QCOMPARE(rig.cell(0xFFF), QStringLiteral("90000"));
        QCOMPARE(rig.status(2), QStringLiteral("SE LLENO LA MEMORIA"));
        QCOMPARE(rig.cell(0xFFE), QString());
    }

    void nextAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        // row is NextEntryRow, the address plus one. While typing, a key that is not a hex digit
        // is refused, and an emptied field counts as address 0. Pasting skips the key filter: "-5"
        // stays in the field yet counts as address 0, and "98764" is cut to three digits and read
        // as hex 987, which gives row 0x988.
        QTest::newRow("one digit") << "1" << false << "1" << 2;
        QTest::newRow("two digits") << "1f" << false << "1F" << 32;
        QTest::newRow("a letter beyond F") << "1g" << false << "1" << 2;
        QTest::newRow("emptied") << "" << false << "" << 1;
        QTest::newRow("pasted negative") << "-5" << true << "-5" << 1;
        QTest::newRow("pasted long") << "98764" << true << "987" << 0x988;
    }

    void nextAddress()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(int, row);
        // Starts each case from address 5, so an emptied field is a real change. The NOP added
        // afterwards must land at address row minus one.
        setNextAddress(QStringLiteral("5"));
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            w->ProxDirAModificar->selectAll();
            w->ProxDirAModificar->paste();
        } else {
            setNextAddress(typed);
        }
        QCOMPARE(w->ProxDirAModificar->text(), text);
        QCOMPARE(w->NextEntryRow, row);
        add("NOP");
        QCOMPARE(rig.cell(row - 1), QStringLiteral("90000"));
    }

    // For LDA, keys other than hex digits are refused, so "g,x1" leaves "1". Pasted text is only
    // upper-cased, so "AX" gets in and is refused as an address only when it is added.
    void operandKeysAreFilteredButPasteIsChecked()
    {
        choose("LDA");
        type(w->ValorInst, QStringLiteral("g,x1"));
        QCOMPARE(w->ValorInst->text(), QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("ax"));
        w->ValorInst->selectAll();
        w->ValorInst->paste();
        QCOMPARE(w->ValorInst->text(), QStringLiteral("AX"));
        w->BotonAgregarInst->click();
        QCOMPARE(message(), QStringLiteral("Dir de Mem No Válida, Solo Hexa desde 000 hasta FFF"));
        QCOMPARE(messageColour(), wincolour::Magenta);
        QCOMPARE(rig.cell(0), QString());
    }

    // Enter in the list moves focus to the operand field when the chosen instruction takes one,
    // and to Ok when it does not.
    void enterInTheListMovesOn()
    {
        choose("LDA");
        w->ListaDeOp->setFocus();
        QTest::keyClick(w->ListaDeOp, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->ValorInst);
        choose("HLT");
        QTRY_VERIFY(!w->ValorInst->isEnabled());
        w->ListaDeOp->setFocus();
        QTest::keyClick(w->ListaDeOp, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->BotonAgregarInst);
    }

    void dropDownCountFollowsTheGroupHeight_data()
    {
        QTest::addColumn<int>("windowTaller");
        QTest::addColumn<int>("groupTaller");
        QTest::addColumn<int>("rows");
        // windowTaller adds pixels to the window height, groupTaller adds a percentage of the
        // group's starting height, and rows is the number of visible list items expected.
        QTest::newRow("smallest window") << 0 << 0 << 7;
        // A taller window gives its height to the memory grid.
        QTest::newRow("taller window") << 300 << 0 << 7;
        // 7 rows stand for the 93 pixels of the design's group: 12 pixels a row.
        QTest::newRow("group half as tall again") << 0 << 50 << 11;
        // Twice 93 is 186 design pixels; 186 / 12 = 15.5, which holds 15 whole rows. Half as tall
        // again gives 139 and 11 rows.
        QTest::newRow("group twice as tall") << 0 << 100 << 15;
    }

    // The instruction list drops down a row for every 12 pixels of its group, counted in the
    // design's pixels, whatever the style would show: 7 rows in the group as the window is made,
    // which stands for the design's 93 pixels.
    void dropDownCountFollowsTheGroupHeight()
    {
        QFETCH(int, windowTaller);
        QFETCH(int, groupTaller);
        QFETCH(int, rows);
        QCOMPARE(w->height(), w->minimumHeight());
        // At the minimum window height the group has its design size in this style's pixels, so
        // growth is given as a percentage of that height.
        const int designHeight = w->CuadroEntDatos->height();
        QCOMPARE(w->ListaDeOp->maxVisibleItems(), 7);
        w->resize(w->width(), w->height() + windowTaller);
        if (groupTaller)
            w->CuadroEntDatos->setFixedHeight(designHeight + designHeight * groupTaller / 100);
        QTRY_COMPARE(w->height(), w->minimumHeight() + windowTaller);
        QTRY_COMPARE(w->CuadroEntDatos->height(), designHeight + designHeight * groupTaller / 100);
        QCOMPARE(w->ListaDeOp->maxVisibleItems(), rows);

        // Row 20 lies beyond the first 15 rows, so showing it means the popup cannot stay at its
        // top.
        w->ListaDeOp->setCurrentIndex(20);
        w->ListaDeOp->showPopup();
        QAbstractItemView *list = w->ListaDeOp->view();
        QTRY_VERIFY(list->isVisible());
        const QRect shown = list->viewport()->rect();
        // Counts only rows whose whole rectangle lies in the viewport, so a row cut off at an edge
        // is not counted.
        int whole = 0;
        for (int row = 0; row < w->ListaDeOp->count(); ++row)
            if (shown.contains(list->visualRect(list->model()->index(row, 0))))
                ++whole;
        QCOMPARE(whole, rows);
        // The chosen instruction is among them.
        QVERIFY(shown.contains(list->visualRect(list->model()->index(20, 0))));
        w->ListaDeOp->hidePopup();
        QTRY_VERIFY(!list->isVisible());
    }

    // A program typed into the window runs to its HLT; while it runs only the next address and
    // the message field can be used.
    void typedProgramRuns()
    {
        // Replaces init's window with one whose simulation thread runs, so that Ejecutar actually
        // executes the program.
        rig.closeAll();
        rig.freshMainWindowStart();
        w = rig.start();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Animacion->setChecked(false);
        add("CLA");
        add("INC", QStringLiteral("ax"));
        add("INC", QStringLiteral("ax"));
        add("PUSH", QStringLiteral("ax"));
        add("EAP");
        choose("MSG");
        w->CampoComentario->setText(QStringLiteral("Listo"));
        w->BotonAgregarInst->click();
        add("HLT");
        // Seven instructions fill 000 to 006 and leave the next address at 007. INC and PUSH keep
        // their register text after the code, as in 08AX, while operandless cells end in 000.
        QCOMPARE(w->ProxDirAModificar->text(), QStringLiteral("007"));
        const QStringList cells = {QStringLiteral("04000"), QStringLiteral("08AX"), QStringLiteral("08AX"),
                                   QStringLiteral("06AX"), QStringLiteral("41000"), QStringLiteral("42000"),
                                   QStringLiteral("99000")};
        for (int i = 0; i < cells.size(); ++i)
            QCOMPARE(rig.cell(i), cells[i]);

        w->BotonEjecutar->click();
        // The program runs on the simulation thread, so the end status is awaited for up to five
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(2), QStringLiteral("El Programa ha Terminado."), 5000);
        QCOMPARE(rig.reg(Machine::AX), QStringLiteral("10"));
        // The access is held to the end of the test while the device lines are read.
        Machine::Access a(*rig.machine);
        const Devices &d = a->devices.get();
        QStringList monitor;
        for (int i = 0; i < d.lineCount(); ++i)
            monitor << d.line(i).text;
        QCOMPARE(monitor, (QStringList{QStringLiteral("2"), QStringLiteral("Listo")}));
    }

    void pausedProgramCanBeExtended()
    {
        rig.closeAll();
        rig.freshMainWindowStart();
        w = rig.start();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Animacion->setChecked(false);
        // JMP 0 jumps back to itself, so the program keeps running until Ejecutar is clicked
        // again. During the run only the next address and the comment field stay enabled among the
        // entry controls. The address set during the run is kept, so the HLT added once the list
        // is enabled again lands at 005.
        add("JMP", QStringLiteral("0"));
        w->BotonEjecutar->click();
        QTRY_VERIFY(!w->ListaDeOp->isEnabled());
        QVERIFY(!w->ValorInst->isEnabled() && !w->BotonAgregarInst->isEnabled() && !w->BotonBorrarInst->isEnabled());
        QVERIFY(w->ProxDirAModificar->isEnabled() && w->CampoComentario->isEnabled());
        setNextAddress(QStringLiteral("5"));
        QCOMPARE(w->NextEntryRow, 6);

        w->BotonEjecutar->click();
        QTRY_VERIFY(w->ListaDeOp->isEnabled());
        add("HLT");
        QCOMPARE(rig.cell(5), QStringLiteral("99000"));
        QCOMPARE(w->ProxDirAModificar->text(), QStringLiteral("006"));
    }
};

QTEST_MAIN(TestManualEntry)
#include "tst_manualentry.moc"
