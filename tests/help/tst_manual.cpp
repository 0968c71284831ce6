// The help manual as built: every example assembles, every instruction is explained in both
// languages, and every link inside the manual leads to a page that exists.

#include "editor/Assembler.h"
#include "editor/SourceText.h"
#include "machine/InstructionSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString HelpFolder = QStringLiteral(KORVALEN_HELP_DIR);
const QStringList Languages = {QStringLiteral("es"), QStringLiteral("en")};

QString page(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList pages(const QString &language)
{
    QStringList paths;
    const QDir folder(HelpFolder + u'/' + language);
    for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files))
        paths << folder.filePath(name);
    return paths;
}

QString unescaped(QString html)
{
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT
private slots:
    void everyExampleAssembles_data()
    {
        QTest::addColumn<QString>("source");
        const QRegularExpression block(QStringLiteral("<pre class=\"asm\">(.*?)</pre>"),
                                       QRegularExpression::DotMatchesEverythingOption);
        for (const QString &language : Languages) {
            for (const QString &path : pages(language)) {
                int n = 0;
                for (const QRegularExpressionMatch &m : block.globalMatch(page(path))) {
                    const QString tag = QStringLiteral("%1/%2 #%3").arg(language, QFileInfo(path).fileName()).arg(++n);
                    QTest::newRow(qPrintable(tag)) << unescaped(m.captured(1));
                }
            }
        }
    }

    // Each block goes the way a program in the editor goes: source text to one line per
    // address, then every line through the assembler.
    void everyExampleAssembles()
    {
        QFETCH(QString, source);
        const QStringList rows = source::rowsFromSource(source.split(u'\n'));
        int lines = 0;
        for (int address = 0; address < rows.size(); ++address) {
            if (rows[address].isEmpty())
                continue;
            ++lines;
            QString text;
            const QString cell = assembler::CheckInst1(rows[address], text);
            QVERIFY2(!cell.contains(QStringLiteral("Error")), qPrintable(rows[address] + QStringLiteral(" gives ") + cell));
        }
        QVERIFY(lines > 0);
    }

    void everyInstructionIsExplained_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Languages)
            QTest::newRow(qPrintable(language)) << language;
    }

    // The generated table links each mnemonic to its section; the sections are written by hand.
    void everyInstructionIsExplained()
    {
        QFETCH(QString, language);
        const QString html = page(HelpFolder + u'/' + language + QStringLiteral("/instructions.html"));
        QVERIFY(!html.isEmpty());
        for (int i = 0; i < isa::InstructionCount; ++i) {
            const isa::Instruction &instruction = *isa::instructionAt(i);
            const QString row = QStringLiteral("<tr><td>%1</td><td><a href=\"#i-%2\">%2</a></td>")
                                    .arg(instruction.codeText, instruction.mnemonic);
            QVERIFY2(html.contains(row), qPrintable(instruction.mnemonic + QStringLiteral(" has no table row")));
            QVERIFY2(html.count(QStringLiteral("id=\"i-%1\"").arg(instruction.mnemonic)) == 1,
                     qPrintable(instruction.mnemonic + QStringLiteral(" has no section of its own")));
        }
        QVERIFY(!html.contains(QStringLiteral("<!-- instruction table -->")));
    }

    void everyLinkLeadsSomewhere_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &language : Languages)
            for (const QString &path : pages(language))
                QTest::newRow(qPrintable(language + u'/' + QFileInfo(path).fileName())) << path;
    }

    void everyLinkLeadsSomewhere()
    {
        QFETCH(QString, path);
        const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        const QDir here = QFileInfo(path).absoluteDir();
        const QString html = page(path);
        for (const QRegularExpressionMatch &m : link.globalMatch(html)) {
            const QString target = m.captured(1);
            const qsizetype hash = target.indexOf(u'#');
            const QString file = hash < 0 ? target : target.left(hash);
            const QString anchor = hash < 0 ? QString() : target.mid(hash + 1);
            const QString targetPath = file.isEmpty() ? path : here.filePath(file);
            QVERIFY2(QFileInfo(targetPath).isFile(), qPrintable(target));
            if (!anchor.isEmpty())
                QVERIFY2(page(targetPath).contains(QStringLiteral("id=\"%1\"").arg(anchor)), qPrintable(target));
        }
    }

    // The contents page lists every chapter, so none is left out of reach.
    void contentsReachEveryPage_data() { everyInstructionIsExplained_data(); }

    void contentsReachEveryPage()
    {
        QFETCH(QString, language);
        const QString contents = page(HelpFolder + u'/' + language + QStringLiteral("/index.html"));
        for (const QString &path : pages(language)) {
            const QString name = QFileInfo(path).fileName();
            if (name != QStringLiteral("index.html"))
                QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(name)), qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
