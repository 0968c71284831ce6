// The help manual as built: every instruction is explained in both languages, every link inside
// the manual leads to a page that exists, the controls are clicked as the windows want, a menu it
// names is quoted as the menu reads, and the English manual names the main window's controls as
// the English main window shows them. (Its
// examples are run by tests/e2e/tst_helpexamples.)

#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "machine/InstructionSet.h"

#include "support/HelpPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString EnglishFile = QStringLiteral(KORVALEN_LANGUAGE_DIR "/krvl_eng.lng");
using namespace helppages;

// A caption as the manual quotes it: without its access-key mark, the dots of a command that
// opens a window and the blanks of a line break.
QString plainCaption(QString text)
{
    text.remove(u'&');
    text = text.simplified();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.trimmed();
}

// The captions the page quotes: every text in double quotes and every bold text, outside the
// tags and the program examples, each with its line.
QList<std::pair<QString, int>> quotedCaptions(const QString &html)
{
    static const QRegularExpression example(QStringLiteral("<pre[^>]*>.*?</pre>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\"|«([^»]*)»"));
    // Blanked rather than removed, so that the lines still count.
    const auto blanked = [](QString text, const QRegularExpression &what) {
        for (const QRegularExpressionMatch &m : what.globalMatch(text))
            for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
                if (text[i] != u'\n')
                    text[i] = u' ';
        return text;
    };
    const QString prose = blanked(html, example);
    const QString text = blanked(prose, tag);
    QList<std::pair<QString, int>> found;
    const auto lineOf = [](const QString &within, qsizetype at) { return int(within.left(at).count(u'\n')) + 1; };
    for (const QRegularExpressionMatch &m : bold.globalMatch(prose))
        found.append({m.captured(1), lineOf(prose, m.capturedStart())});
    for (const QRegularExpressionMatch &m : quoted.globalMatch(text))
        found.append({m.hasCaptured(1) ? m.captured(1) : m.captured(2), lineOf(text, m.capturedStart())});
    return found;
}

// The caption a menu shows for `key` in the manual's language: the built-in Spanish one, or the
// English language file's.
QString menuCaption(const QString &language, const QString &section, const QString &key)
{
    for (const lang::Key *entry : lang::table())
        if (QLatin1String(entry->section) == section && QLatin1String(entry->key) == key) {
            const QString spanish = QString::fromUtf8(entry->builtIn);
            if (language == QLatin1String("es"))
                return spanish;
            return LanguageTexts::load(EnglishFile)->read(section, key, spanish);
        }
    return {};
}

