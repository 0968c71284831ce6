// Sending the memory-type editor to main memory and bringing memory back, with scripted answers
// in place of a person; and the example programs, from source text to memory.

#include "editor/EditorHost.h"
#include "editor/EditorModel.h"
#include "editor/Examples.h"
#include "editor/SendToMemory.h"
#include "editor/SourceText.h"
#include "machine/CellDecoding.h"
#include "machine/Machine.h"

#include <QTest>

using Placed = QList<QPair<int, QString>>;
// Placed is a list of (address, text) pairs, used for editor rows and for memory cells;
// registering it lets QTest data columns carry it.
Q_DECLARE_METATYPE(Placed)

namespace {

// Asked records one question exactly as it reached the host, so tests can check its wording, title
// and icon in the order asked.
struct Asked {
    QString text;
    QString title;
    EditorHost::Icon icon;
};

// Answers questions in order from a script; a question beyond the script is answered No and
// marked, so a test sees questions it did not expect.
class ScriptedEditorHost : public EditorHost {
public:
    // answers is used up from the front, one per question; asked records every question, scripted
    // or not; shownRows and told collect showRow and tell calls; rawCells is what cellTextsShown
    // reports; unexpected turns true once a question arrives after the script is used up.
    QList<bool> answers;
    QList<Asked> asked;
    QList<int> shownRows;
    QStringList told;
    bool rawCells = true;
    bool unexpected = false;

    // The question is recorded before any answer is taken, so asked.size() counts every question,
    // including unexpected ones.
    bool ask(const QString &text, const QString &title, Icon icon) override
    {
        asked.append({text, title, icon});
        if (answers.isEmpty()) {
            unexpected = true;
            return false;
        }
        return answers.takeFirst();
    }
    // The title is dropped; tests compare only the text told.
    void tell(const QString &text, const QString &) override { told.append(text); }
    void showRow(int address) override { shownRows.append(address); }
    bool cellTextsShown() const override { return rawCells; }
};

} // namespace

// Each test starts from a fresh machine, editor and host built in init, and reads memory back
// through helpers that open their own Machine::Access.
class TestSendToMemory : public QObject {
    Q_OBJECT
private:
    // Declared before editor_, so it is destroyed after the editor that init builds on it.
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<EditorModel> editor_;
    ScriptedEditorHost host_;

    // Rows are set in list order, so a later pair for the same address replaces an earlier one.
    void putEditor(const Placed &rows)
    {
        for (const auto &r : rows)
            editor_->setSource(r.first, r.second);
    }
    // Memory rows as (address, cell, text operand); the display text is the cell text.
    void putMemory(int address, const QString &cell, const QString &text = QString())
    {
        // The Access lives only until the end of this helper.
        Machine::Access m(*machine_);
        m->setCellAndDisplay(address, cell);
        m->setTextOperand(address, text);
    }
    MemoryRow memory(int address)
    {
        Machine::Access m(*machine_);
        return m->row(address);
    }
    // Scans every address from 0 up to MemorySize and lists only non-empty cells, in ascending
    // order, so comparisons are order-sensitive and ignore text operands and displays, which tests
    // check through memory().
    Placed usedMemory()
    {
        Placed used;
        Machine::Access m(*machine_);
        for (int a = 0; a < Machine::MemorySize; ++a) {
            if (!m->cell(a).isEmpty())
                used.append({a, m->cell(a)});
        }
        return used;
    }
    // The tests read panel 1 as "*" after a successful send and "-" after one with errors, and
    // panel 2 as the result message.
    QString status(int panel)
    {
        Machine::Access m(*machine_);
        return m->status(panel);
    }

private Q_SLOTS:
    // QTest runs this before each test function and before each data row; the machine is replaced
    // first so the editor is built on the new one, and the host is reset so answers, records,
    // rawCells and unexpected start over.
    void init()
    {
        machine_ = std::make_unique<Machine>();
        editor_ = std::make_unique<EditorModel>(*machine_);
        host_ = ScriptedEditorHost();
    }

