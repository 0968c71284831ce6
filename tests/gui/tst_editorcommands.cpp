// The source text editor's commands on the offscreen platform: its tool bar and menus, the
// mnemonic insertion, the caret and insert panels, clipboard and undo, bookmarks, the correction
// of typed words, the options it follows and the example programs.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "editor/EditorOptions.h"
#include "editor/Examples.h"
#include "editor/gui/EditorInterno.h"
#include "editor/gui/SynHighlighterAsm.h"
#include "machine/Machine.h"
#include "mainwin/Main.h"
#include "windows/AcercaDe.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

namespace {

QStringList captions(const QMenu *menu)
{
    QStringList items;
    for (const QAction *item : menu->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return items;
}

} // namespace

class TestEditorCommands : public QObject {
    Q_OBJECT

private:
    // Set up once in initTestCase and shared by every test, which gets a fresh store in init and
    // has its windows closed in cleanup.
    GuiRig rig;

    // Builds the main window through the rig, then the about box and an editor on that window's
    // machine, simulation and MostrarInst, storing them in the globals AboutBox and Editor;
    // text(), caretText() and insertText() read Editor, so they hold only after this call, and
    // examplesFromTheMenu changes the about box's Version label to steer the example header.
    TEditor *start()
    {
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox(w);
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        return Editor;
    }

    QsciScintilla *text() const { return Editor->EdTexto; }
    // Panel 0 shows the caret as "Linea: n  Col: m", panel 1 the insert mode, and panel 3 holds a
    // file name in exampleQuestion.
    QString caretText() const { return Editor->editor2Panel(0)->text(); }
    QString insertText() const { return Editor->editor2Panel(1)->text(); }

    // Puts the caret on `line` at `column` (both from 1), past the line's end when it is longer.
    void putCaret(int line, int column)
    {
        // The length leaves out the line end, which text(line) keeps; "ab\r\n" gives 2.
        const int length = int(text()->text(line - 1).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).size());
        // The real index stops at the line's end and the rest becomes virtual space. For example,
        // column 6 on "ab" gives index 2 and beyond = 6 - 1 - 2 = 3.
        text()->setCursorPosition(line - 1, qMin(column - 1, length));
        const int beyond = qMax(0, column - 1 - length);
        // Caret and anchor of selection 0 both get the same virtual space, so the selection stays
        // empty past the line's end.
        text()->SendScintilla(QsciScintilla::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, beyond);
        text()->SendScintilla(QsciScintilla::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, beyond);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        // The rig answers No to message boxes by default; exampleQuestion queues its own answer in
        // rig.answers.
        rig.defaultAnswer = QMessageBox::No;
    }

    void init()
    {
        rig.freshStore();
        // Every caption compared below is the one shown under this Idioma setting, written into a
        // store that init has just reset.
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        // Clears the recorded boxes, so rig.boxes and rig.boxTexts() hold only this test's
        // messages.
        rig.clearRecords();
    }

    void cleanup() { rig.closeAll(); }

