// The help manual's program examples, as built: each assembles without a line in error, and each
// one that writes on the screen says what it writes, which is what the runner's monitor shows
// when the example runs (with the keyboard values the page names).
//
// The manual marks an example <pre class="program"> and what it shows <pre class="output">
// right after it, with data-input="..." holding the values typed, one per keyboard request.

#include "RunnerProcess.h"

#include "editor/Assembler.h"
#include "editor/SourceText.h"

#include "support/HelpPages.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

using namespace helppages;

// LDT, EAP, MSG and OUT to port 1 write on the screen: a page that shows one must say what the
// student will read there. Told by the assembled cell, so a comment naming them does not count.
bool writesOnScreen(const QString &cell)
{
    return cell.startsWith(QLatin1String("40")) || cell.startsWith(QLatin1String("41"))
        || cell.startsWith(QLatin1String("42")) || cell.startsWith(QLatin1String("811,"));
}

} // namespace

class TestHelpExamples : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(settings_.isValid());
        RunnerProcess::useOwnSettings(settings_);
        QVERIFY(QFile::exists(RunnerProcess::program()));
        for (const QString &language : Languages)
            QVERIFY2(!pages(language).isEmpty(), qPrintable(Folder));
    }

    void everyExampleIsMarked_data();
    void everyExampleIsMarked();
    void examplesShowWhatTheyWrite_data();
    void examplesShowWhatTheyWrite();
};

void TestHelpExamples::everyExampleIsMarked_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &language : Languages)
        for (const QString &path : pages(language))
            QTest::newRow(qPrintable(language + u'/' + QFileInfo(path).fileName())) << path;
}

// A block the marks miss would be checked by nothing.
void TestHelpExamples::everyExampleIsMarked()
{
    QFETCH(QString, path);
    static const QRegularExpression pre(QStringLiteral("<pre\\b[^>]*>"));
    static const QRegularExpression marked(QStringLiteral("^<pre class=\"(program|output)\"( data-input=\"[^\"]*\")?>$"));
    for (const QRegularExpressionMatch &m : pre.globalMatch(page(path)))
        QVERIFY2(marked.match(m.captured()).hasMatch(), qPrintable(m.captured()));
}

void TestHelpExamples::examplesShowWhatTheyWrite_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("told");        // the page says what it shows
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("shown");
    static const QRegularExpression block(
        QStringLiteral("<pre class=\"(program|output)\"(?: data-input=\"([^\"]*)\")?>(.*?)</pre>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const QString &language : Languages) {
        for (const QString &path : pages(language)) {
            const QString name = language + u'/' + QFileInfo(path).fileName();
            struct Example {
                QString source;
                bool told = false;
                QStringList inputs, shown;
            };
            QList<Example> examples;
            for (const QRegularExpressionMatch &m : block.globalMatch(page(path))) {
                const QString text = unescaped(m.captured(3));
                if (m.captured(1) == QLatin1String("program")) {
                    examples.append(Example());
                    examples.last().source = text;
                    continue;
                }
                // What no example before it shows stands as an example without a line, and fails.
                if (examples.isEmpty() || examples.last().told)
                    examples.append(Example());
                examples.last().told = true;
                examples.last().inputs = m.captured(2).split(u' ', Qt::SkipEmptyParts);
                examples.last().shown = text.split(u'\n');
            }
            for (int i = 0; i < examples.size(); ++i) {
                const Example &e = examples[i];
                QTest::newRow(qPrintable(QStringLiteral("%1 #%2").arg(name).arg(i + 1)))
                    << e.source << e.told << e.inputs << e.shown;
            }
        }
    }
}

// Each example goes the way a program in the editor goes: source text to one line per address,
// every line through the assembler; then, where the page says what the screen shows, through the
// runner from a source file, to HLT.
void TestHelpExamples::examplesShowWhatTheyWrite()
{
    QFETCH(QString, source);
    QFETCH(bool, told);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, shown);
    const QStringList rows = source::rowsFromSource(source.split(u'\n'));
    int lines = 0;
    bool writes = false;
    for (const QString &row : rows) {
        if (row.isEmpty())
            continue;
        ++lines;
        QString text;
        const QString cell = assembler::CheckInst1(row, text);
        QVERIFY2(!cell.contains(QStringLiteral("Error")), qPrintable(row + QStringLiteral(" gives ") + cell));
        writes = writes || writesOnScreen(cell);
    }
    QVERIFY2(lines > 0, "an output without an example before it");
    QVERIFY2(told || !writes, "the example writes on the screen, and the page does not say what");
    if (!told)
        return;

    QTemporaryDir dir;
    const QString file = RunnerProcess::writeSource(dir, QStringLiteral("example.asm"), source.split(u'\n'));
    QVERIFY(!file.isEmpty());
    QStringList args;
    for (const QString &input : inputs)
        args << QStringLiteral("--input") << input;
    args << QStringLiteral("--") << file;
    const RunnerResult r = RunnerProcess::run(args);
    QVERIFY(r.finished);
    QVERIFY2(r.exitCode == 0, qPrintable(QStringLiteral("status %1: %2").arg(r.exitCode).arg(r.err.join(u'\n'))));
    // The monitor starts with the program's own header line, which no example writes.
    QStringList monitor = r.monitor();
    QVERIFY(!monitor.isEmpty() && monitor.first().startsWith(QLatin1String("Korvalen ")));
    monitor.removeFirst();
    QCOMPARE(monitor, shown);
}

QTEST_GUILESS_MAIN(TestHelpExamples)
#include "tst_helpexamples.moc"
