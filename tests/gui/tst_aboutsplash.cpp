// The About box's creation (start count, icon hint, second contact link), its links (and what
// it says when the desktop cannot open one) and its version text.

#include "support/GuiRig.h"
#include "support/StandInOpener.h"

#include "platform/SystemLocale.h"
#include "windows/AcercaDe.h"

#include <QLabel>
#include <QUrl>
#include <QtTest>

using namespace guirig;

namespace {
// The value name under the product key whose text the box shows as the start count.
const QString StartCount = QStringLiteral("-Numero de Ejecuciones-");
// The icon's tooltip in every start-count row except the one stored as "21".
const QString IconHint = QStringLiteral(".......El que Busca Encuentra....");
// The single message expected when the start count is absent, empty, not a number or stored as an
// integer.
const QString BadCount =
    QStringLiteral("Se leyo un dato para \"numero de ejecuciones\" no válido de su registro de windows.");
} // namespace

// Each test builds a fresh TAboutBox; the rig records the message boxes it raises and the links it
// opens, and init clears both records.
class TestAboutSplash : public QObject {
    Q_OBJECT

private:
    // Set up once in initTestCase and shared by every test, so each test relies on init to clear
    // the store and the records.
    GuiRig rig;

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig.setUp()); }

    // Every test starts from an empty store of its own and a language that names no country of
    // interest.
    void init()
    {
        rig.freshStore();
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Spain)"));
        rig.clearRecords();
    }

    void startCount_data()
    {
        QTest::addColumn<int>("kind"); // 0 absent, 1 text, 2 integer
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("complains");

        // Among these rows only 21 changes the tooltip; 20 and 1 both keep the default hint.
        QTest::newRow("20 keeps the design hint") << 1 << "20" << "20" << IconHint << false;
        QTest::newRow("21 starts") << 1 << "21" << "21" << "Wipi juu!" << false;
        QTest::newRow("first start") << 1 << "1" << "1" << IconHint << false;
        QTest::newRow("not a number") << 1 << "abc" << "abc" << IconHint << true;
        QTest::newRow("empty text") << 1 << "" << "" << IconHint << true;
        QTest::newRow("absent") << 0 << "" << "" << IconHint << true;
        // Reading a value of another type must not end the creation half way.
        QTest::newRow("stored as an integer") << 2 << "30" << "" << IconHint << true;
    }

    void startCount()
    {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, hint);
        QFETCH(bool, complains);

        // Kind 0 writes nothing, so the value stays absent from the empty store init left.
        if (kind == 1)
            writeText(ProductKey, StartCount, stored);
        else if (kind == 2)
            writeInteger(ProductKey, StartCount, stored.toInt());

        TAboutBox box;
        // The stored text is shown as it is, even when it is not a number; a value stored as an
        // integer shows as empty.
        QCOMPARE(box.NumEjec->text(), shown);
        QCOMPARE(box.ProgramIcon->toolTip(), hint);
        // A complaint is exactly one message box, and its text is the only one recorded.
        QCOMPARE(rig.boxTexts(), complains ? QStringList{BadCount} : QStringList{});
        // The rest of the creation still ran.
        QCOMPARE(box.Autor->text(), QStringLiteral("Equipo de desarrollo de Korvalen"));
    }

    // The second contact shows when the language name mentions Colombia or sCountry reads exactly
    // "Colombia"; "colombia" in lower case does not count.
    void alternateContact_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("storeCountry");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("shown");

        QTest::newRow("language names Colombia") << "Spanish (Colombia)" << true << "España" << true;
        QTest::newRow("sCountry Colombia") << "Spanish (Spain)" << true << "Colombia" << true;
        QTest::newRow("both") << "Spanish (Colombia)" << true << "Colombia" << true;
        QTest::newRow("sCountry compared exactly") << "Spanish (Spain)" << true << "colombia" << false;
        QTest::newRow("other country") << "English (United States)" << true << "Perú" << false;
        QTest::newRow("sCountry absent") << "Spanish (Spain)" << false << "" << false;
    }

    void alternateContact()
    {
        QFETCH(QString, language);
        QFETCH(bool, storeCountry);
        QFETCH(QString, country);
        QFETCH(bool, shown);

        SystemLocale::setLanguageNameForTesting(language);
        // With sCountry unwritten, the box may fall back to the machine's own country; on a
        // machine in Colombia the expected hidden link would not hold, so that row is skipped.
        if (storeCountry)
            writeText(InternationalKey, QStringLiteral("sCountry"), country);
        else if (SystemLocale::countryName() == QStringLiteral("Colombia"))
            QSKIP("the machine's own country is Colombia");

        TAboutBox box;
        // The box is never shown here, so isHidden is the flag that reflects the decision, not
        // isVisible.
        QCOMPARE(!box.emailAlterno->isHidden(), shown);
    }

    void links_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("url");

        // The encoded form writes the subject's spaces as %20; the test compares these bytes
        // exactly.
        QTest::newRow("EmailAutor") << "EmailAutor"
                                    << QByteArray("mailto:korvalen@example.org?subject=Sobre%20el%20Simulador%20KORVALEN%201.4");
        QTest::newRow("emailAlterno") << "emailAlterno"
                                      << QByteArray("mailto:soporte@example.org?subject=Sobre%20el%20Simulador%20KORVALEN%201.4");
        QTest::newRow("PaginaInternet") << "PaginaInternet" << QByteArray("https://www.example.org/korvalen");
        QTest::newRow("PaginaInternet2") << "PaginaInternet2" << QByteArray("https://korvalen.example.org");
    }

    void links()
    {
        QFETCH(QString, control);
        QFETCH(QByteArray, url);

        // A Colombian language name makes emailAlterno visible, so all four links can be clicked.
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Colombia)"));
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *link = box.findChild<QLabel *>(control);
        QVERIFY(link);
        QVERIFY(link->isVisible());

        // A right click must open nothing; only the left button follows a link.
        QTest::mouseClick(link, Qt::RightButton);
        QVERIFY(rig.opened.isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(rig.opened.size(), 1);
        QCOMPARE(rig.opened.first().toEncoded(), url);
        // For mail links the decoded subject is checked as well, so "%20" must decode back to
        // spaces.
        if (url.startsWith("mailto:"))
            QCOMPARE(QUrlQuery(rig.opened.first()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                     QStringLiteral("Sobre el Simulador KORVALEN 1.4"));
    }

    // A link the desktop's opener cannot open (it fails, or there is none) is named in a message,
    // in Spanish as the whole box speaks; one it opens says nothing. Either way the link works
    // again afterwards.
    void linkTheOpenerCannotOpen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("end"); // how the opener ends; empty: there is none
        QTest::addColumn<QString>("message"); // empty: none

        QTest::newRow("mail, opener fails")
            << "EmailAutor" << QByteArray("exit 4")
            << "No se pudo abrir el enlace\nmailto:korvalen@example.org?subject=Sobre el Simulador KORVALEN 1.4";
        QTest::newRow("web page, opener fails")
            << "PaginaInternet" << QByteArray("exit 2") << "No se pudo abrir el enlace\nhttps://www.example.org/korvalen";
        QTest::newRow("web page, no opener")
            << "PaginaInternet2" << QByteArray() << "No se pudo abrir el enlace\nhttps://korvalen.example.org";
        QTest::newRow("second mail, opener opens") << "emailAlterno" << QByteArray("exit 0") << QString();
    }

    void linkTheOpenerCannotOpen()
    {
        QFETCH(QString, control);
        QFETCH(QByteArray, end);
        QFETCH(QString, message);

        // A valid start count keeps the creation from raising its own message, which would
        // otherwise be counted among the boxes.
        writeText(ProductKey, StartCount, QStringLiteral("3"));
        SystemLocale::setLanguageNameForTesting(QStringLiteral("Spanish (Colombia)"));
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *link = box.findChild<QLabel *>(control);
        QVERIFY(link);
        rig.answerShellOpens(false);
        StandInOpener opener(end);
        QVERIFY(opener.isValid());

        // The second round shows the link still works after a failure: on that round one message
        // is already recorded before the click.
        for (int round = 1; round <= 2; ++round) {
            const int told = message.isEmpty() ? 0 : round - 1;
            QTest::mouseClick(link, Qt::LeftButton);
            if (!end.isEmpty()) {
                // While the opener is held, no new message may appear yet; the failure is reported
                // only once the opener has ended.
                QVERIFY(!opener.argumentWhenStarted().isEmpty());
                QCOMPARE(int(rig.boxes.size()), told);
                QVERIFY(opener.letGoAndWaitForItsEnd());
            }
            if (message.isEmpty()) {
                // Posted events are delivered first, so a late message would be recorded before
                // the check that there is none.
                QCoreApplication::sendPostedEvents();
                QVERIFY(rig.boxes.isEmpty());
                continue;
            }
            // The message arrives after the opener ends, so the count is polled until it reaches
            // the round's number.
            QTRY_COMPARE(int(rig.boxes.size()), round);
            QCOMPARE(rig.boxes.last().text, message);
            QCOMPARE(rig.boxes.last().title, QStringLiteral("Acerca de este Programa"));
            QCOMPARE(rig.boxes.last().icon, QMessageBox::Warning);
        }
    }

    // Readers take the version number from the caption without its first 8 characters.
    void versionText()
    {
        // A valid start count keeps the creation free of the complaint box.
        writeText(ProductKey, StartCount, QStringLiteral("3"));
        TAboutBox box;
        QCOMPARE(box.Version->text(), QStringLiteral("Version 1.4.3.0"));
        QCOMPARE(box.Version->text().mid(8), QStringLiteral("1.4.3.0"));
        // Readers look the label up by its object name, so that name must find this same control.
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("Version")), box.Version);
    }
};

// Builds the test runner's main, which runs every private slot in turn.
QTEST_MAIN(TestAboutSplash)
#include "tst_aboutsplash.moc"