    void toolBarAndMenus()
    {
        TEditor *e = start();
        QStringList hints;
        // Reads each tool button's tooltip, not the action's text, and writes separators as "-",
        // as captions() does.
        for (QAction *item : e->ToolBar2->actions()) {
            auto *button = qobject_cast<QToolButton *>(e->ToolBar2->widgetForAction(item));
            hints << (item->isSeparator() ? QStringLiteral("-") : button->toolTip());
        }
        QCOMPARE(hints, (QStringList{"Limpiar Editor 2", "Convertir a Editor 1", "-",
                                     "Cargar un programa desde un archivo", "Guardar Programa en un Archivo", "-",
                                     "Imprimir Programa", "-", "Cortar", "Copiar", "Pegar", "-", "Deshacer",
                                     "Rehacer", "-", "Opciones del Editor", "-", "Programas de Ejemplo"}));
        QCOMPARE(captions(e->PopUpEditor2),
                 (QStringList{"Agregar Instrucción", "Comandos", "-", "Deshacer", "Rehacer", "-", "Cortar", "Copiar",
                              "Pegar", "-", "Seleccionar Todo"}));
        QCOMPARE(captions(e->Comandos),
                 (QStringList{"Limpiar Editor 2", "Convertir a Editor 1", "-", "Cargar un programa desde un archivo",
                              "Guardar Programa en un Archivo", "-", "Imprimir Programa", "-",
                              "Opciones del Editor", "Programas de Ejemplo"}));
        QCOMPARE(e->Pegar->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
        QCOMPARE(e->Deshacer->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        // Rehacer has no shortcut at all.
        QCOMPARE(e->Rehacer->shortcut(), QKeySequence());
        const QStringList mnemonics = captions(e->Instr);
        // Captions that end in a space are inserted with that space, as "abLDA " in
        // insertingAMnemonic shows.
        QCOMPARE(mnemonics.mid(0, 9), (QStringList{"LDA ", "STA ", "XAB", "CLA", "LDB ", "STB ", "MOV ", "--Aritm--", "INC "}));
        QCOMPARE(mnemonics.mid(30, 3), (QStringList{"CMC", "-", "CMP "}));
        QCOMPARE(mnemonics.mid(mnemonics.size() - 6),
                 (QStringList{"DIVF ", "ITOF", "FTOI", "-", "NOP", "HLT"}));
        QCOMPARE(mnemonics.size(), 62);
        int titles = 0;
        for (QAction *item : e->Instr->actions())
            titles += item->text().startsWith(QLatin1String("--")) && !item->isEnabled();
        // The seven entries starting with "--" are disabled section titles, so they cannot be
        // inserted.
        QCOMPARE(titles, 7);
        QCOMPARE(captions(e->PopUpEditor2Ejemplos),
                 (QStringList{" - Programas de Ejemplo: -", "Programa &1 - Hola mundo", "Programa &2 - Iniciar variables",
                              "Programa &3 - Pedir datos", "Programa &4 - Tomar decisiones",
                              "Programa &5 - Numeros de Punto Flotante", "Programa &6 - Programa de Ejemplo"}));
        QVERIFY(!e->PopUpEditor2Ejemplos->actions().first()->isEnabled());
    }

    void insertingAMnemonic_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("panel");
        // Column 3 on "ab" is just past its end, so "LDA " is appended. The caret panel then shows
        // column 3 + 4 = 7.
        QTest::newRow("just past the end") << QStringList{"ab"} << 1 << 3 << "LDA " << QStringList{"abLDA "}
                                           << "Linea: 1  Col: 7";
        // Column 6 on "ab" sits three virtual spaces past the end. The text gets no padding
        // ("abHLT"), yet the caret panel counts from the virtual column: 6 + 3 = 9.
        QTest::newRow("far past the end") << QStringList{"x", "ab"} << 2 << 6 << "HLT" << QStringList{"x", "abHLT"}
                                          << "Linea: 2  Col: 9";
        QTest::newRow("inside a line") << QStringList{"MOV AX"} << 1 << 1 << "NOP" << QStringList{"NOPMOV AX"}
                                       << "Linea: 1  Col: 4";
        QTest::newRow("empty text") << QStringList() << 1 << 1 << "CLA" << QStringList{"CLA"} << "Linea: 1  Col: 4";
    }

    void insertingAMnemonic()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, caption);
        QFETCH(QStringList, after);
        QFETCH(QString, panel);
        TEditor *e = start();
        e->setTextLines(lines);
        putCaret(line, column);
        e->InsertarEnCursor(caption);
        QCOMPARE(e->textLines(), after);
        // The caret moves only as the posted arrow keys arrive.
        QCOMPARE(caretText(), QStringLiteral("Linea: ?  Col: ?"));
        // Delivers the posted arrow keys, after which the panel shows where the caret ended up.
        QCoreApplication::processEvents();
        QCOMPARE(caretText(), panel);
    }

    void insertingFromTheMenu()
    {
        TEditor *e = start();
        e->setTextLines({"ab", "cd"});
        putCaret(2, 2);
        // setSelection alone would leave the anchor and caret as Scintilla places them. The two
        // calls below set anchor 0 and caret 5 explicitly, so the selection runs from the text's
        // start into the second line.
        text()->setSelection(0, 0, 0, 2);
        text()->SendScintilla(QsciScintilla::SCI_SETANCHOR, 0);
        text()->SendScintilla(QsciScintilla::SCI_SETCURRENTPOS, text()->positionFromLineIndex(1, 1));
        // Triggers the menu action itself, so the path from the Instr menu to the insertion is
        // what is checked.
        for (QAction *item : e->Instr->actions())
            if (item->text() == QLatin1String("JMP "))
                item->trigger();
        // The selection is not replaced: it grows by the inserted text.
        QCOMPARE(e->textLines(), (QStringList{"ab", "cJMP d"}));
        QCOMPARE(text()->SendScintilla(QsciScintilla::SCI_GETANCHOR), 0L);
        // Position 5 is index 1 of the second line, which starts at 4 after "ab" and its
        // two-character line end. The caret stays there because the posted keys are not processed
        // here.
        QCOMPARE(text()->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS), 5L);
    }

    void caretPanel_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("key") << false;
        QTest::newRow("mouse") << true;
    }

    void caretPanel()
    {
        QFETCH(bool, mouse);
        TEditor *e = start();
        e->show();
        QStringList lines;
        for (int i = 1; i <= 15; ++i)
            lines << QStringLiteral("linea %1").arg(i);
        e->setTextLines(lines);
        QCOMPARE(caretText(), QStringLiteral("Linea: ?  Col: ?"));
        if (mouse) {
            text()->setCursorPosition(11, 4);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(text()->viewport(), &release);
        } else {
            text()->setCursorPosition(11, 3);
            // Zero-based index 3 plus one Right arrow gives index 4, the same column 5 the mouse
            // case reaches.
            QTest::keyClick(text(), Qt::Key_Right);
        }
        QCOMPARE(caretText(), QStringLiteral("Linea: 12  Col: 5"));
    }

    void insertPanel()
    {
        TEditor *e = start();
        e->setTextLines({"ab"});
        auto overtype = [this] { return text()->SendScintilla(QsciScintilla::SCI_GETOVERTYPE) != 0; };
        // "INS" and "SOB" follow Scintilla's overtype flag, and each press of Insert toggles both.
        QCOMPARE(insertText(), QStringLiteral("INS"));
        QTest::keyClick(text(), Qt::Key_Insert);
        QCOMPARE(insertText(), QStringLiteral("SOB"));
        QVERIFY(overtype());
        QTest::keyClick(text(), Qt::Key_Insert);
        QCOMPARE(insertText(), QStringLiteral("INS"));
        QVERIFY(!overtype());
        QApplication::clipboard()->setText(QStringLiteral("XY"));
        text()->setCursorPosition(0, 2);
        // Shift+Insert pastes the clipboard at the caret without changing the mode; Ctrl+Insert
        // below leaves the mode unchanged too.
        QTest::keyClick(text(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(e->textLines(), QStringList{"abXY"});
        QTest::keyClick(text(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(insertText(), QStringLiteral("INS"));
        QVERIFY(!overtype());
    }

    void clipboardAndUndo()
    {
        TEditor *e = start();
        e->setTextLines({"ab"});
        auto *picture = new QMimeData;
        picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
        // The clipboard holds only an image, so the paste below must leave "ab" untouched, and
        // undo followed by redo must change nothing either.
        QApplication::clipboard()->setMimeData(picture);
        text()->setCursorPosition(0, 1);
        e->PegarClick();
        QCOMPARE(e->textLines(), QStringList{"ab"});
        e->DeshacerClick();
        e->RehacerClick();
        QCOMPARE(e->textLines(), QStringList{"ab"});

        e->SeleccionarClick();
        e->CopiarClick();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab"));
        e->CortarClick();
        QCOMPARE(e->textLines(), QStringList());
        e->PegarClick();
        // Two pastes after the cut give "abab". A single undo then removes only the second paste,
        // and redo brings it back.
        e->PegarClick();
        QCOMPARE(e->textLines(), QStringList{"abab"});
        e->DeshacerClick();
        QCOMPARE(e->textLines(), QStringList{"ab"});
        e->RehacerClick();
        QCOMPARE(e->textLines(), QStringList{"abab"});
    }

    void bookmarks()
    {
        TEditor *e = start();
        e->setTextLines({"uno", "dos", "tres", "cuatro", "cinco"});
        text()->setCursorPosition(3, 2);
        // Ctrl+Shift+3 puts bookmark 3 on the caret's line as Scintilla marker 3, hence the mask 1
        // << 3 below.
        QTest::keyClick(text(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text()->markerFindNext(0, 1 << 3), 3);
        QCOMPARE(e->textLines().at(3), QStringLiteral("cuatro"));
        text()->setCursorPosition(0, 0);
        QTest::keyClick(text(), Qt::Key_3, Qt::ControlModifier);
        // Ctrl+3 returns to the bookmark's line and to the column the bookmark was set at
        // (zero-based index 2, shown as Col 3), not to column 1.
        QCOMPARE(caretText(), QStringLiteral("Linea: 4  Col: 3"));
        // The bookmark moves with its line.
        text()->insertAt(QStringLiteral("cero\r\n"), 0, 0);
        text()->setCursorPosition(0, 0);
        QTest::keyClick(text(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(caretText(), QStringLiteral("Linea: 5  Col: 3"));
        // Set again on its own line, it goes; a bookmark not set moves nothing.
        QTest::keyClick(text(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text()->markerFindNext(0, 1 << 3), -1);
        QTest::keyClick(text(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(caretText(), QStringLiteral("Linea: 5  Col: 3"));
        // Six lines, the five plus "cero", confirm that the digit keys typed no text.
        QCOMPARE(e->textLines().size(), 6);
        // A new text has none.
        QTest::keyClick(text(), Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
        e->setTextLines({"a"});
        QCOMPARE(text()->markerFindNext(0, 1), -1);
    }

    void gutterFollowsTheOptions()
    {
        TEditor *e = start();
        // Margin 0 holds line numbers and margin 1 the bookmark glyphs; both are zero wide until
        // the gutter is switched on.
        QCOMPARE(text()->marginWidth(0) + text()->marginWidth(1), 0);
        e->options().edit([](EditorOptions::Values &v) { v.gutter = true; });
        QCOMPARE(text()->marginWidth(0), 0);
        QVERIFY(text()->marginWidth(1) > 0);
        // Glyphs shown at first, though the dialog's box starts unchecked.
        QCOMPARE(text()->marginMarkerMask(1), 0x3FF);
        e->options().edit([](EditorOptions::Values &v) {
            v.lineNumbers = true;
            v.bookmarks = false;
        });
        QVERIFY(text()->marginWidth(0) > 0);
        QCOMPARE(text()->marginMarkerMask(1), 0);
        e->options().edit([](EditorOptions::Values &v) { v.gutter = false; });
        QCOMPARE(text()->marginWidth(0) + text()->marginWidth(1), 0);

        // The default font size is 10 points; font size position 6 gives 20.
        QCOMPARE(e->KorvalenHL->font(TSynAsmSyn::Default).pointSize(), 10);
        e->options().edit([](EditorOptions::Values &v) {
            v.fontSizePosition = 6;
            v.highlight = false;
            v.lineSpacing = 3;
        });
        QCOMPARE(e->KorvalenHL->font(TSynAsmSyn::Default).pointSize(), 20);
        QVERIFY(!e->KorvalenHL->enabled());
        // Line spacing is applied as Scintilla's extra descent, here 3.
        QCOMPARE(text()->SendScintilla(QsciScintilla::SCI_GETEXTRADESCENT), 3L);
    }

    void autoCorrection_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        // A word is corrected only when a space, Enter or a comma ends it, and the correction
        // keeps the typed case pattern, as the capitals and capital-first rows show.
        QTest::newRow("small") << true << "jg " << QStringList{"jma "};
        QTest::newRow("capitals") << true << "JG " << QStringList{"JMA "};
        QTest::newRow("capital first") << true << "Jg " << QStringList{"Jma "};
        QTest::newRow("after an operand, by Enter") << true << "  print\r" << QStringList{"  eap", ""};
        // replaceInStrings builds the expected line "jne,", the corrected form of "jnz,".
        QTest::newRow("by a comma") << true << "jnz," << QStringList{"jnz,"}.replaceInStrings("jnz", "jne");
        // "jg" is only corrected as a whole word, so "jgx " stays as typed.
        QTest::newRow("inside a longer word") << true << "jgx " << QStringList{"jgx "};
        QTest::newRow("no word-ending key") << true << "jg" << QStringList{"jg"};
        QTest::newRow("off, small") << false << "jg " << QStringList{"jg "};
        QTest::newRow("off, capitals") << false << "JG " << QStringList{"JG "};
        QTest::newRow("off, capital first") << false << "Jg " << QStringList{"Jg "};
    }

    void autoCorrection()
    {
        QFETCH(bool, on);
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        TEditor *e = start();
        e->setTextLines({});
        e->options().edit([on](EditorOptions::Values &v) { v.autoCorrect = on; });
        for (QChar c : typed) {
            if (c == u'\r')
                QTest::keyClick(text(), Qt::Key_Return);
            else
                QTest::keyClick(text(), c.toLatin1());
        }
        QCOMPARE(e->textLines(), lines);
    }

    void exampleQuestion_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        // The text is edited in every row, so the change alone does not bring up the question. Two
        // lines are replaced without asking, three lines are asked about, and only Yes replaces
        // them.
        QTest::newRow("empty") << QStringList() << int(QMessageBox::No) << false << true;
        QTest::newRow("two lines") << QStringList{"#Korvalen 1.4.3.0", ""} << int(QMessageBox::No) << false << true;
        QTest::newRow("three lines, No") << QStringList{"a", "b", "c"} << int(QMessageBox::No) << true << false;
        QTest::newRow("three lines, Yes") << QStringList{"a", "b", "c"} << int(QMessageBox::Yes) << true << true;
    }

    void exampleQuestion()
    {
        QFETCH(QStringList, before);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        TEditor *e = start();
        e->setTextLines(before);
        text()->insertAt(QStringLiteral("x"), 0, 0);
        const QStringList edited = e->textLines();
        rig.answers = {answer};
        // The file name in panel 3 must survive loading an example, replaced or not.
        e->editor2Panel(3)->setText(QStringLiteral("/tmp/abierto.asm"));
        QVERIFY(activate(e, QStringLiteral("Programa2")));
        QCOMPARE(rig.boxes.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(rig.boxes[0].text, QStringLiteral("Hay un Programa en el Editor 2\nSobrescribir con este?"));
            QCOMPARE(rig.boxes[0].title, QStringLiteral("Advertencia"));
            QCOMPARE(rig.boxes[0].icon, QMessageBox::Question);
        }
        QCOMPARE(e->textLines(), replaced ? examples::lines(2, QStringLiteral("Version 1.4.3.0")) : edited);
        // A replaced text leaves nothing to undo; a kept one keeps its history.
        QCOMPARE(text()->isUndoAvailable(), !replaced);
        e->DeshacerClick();
        // After undo, a replaced text keeps its 15 lines because it has no history. A kept one
        // loses the "x" and is back to its three lines.
        QCOMPARE(e->textLines().size(), replaced ? 15 : 3);
        QCOMPARE(e->editor2Panel(3)->text(), QStringLiteral("/tmp/abierto.asm"));
    }

    void examplesFromTheMenu_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("lastInstruction");
        // Each row gives an example's line count and the hex address of its last instruction,
        // which must hold "99000".
        QTest::newRow("1") << 1 << 16 << 0x1;
        QTest::newRow("2") << 2 << 15 << 0x5;
        QTest::newRow("3") << 3 << 24 << 0x11;
        QTest::newRow("4") << 4 << 39 << 0x14;
        QTest::newRow("5") << 5 << 28 << 0x17;
        QTest::newRow("6") << 6 << 60 << 0x1A;
    }

    // Chosen, converted and sent: the header follows the caption of the moment and every
    // program line reaches memory without an error.
    void examplesFromTheMenu()
    {
        QFETCH(int, number);
        QFETCH(int, lineCount);
        QFETCH(int, lastInstruction);
        TEditor *e = start();
        AboutBox->Version->setText(QStringLiteral("Version 2.0.7.1"));
        QVERIFY(activate(e, QStringLiteral("Programa%1").arg(number)));
        const QStringList lines = e->textLines();
        QCOMPARE(lines.size(), lineCount);
        QCOMPARE(lines.first(), QStringLiteral("#Korvalen 2.0.7.1"));
        QVERIFY(!text()->isModified());
        // The program is first sent from editor 2 to editor 1 and only then to memory. No message
        // box may appear on the way.
        QVERIFY(activate(e, QStringLiteral("BtEnviarDaI")));
        QVERIFY(activate(e, QStringLiteral("BtEnviarAMem")));
        QCOMPARE(rig.boxTexts(), QStringList());
        // QTRY_COMPARE keeps polling, because the success message may reach panel 2 only after
        // events are processed.
        QTRY_COMPARE(rig.panel(2), QStringLiteral("Se Recibió el Programa del Editor Interno CON EXITO."));
        for (int a = 0; a <= lastInstruction; ++a)
            QVERIFY2(!rig.cell(a).isEmpty(), qPrintable(QString::number(a, 16)));
        QCOMPARE(rig.cell(lastInstruction), QStringLiteral("99000"));
    }
};

// QTEST_MAIN creates the application and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditorCommands)
#include "tst_editorcommands.moc"
