// Printing the source text to PDF on the offscreen platform: the print dialog answered by a hook,
// the print options in every combination, copies, and a printer that cannot be used.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "editor/EditorOptions.h"
#include "editor/gui/EditorInterno.h"
#include "mainwin/Main.h"
#include "windows/AcercaDe.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

namespace {

// A file that cannot be opened yields an empty array, so a print that wrote nothing reads back as
// zero pages and zero text runs.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pageCount(const QByteArray &pdf)
{
    // The `[^s]` keeps the page-tree node `/Pages` out of the count, so only `/Page` objects
    // count; the next character is a delimiter or space.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The drawing commands of every page, unpacked.
QByteArray contents(const QByteArray &pdf)
{
    QByteArray all;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        // Each match of "stream" inside "endstream" is preceded by 'd' and is stepped over rather
        // than read as a new stream.
        if (at > 0 && pdf[at - 1] == 'd') { // "endstream"
            at += 6;
            continue;
        }
        // The stream keyword is followed by CRLF or a lone LF before the data begins, and that end
        // of line is not part of the data.
        qsizetype start = at + 6;
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf[start] == '\n')
            ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const QByteArray packed = pdf.mid(start, end - start);
        // The stream's dictionary is taken as the nearest "<<" before the keyword; streams without
        // FlateDecode are kept as they stand.
        const qsizetype dictionary = pdf.lastIndexOf("<<", at);
        if (!pdf.mid(dictionary, at - dictionary).contains("/FlateDecode")) {
            all += packed;
            // Adding 9, the length of "endstream", moves the search past the end of this stream.
            at = end + 9;
            continue;
        }
        // `qUncompress` expects a 4-byte big-endian length before the zlib data. 64 << 20 is
        // 67108864 (64 MiB), written as the bytes 0x04 0x00 0x00 0x00, which gives an upper bound
        // on the unpacked size.
        QByteArray sized(4, '\0');
        const quint32 big = 64u << 20;
        sized[0] = char(big >> 24);
        sized[1] = char(big >> 16);
        sized[2] = char(big >> 8);
        sized[3] = char(big);
        all += qUncompress(sized + packed);
        at = end + 9;
    }
    return all;
}

// What a printed PDF shows: its pages, its runs of text, whether any text stands left of the
// left margin, the fonts used and every fill colour.
struct Printed {
    explicit Printed(const QByteArray &pdf)
    {
        pages = pageCount(pdf);
        const QByteArray drawing = contents(pdf);
        // Each text object is "BT" followed by a font name `/F<n>`. The first number on the line
        // after it is read as the run's horizontal position, and a negative value counts as text
        // left of the margin.
        static const QRegularExpression run(QStringLiteral("BT\\s+/(F\\d+)[^\\n]*\\n(-?[\\d.]+) "));
        for (auto m = run.globalMatch(QString::fromLatin1(drawing)); m.hasNext();) {
            const auto found = m.next();
            ++textRuns;
            fontNames.insert(found.captured(1));
            leftOfMargin = leftOfMargin || found.captured(2).toDouble() < 0;
        }
        fonts = int(fontNames.size());
        // Each `r g b scn` triple is one fill colour; the set collects the distinct ones.
        static const QRegularExpression fill(QStringLiteral("([\\d.]+ [\\d.]+ [\\d.]+) scn"));
        for (auto m = fill.globalMatch(QString::fromLatin1(drawing)); m.hasNext();)
            colours.insert(m.next().captured(1).toLatin1());
    }

    int pages = 0;
    int textRuns = 0;
    bool leftOfMargin = false;
    int fonts = 0;
    QSet<QString> fontNames;
    QSet<QByteArray> colours;
};

} // namespace

class TestEditorPrint : public QObject {
    Q_OBJECT

private:
    GuiRig rig;
    // The hook below reads `copies_`, `cancel_` and `output_` at the moment it runs, and
    // `dialogs_` counts how many times it has run.
    int copies_ = 1;
    bool cancel_ = false;
    QString output_;
    int dialogs_ = 0;