// The text of every paragraph, list item and table cell of a page, tags removed, blanks
// simplified.
QStringList blocks(const QString &html)
{
    static const QRegularExpression block(QStringLiteral("<(p|li|td|dd)\\b[^>]*>(.*?)</\\1>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList texts;
    for (const QRegularExpressionMatch &m : block.globalMatch(html))
        texts << unescaped(m.captured(2).remove(tag)).simplified();
    return texts;
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT
private slots:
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
        const QString html = page(Folder + u'/' + language + QStringLiteral("/instructions.html"));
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
        const QString contents = page(Folder + u'/' + language + QStringLiteral("/index.html"));
        for (const QString &path : pages(language)) {
            const QString name = QFileInfo(path).fileName();
            if (name != QStringLiteral("index.html"))
                QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(name)), qPrintable(name));
        }
    }

    void controlsAreUsedAsTheWindowsWant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control"); // as the page names it
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("es flags") << "es" << "start.html" << "banderas" << true;
        QTest::newRow("en flags") << "en" << "start.html" << "flags" << true;
        QTest::newRow("es memory grid") << "es" << "options.html" << "tabla de memoria" << true;
        QTest::newRow("en memory grid") << "en" << "options.html" << "memory table" << true;
        QTest::newRow("es switches") << "es" << "devices.html" << "interruptores" << false;
        QTest::newRow("en switches") << "en" << "devices.html" << "switches" << false;
    }

    // Where the manual tells how a control is clicked it says what the window needs: a flag
    // changes, and the memory grid opens the cell modifier, on a double click; a switch turns on
    // a single click.
    void controlsAreUsedAsTheWindowsWant()
    {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(bool, doubleClick);
        const bool english = language == QLatin1String("en");
        const QRegularExpression click(english ? QStringLiteral("\\bclick") : QStringLiteral("\\bclic\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression twice(english ? QStringLiteral("\\bdouble[ -]click")
                                               : QStringLiteral("\\bdoble clic\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        int told = 0;
        for (const QString &text : blocks(helppages::page(Folder + u'/' + language + u'/' + page))) {
            if (!text.contains(control, Qt::CaseInsensitive) || !text.contains(click))
                continue;
            ++told;
            QVERIFY2(text.contains(twice) == doubleClick, qPrintable(text));
        }
        QVERIFY2(told > 0, qPrintable(control));
    }

    void menusAreQuotedAsTheyRead_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("key"); // of section "menus"
        struct Quoted {
            const char *language;
            const char *page;
            QStringList keys;
        };
        const QList<Quoted> quoted = {
            {"es", "start.html", {"5", "7", "10", "11", "51"}},
            {"en", "start.html", {"7", "10", "11"}},
            {"es", "devices.html", {"7", "709"}},
            {"en", "devices.html", {"7", "709"}},
            {"es", "editor.html", {"33"}},
            {"en", "editor.html", {"3", "33"}},
            {"es", "files.html", {"1", "10", "11", "12", "13"}},
            {"en", "files.html", {"1", "10", "11", "12", "13"}},
            {"es", "options.html", {"5", "21", "30", "31", "32", "50", "51"}},
            {"en", "options.html", {"5", "21", "30", "31", "32", "50", "51"}},
        };
        for (const Quoted &row : quoted)
            for (const QString &key : row.keys)
                QTest::addRow("%s %s %s", row.language, row.page, qPrintable(key))
                    << QString::fromLatin1(row.language) << QString::fromLatin1(row.page) << key;
    }

    // A menu or menu item the manual names is quoted whole, as the menu reads in the manual's
    // language, so that the student finds it by the very words.
    void menusAreQuotedAsTheyRead()
    {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QFETCH(QString, key);
        const QString caption = plainCaption(menuCaption(language, QStringLiteral("menus"), key));
        QVERIFY2(!caption.isEmpty(), qPrintable(key));
        const QString html = helppages::page(Folder + u'/' + language + u'/' + page);
        QVERIFY(!html.isEmpty());
        QStringList quotes;
        for (const auto &[quote, line] : quotedCaptions(html))
            quotes << plainCaption(quote);
        QVERIFY2(quotes.contains(caption), qPrintable(QStringLiteral("\"%1\" is not quoted; the page quotes: %2")
                                                        .arg(caption, quotes.join(QStringLiteral(" | ")))));
    }

    void englishNamesTheMainWindowInEnglish_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : pages(QStringLiteral("en")))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    // The English manual is the one opened while the main window speaks English, so a caption of
    // the main window is quoted as the English language file gives it; the other windows stay in
    // Spanish, and their captions with them.
    void englishNamesTheMainWindowInEnglish()
    {
        QFETCH(QString, path);
        const std::unique_ptr<LanguageTexts> english = LanguageTexts::load(EnglishFile);
        QVERIFY2(!english->read(QStringLiteral("vtna_ppal"), QStringLiteral("b4"), QString()).isEmpty(),
                 qPrintable(EnglishFile));
        // The main window's captions that read otherwise in English: each Spanish one with the
        // English one in its place.
        using namespace lang::keys;
        // The run button's and the run item's captions, which the window sets itself.
        const QList<const lang::Key *> runCaptions = {&menus::k20,     &menus::k20b,     &menus::k20c,
                                                      &vtna_ppal::b2, &vtna_ppal::b2b, &vtna_ppal::b2c};
        QHash<QString, QString> spanishCaptions;
        for (const lang::Key *key : lang::table()) {
            const QByteArray property = key->property;
            if (property != "text" && property != "title" && !runCaptions.contains(key))
                continue;
            const QString spanish = QString::fromUtf8(key->builtIn);
            QString shown = english->read(QLatin1String(key->section), QLatin1String(key->key), spanish);
            if (plainCaption(spanish) != plainCaption(shown))
                spanishCaptions.insert(plainCaption(spanish), shown.remove(u'&'));
        }
        QVERIFY(spanishCaptions.contains(QStringLiteral("Borrar")));
        QVERIFY(spanishCaptions.contains(QStringLiteral("Ejecutar")));

        QList<std::pair<QString, int>> quotes = quotedCaptions(page(path));
        std::stable_sort(quotes.begin(), quotes.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
        QStringList wrong;
        for (const auto &[quote, line] : std::as_const(quotes)) {
            const auto shown = spanishCaptions.constFind(plainCaption(quote));
            if (shown != spanishCaptions.cend())
                wrong << QStringLiteral("line %1: \"%2\" where the main window reads \"%3\"")
                             .arg(line)
                             .arg(quote.simplified(), *shown);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