    // Memory at 000 is empty here and no question is asked. Comment-only and blank rows place
    // nothing, lower-case "msg" still assembles, a raw "101" is stored as typed, and the old cell
    // and text at 0x100 vanish because the editor has nothing there.
    void sendWritesEveryAddress()
    {
        putMemory(0x100, QStringLiteral("99000"), QStringLiteral("old"));
        putEditor({{0, "msg 'Hola'"}, {1, "  ;only a comment"}, {2, "   "}, {3, "HLT"}, {5, "101"}});
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QVERIFY(host_.asked.isEmpty());
        // Row 0 becomes 42000 with its quoted text kept as operand, HLT at 3 becomes 99000, and
        // 101 stays at 5.
        QCOMPARE(usedMemory(), (Placed{{0, "42000"}, {3, "99000"}, {5, "101"}}));
        QCOMPARE(memory(0).textOperand, QStringLiteral("'Hola'"));
        QCOMPARE(memory(0x100).textOperand, QString());
        // The editor's result column gets the assembled cell for row 0 and nothing for the comment
        // row.
        QCOMPARE(editor_->result(0), QStringLiteral("42000"));
        QCOMPARE(editor_->result(1), QString());
        QCOMPARE(status(1), QStringLiteral("*"));
        QCOMPARE(status(2), QStringLiteral("Se Recibió el Programa del Editor Interno CON EXITO."));
    }

    // Told before anything is asked, and nothing of it reaches the editor: part of a program would
    // otherwise reach memory and run as if it were all.
    void sourceLongerThanMemoryIsRefused()
    {
        putEditor({{0, "HLT"}});
        QStringList lines{QStringLiteral("#Korvalen 1.4.3.0")};
        for (int i = 0; i < 4100; ++i)
            lines.append(QStringLiteral("MSG 'x'"));
        lines.append(QStringLiteral("HLT"));

        // Refused before any question, with a single message told.
        QVERIFY(!source::sourceToEditor(lines, *editor_, host_));
        QVERIFY(host_.asked.isEmpty());
        QCOMPARE(host_.told, QStringList{QStringLiteral("El programa no cabe en la memoria: la línea 4098 pasa de la "
                                                        "dirección FFF.")});
        // The editor keeps exactly what it had: HLT at row 0 and nothing after.
        QCOMPARE(editor_->source(0), QStringLiteral("HLT"));
        QCOMPARE(editor_->source(1), QString());
    }

    // With rawCells true the display written before the send survives; with false it is rebuilt
    // from the new cell as " LDA   1F".
    void sendAndTheMnemonicColumn_data()
    {
        QTest::addColumn<bool>("rawCells");
        QTest::addColumn<QString>("display");
        QTest::newRow("Cod down keeps the old column") << true << QStringLiteral("old display");
        QTest::newRow("Cod up rebuilds it") << false << QStringLiteral(" LDA   1F");
    }