    // The `AboutBox` and `Editor` globals are set anew each test. The editor is bound to the
    // machine, simulation and `MostrarInst` of the rig's freshly started main window.
    TEditor *start()
    {
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox(w);
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        return Editor;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        // The hook stands in for the print dialog: it sends output to a PDF at `output_` with
        // `copies_` copies. Returning false acts as the user cancelling.
        setPrintDialogHook([this](QPrinter &printer) {
            ++dialogs_;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output_);
            printer.setCopyCount(copies_);
            return !cancel_;
        });
    }

    void init()
    {
        rig.freshStore();
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 1);
        rig.clearRecords();
        copies_ = 1;
        cancel_ = false;
        dialogs_ = 0;
        output_ = rig.path(QStringLiteral("programa.pdf"));
        // Removing the file up front lets the existence checks in the cancel and failure tests see
        // only what the current test wrote.
        QFile::remove(output_);
    }

    void cleanup() { rig.closeAll(); }
    // The hook captures `this`, so it is cleared before the test object goes away.
    void cleanupTestCase() { setPrintDialogHook({}); }

    // Prints the text with these options and reads the PDF back.
    Printed print(TEditor *e, const EditorOptions::Values &options)
    {
        // Without this removal, a print that fails would read back the previous PDF.
        QFile::remove(output_);
        e->options().edit([&](EditorOptions::Values &v) { v = options; });
        e->BtImprimirClick();
        return Printed(readAll(output_));
    }

    void optionCombinations_data()
    {
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<bool>("inMargin");
        // The bits 1, 2, 4 and 8 give highlight, wrap, numbers and in-margin. For example, bits =
        // 5 means highlighted, no wrapping, line numbers placed in the text's width.
        for (int bits = 0; bits < 16; ++bits) {
            const bool highlight = bits & 1, wrap = bits & 2, numbers = bits & 4, inMargin = bits & 8;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 %4")
                                         .arg(highlight ? "resaltado" : "sin resaltar", wrap ? "ajuste" : "sin ajuste",
                                              numbers ? "con numeros" : "sin numeros",
                                              inMargin ? "en la margen" : "en el texto")))
                << highlight << wrap << numbers << inMargin;
        }
    }

    // Long lines fill several pages only when wrapped; line numbers add one number per line, in
    // the left margin or in the text's width; the highlighting prints only font faces.
    void optionCombinations()
    {
        QFETCH(bool, highlight);
        QFETCH(bool, wrap);
        QFETCH(bool, numbers);
        QFETCH(bool, inMargin);
        TEditor *e = start();
        const int lineCount = 60;
        QStringList lines;
        for (int i = 0; i < lineCount; ++i)
            lines << QStringLiteral("   LDA 1F ;") + QStringLiteral("comentario ").repeated(30).trimmed();
        e->setTextLines(lines);

        EditorOptions::Values options;
        options.printHighlight = highlight;
        options.printWrap = wrap;
        // This first print, without line numbers, is the baseline. The second changes only the
        // number options, so differences in runs and pages come from those.
        const Printed plain = print(e, options);
        options.printLineNumbers = numbers;
        options.printLineNumbersInMargin = inMargin;
        const Printed printed = print(e, options);
        QCOMPARE(dialogs_, 2);
        QVERIFY(rig.boxes.isEmpty());

        QVERIFY(printed.pages >= 1);
        if (wrap)
            QVERIFY2(printed.pages >= 3, qPrintable(QString::number(printed.pages)));
        else
            QCOMPARE(printed.pages, 1);
        // Sixty extra runs means one number per source line, not one per wrapped row.
        QCOMPARE(printed.textRuns - plain.textRuns, numbers ? lineCount : 0);
        QCOMPARE(printed.leftOfMargin, numbers && inMargin);
        QVERIFY(!plain.leftOfMargin);
        // Numbers in the text's width narrow it, so wrapped text may take more pages; the page
        // counts are compared only in the other cases.
        if (!numbers || inMargin)
            QCOMPARE(printed.pages, plain.pages);
        // More than one font appears only with highlighting, and the colour check below shows it
        // adds no colour beyond black and white.
        QCOMPARE(printed.fonts > 1, highlight);
        QCOMPARE(printed.colours, (QSet<QByteArray>{"0 0 0", "1 1 1"}));
    }

    void copies()
    {
        TEditor *e = start();
        // Two short lines fit on one page, so three copies give exactly three pages.
        e->setTextLines({"#Korvalen 1.4.3.0", "   HLT"});
        copies_ = 3;
        const Printed printed = print(e, EditorOptions::Values());
        QCOMPARE(printed.pages, 3);
    }

    void cancelPrintsNothing()
    {
        TEditor *e = start();
        cancel_ = true;
        e->BtImprimirClick();
        QCOMPARE(dialogs_, 1);
        QVERIFY(!QFile::exists(output_));
        QVERIFY(rig.boxes.isEmpty());
    }

    void failedPrintSaysSo()
    {
        TEditor *e = start();
        const QStringList lines{"#Korvalen 1.4.3.0", "   HLT"};
        e->setTextLines(lines);
        // The folder does not exist, so the PDF cannot be written and the print fails.
        output_ = rig.path(QStringLiteral("no-existe/programa.pdf"));
        e->BtImprimirClick();
        QCOMPARE(rig.boxTexts(), QStringList{"No se pudo imprimir el programa."});
        QCOMPARE(rig.boxes[0].icon, QMessageBox::Critical);
        // A failed print leaves the editor's text as it was.
        QCOMPARE(e->textLines(), lines);
        QVERIFY(!QFile::exists(output_));
    }
};

QTEST_MAIN(TestEditorPrint)
#include "tst_editorprint.moc"