    void sendAndTheMnemonicColumn()
    {
        QFETCH(bool, rawCells);
        QFETCH(QString, display);
        {
            Machine::Access m(*machine_);
            // The braces end this Access before the editor is filled and the send runs.
            m->setDisplay(0, QStringLiteral("old display"));
        }
        putEditor({{0, "LDA 1F"}});
        host_.rawCells = rawCells;
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QCOMPARE(memory(0).display, display);
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    // Memory at 000 holds a cell, so exactly one warning question is asked. Yes assembles "LDA 1"
    // to 011 and replaces the text operand at 1; No returns Declined, leaves cells and operands as
    // they were, and leaves result row 0 empty, so a decline comes before any result is written.
    void overwriteQuestion()
    {
        QFETCH(bool, yes);
        putMemory(0, QStringLiteral("99000"));
        putMemory(1, QStringLiteral("40000"), QStringLiteral("old text"));
        putEditor({{0, "LDA 1"}, {1, "LDT new text"}});
        host_.answers = {yes};

        const sendmem::Outcome outcome = sendmem::sendToMemory(*editor_, *machine_, host_);
        QCOMPARE(host_.asked.size(), 1);
        QCOMPARE(host_.asked[0].text, QStringLiteral("Ya existe un Programa en Memoria Principal\nSobrescribir con este?"));
        QCOMPARE(host_.asked[0].title, QStringLiteral("Advertencia"));
        QCOMPARE(host_.asked[0].icon, EditorHost::Icon::Question);
        if (yes) {
            QCOMPARE(outcome, sendmem::Outcome::Sent);
            QCOMPARE(usedMemory(), (Placed{{0, "011"}, {1, "40000"}}));
            QCOMPARE(memory(1).textOperand, QStringLiteral("new text"));
        } else {
            QCOMPARE(outcome, sendmem::Outcome::Declined);
            QCOMPARE(usedMemory(), (Placed{{0, "99000"}, {1, "40000"}}));
            QCOMPARE(memory(1).textOperand, QStringLiteral("old text"));
            QCOMPARE(editor_->result(0), QString());
        }
    }

    // Each row gives the editor rows, the scripted answers, the title of the first question, each
    // review question as title|text, and the addresses shown. In "one", row 0 assembles and LDAX 5
    // at 0x1A does not; in "three", LDAX at 1 and 2FFF at 0x1A are bad instructions and PUSH DX at
    // 3 has a bad parameter. Addresses print as three upper-case hex digits.
    void errors_data()
    {
        QTest::addColumn<Placed>("rows");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("review");
        QTest::addColumn<QList<int>>("shown");

        const Placed one{{0, "MSG new"}, {0x1A, "LDAX 5"}};
        const Placed three{{0, "MSG new"}, {1, "LDAX 5"}, {3, "PUSH DX"}, {4, "HLT"}, {0x1A, "2FFF"}};
        const QString invalid = QStringLiteral("INSTRUCCION NO VALIDA en la Dir:\n\n%1\n\nVer Siguiente Error?");
        const QString operand = QStringLiteral("PARAMETRO NO VALIDO para la inst en la Dir:\n\n%1\n\nVer Siguiente Error?");

        // Answering No to "see the errors?" asks nothing more and shows no row.
        QTest::newRow("one error, no review") << one << QList<bool>{false} << QStringLiteral("1 Error Encontrado!!")
                                              << QStringList() << QList<int>();
        // Two answers: Yes to see errors, then Yes to "next error?" on the only error, after which
        // the review ends without asking again.
        QTest::newRow("one error reviewed")
            << one << QList<bool>{true, true} << QStringLiteral("1 Error Encontrado!!")
            << QStringList{QStringLiteral("Error Numero: 1 de 1|") + invalid.arg(QStringLiteral("01A"))}
            << QList<int>{0x1A};
        QTest::newRow("three errors reviewed to the end")
            << three << QList<bool>{true, true, true, true} << QStringLiteral("3 Errores Encontrados!!")
            << QStringList{QStringLiteral("Error Numero: 1 de 3|") + invalid.arg(QStringLiteral("001")),
                           QStringLiteral("Error Numero: 2 de 3|") + operand.arg(QStringLiteral("003")),
                           QStringLiteral("Error Numero: 3 de 3|") + invalid.arg(QStringLiteral("01A"))}
            << QList<int>{1, 3, 0x1A};
        // No on the first review question stops the review after one of three errors is shown.
        QTest::newRow("No ends the review")
            << three << QList<bool>{true, false} << QStringLiteral("3 Errores Encontrados!!")
            << QStringList{QStringLiteral("Error Numero: 1 de 3|") + invalid.arg(QStringLiteral("001"))}
            << QList<int>{1};
    }

    // The send returns Errors; unexpected staying false shows the script covered every question,
    // and asked holds one opening question plus one per error reviewed.
    void errors()
    {
        QFETCH(Placed, rows);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, title);
        QFETCH(QStringList, review);
        QFETCH(QList<int>, shown);
        // A cell and text at 0x100 that must survive a failed send, unlike the successful send
        // that clears such an address.
        putMemory(0x100, QStringLiteral("42000"), QStringLiteral("old message"));
        putEditor(rows);
        host_.answers = answers;

        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Errors);
        QVERIFY(!host_.unexpected);
        QCOMPARE(host_.asked.size(), 1 + review.size());
        QCOMPARE(host_.asked[0].text, QStringLiteral("Desea ver los Errores?"));
        QCOMPARE(host_.asked[0].title, title);
        QCOMPARE(host_.asked[0].icon, EditorHost::Icon::Error);
        for (int i = 0; i < review.size(); ++i) {
            QCOMPARE(host_.asked[i + 1].title + QLatin1Char('|') + host_.asked[i + 1].text, review[i]);
            QCOMPARE(host_.asked[i + 1].icon, EditorHost::Icon::Question);
        }
        QCOMPARE(host_.shownRows, shown);
        // Memory is untouched, its message texts included.
        QCOMPARE(usedMemory(), (Placed{{0x100, "42000"}}));
        QCOMPARE(memory(0).textOperand, QString());
        QCOMPARE(memory(0x100).textOperand, QStringLiteral("old message"));
        QCOMPARE(status(1), QStringLiteral("-"));
        // The marks stay in the editor's hidden results.
        QCOMPARE(editor_->result(0), QStringLiteral("42000"));
        QCOMPARE(editor_->result(rows[1].first), QStringLiteral("Error 1"));
    }

    // Memory at 000 holds a cell, so a Yes is scripted; sending an empty editor clears every cell
    // and the text operand at FFF.
    void emptyEditorEmptiesMemory()
    {
        putMemory(0, QStringLiteral("011F"));
        putMemory(0xFFF, QStringLiteral("101"), QStringLiteral("x"));
        host_.answers = {true};
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QCOMPARE(usedMemory(), Placed());
        QCOMPARE(memory(0xFFF).textOperand, QString());
    }

    // Cells turn back into source rows: 41000 gives " EAP" plus its text, 40000 with no text gives
    // " LDT ", 42000 keeps the text's inner and outer blanks, 011F gives " LDA   1F" without its
    // text, a 16-digit binary cell is copied as it stands and 99000 gives " HLT".
    void memoryBackToTheEditor()
    {
        putMemory(0, QStringLiteral("41000"), QStringLiteral("Hola"));
        putMemory(1, QStringLiteral("40000"));
        putMemory(2, QStringLiteral("42000"), QStringLiteral("  dos  blancos"));
        putMemory(3, QStringLiteral("011F"), QStringLiteral("ignored"));
        putMemory(4, QStringLiteral("0000000000000101"));
        putMemory(5, QStringLiteral("99000"));
        // Row 000 of the editor is empty: no question, and every row is replaced.
        putEditor({{7, "LDA 5"}});
        {
            Machine::Access m(*machine_);
            // A stale display at 3, to show it is rebuilt from the cell.
            m->setDisplay(3, QStringLiteral("stale"));
        }

        QVERIFY(sendmem::memoryToEditor(*editor_, *machine_, host_));
        QVERIFY(host_.asked.isEmpty());
        QCOMPARE(editor_->source(0), QStringLiteral(" EAP Hola"));
        QCOMPARE(editor_->source(1), QStringLiteral(" LDT "));
        QCOMPARE(editor_->source(2), QStringLiteral(" MSG   dos  blancos"));
        QCOMPARE(editor_->source(3), QStringLiteral(" LDA   1F"));
        QCOMPARE(editor_->source(4), QStringLiteral("0000000000000101"));
        QCOMPARE(editor_->source(5), QStringLiteral(" HLT"));
        QCOMPARE(editor_->source(7), QString());
        // Row 7 was emptied, leaving six used rows, 000 to 005.
        QCOMPARE(editor_->usedRows(), 6);
        // The mnemonic column was rebuilt on the way, whatever "Cod" shows.
        QCOMPARE(memory(3).display, QStringLiteral(" LDA   1F"));

        // What comes back assembles into the same memory.
        host_.answers = {true};
        // Memory at 000 is now used, so a Yes is scripted; the rows read back assemble into the
        // same six cells and the same texts.
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QCOMPARE(usedMemory(), (Placed{{0, "41000"}, {1, "40000"}, {2, "42000"}, {3, "011F"}, {4, "0000000000000101"}, {5, "99000"}}));
        QCOMPARE(memory(0).textOperand, QStringLiteral("Hola"));
        QCOMPARE(memory(2).textOperand, QStringLiteral("  dos  blancos"));
    }

    void memoryBackAsksForTheEditorsProgram_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    // Row 0 of the editor holds a program, so one question is asked and the return value equals
    // the answer. Yes replaces row 0 with " HLT" from cell 99000; either way the result column
    // keeps "015".
    void memoryBackAsksForTheEditorsProgram()
    {
        QFETCH(bool, yes);
        putMemory(0, QStringLiteral("99000"));
        putEditor({{0, "LDA 5"}});
        editor_->setResults(QStringList{QStringLiteral("015")});
        host_.answers = {yes};

        QCOMPARE(sendmem::memoryToEditor(*editor_, *machine_, host_), yes);
        QCOMPARE(host_.asked.size(), 1);
        QCOMPARE(host_.asked[0].text,
                 QStringLiteral("Hay un Programa en el Editor 1\nSobrescribir con el de La Memoria de Korvalen?"));
        QCOMPARE(host_.asked[0].title, QStringLiteral("Advertencia"));
        QCOMPARE(editor_->source(0), yes ? QStringLiteral(" HLT") : QStringLiteral("LDA 5"));
        QCOMPARE(editor_->result(0), QStringLiteral("015"));
    }

    // Editing the editor updates editorUsage in the machine: rows stays 4097 while usedRows counts
    // non-empty rows. a*100 places 41 HLT rows at decimal addresses 0 to 4000; replacing row 0
    // keeps 41, emptying row 100 gives 40, filling all Rows gives 4096 and clear gives 0.
    void usageReachesTheMachine()
    {
        // Both numbers are read under one Access, opened anew for each check.
        auto used = [this] {
            Machine::Access m(*machine_);
            return QPair<int, int>(m->editorUsage.get().rows, m->editorUsage.get().usedRows);
        };
        QCOMPARE(used(), (QPair<int, int>(4097, 0)));
        for (int a = 0; a < 41; ++a)
            editor_->setSource(a * 100, QStringLiteral("HLT"));
        QCOMPARE(used(), (QPair<int, int>(4097, 41)));
        editor_->setSource(0, QStringLiteral("NOP"));
        editor_->setSource(100, QString());
        QCOMPARE(used(), (QPair<int, int>(4097, 40)));
        editor_->setSources(QStringList(EditorModel::Rows, QStringLiteral("0")));
        QCOMPARE(used(), (QPair<int, int>(4097, 4096)));
        editor_->clear();
        QCOMPARE(used(), (QPair<int, int>(4097, 0)));
    }

    // Each row gives the example number, its expected line count, every used address in ascending
    // order, and some cells and text operands to check; span lists first to last inclusive, so
    // example 2 uses 000 to 005 and 00D to 00E.
    void examples_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<Placed>("cells");
        QTest::addColumn<Placed>("texts");

        auto span = [](int first, int last) {
            QList<int> a;
            for (int i = first; i <= last; ++i)
                a.append(i);
            return a;
        };
        QTest::newRow("1 Hola mundo") << 1 << 16 << span(0, 1) << Placed{{0, "42000"}, {1, "99000"}}
                                      << Placed{{0, "\"Hola mundo\""}};
        QTest::newRow("2 variables") << 2 << 15 << span(0, 5) + span(0xD, 0xE)
                                     << Placed{{1, "10AX,D"}, {3, "20E"}, {0xD, "1101"}, {0xE, "10101"}}
                                     << Placed{{2, "'El numero almacenado en D es:'"}};
        QTest::newRow("3 pedir datos") << 3 << 24 << span(0, 0x11) << Placed{{3, "101C,AX"}, {0xF, "231D"}, {0x10, "41000"}}
                                       << Placed{{2, "'Entre el Primer numero'"}};
        QTest::newRow("4 decisiones") << 4 << 39 << span(0, 0x14) + span(0x19, 0x19)
                                      << Placed{{6, "34A"}, {7, "31C"}, {0x10, "332"}, {0x11, "3114"},
                                                {0x13, "30E"}, {0x14, "99000"}, {0x19, "10"}}
                                      << Placed{{0xE, QStringLiteral("'Escriba  1: para SI ó 2: para NO'")}};
        QTest::newRow("5 punto flotante") << 5 << 28 << span(0, 0x17)
                                          << Placed{{3, "80AX,1"}, {4, "561A"}, {0xA, "811,AX"}, {0x17, "99000"}}
                                          << Placed{{0xD, "'Resta:'"}};
        QTest::newRow("6 raiz cuadrada") << 6 << 60 << span(0, 0x1A) + span(0x30, 0x33)
                                         << Placed{{0xA, "3117"}, {0x16, "308"}, {0x30, "0011111110000000"},
                                                   {0x31, "0000000000000000"}, {0x32, "0100000000000000"},
                                                   {0x33, "0000000000000000"}}
                                         << Placed{{0x18, "'La Raiz es:'"}};
    }

    // Each example is built with the version text, loaded into the editor and sent to a fresh,
    // empty memory with no question asked; the used addresses then match exactly and in order, and
    // the sampled cells and texts match.
    void examples()
    {
        QFETCH(int, number);
        QFETCH(int, lineCount);
        QFETCH(QList<int>, addresses);
        QFETCH(Placed, cells);
        QFETCH(Placed, texts);
        const QStringList lines = examples::lines(number, QStringLiteral("Version 1.4.3.0"));
        QCOMPARE(lines.size(), lineCount);

        QVERIFY(source::sourceToEditor(lines, *editor_, host_));
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QVERIFY(host_.asked.isEmpty());

        QList<int> used;
        for (const auto &c : usedMemory())
            used.append(c.first);
        QCOMPARE(used, addresses);
        for (const auto &c : cells)
            QCOMPARE(memory(c.first).cell, c.second);
        for (const auto &t : texts)
            QCOMPARE(memory(t.first).textOperand, t.second);
    }
};

QTEST_GUILESS_MAIN(TestSendToMemory)
#include "tst_sendtomemory.moc"
