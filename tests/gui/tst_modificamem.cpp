// The memory-cell modifier on the offscreen platform: loading the addressed cell, writing both
// columns with the modified marker, its refusals and its key filters.

#include "machine/Machine.h"
#include "windows/ModificadorMem.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Each test builds its own machine and window through open(). The window is built over *machine_,
// so cleanup() drops the window before the machine.
class TestModificaMem : public QObject {
    Q_OBJECT

    std::unique_ptr<Machine> machine_;
    std::unique_ptr<TModificaMem> window_;

    // Seeds three things before the window exists. Cell 01F gets a binary word, cell 000 gets the
    // text shown for an empty address, and status 1 gets the unmodified marker "-". The inner
    // block ends the Machine::Access before the window is built over the machine and shown.
    TModificaMem &open()
    {
        machine_ = std::make_unique<Machine>();
        {
            Machine::Access m(*machine_);
            m->setCell(0x01F, QStringLiteral("0000000000000101"));
            m->setCell(0x000, QStringLiteral("01F80"));
            // Status 1 starts as "-" so that a successful write can be seen turning it into "*".
            m->setStatus(1, QStringLiteral("-"));
        }
        window_ = std::make_unique<TModificaMem>(*machine_);
        window_->show();
        (void)QTest::qWaitForWindowExposed(window_.get());
        return *window_;
    }

    // With display set, returns the row's display column, e.g. " LDA   ABC" for "01ABC". Otherwise
    // returns the raw cell text.
    QString cell(int address, bool display = false)
    {
        Machine::Access m(*machine_);
        return display ? m->row(address).display : m->cell(address);
    }

private slots:
    // The window goes first because it was built over the machine and must not outlive it.
    void cleanup()
    {
        window_.reset();
        machine_.reset();
    }

    void opensOnTheAddressWithTheButtonDisabled()
    {
        TModificaMem &w = open();
        QCOMPARE(QApplication::focusWidget(), w.DirMem);
        QVERIFY(!w.BotonModificar->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Modificar una Posición de Memoria"));
        // The window offers no close button; OK and Escape are the ways out.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void typedAddressLoadsTheCellAndTheButtonWritesIt()
    {
        TModificaMem &w = open();
        // The cell is loaded as the address is typed, without Enter. Lowercase input is shown in
        // uppercase.
        QTest::keyClicks(w.DirMem, QStringLiteral("1f"));
        QCOMPARE(w.DirMem->text(), QStringLiteral("1F"));
        QCOMPARE(w.ContenidoMem->text(), QStringLiteral("0000000000000101"));
        QVERIFY(w.BotonModificar->isEnabled());

        // Return in the address field only moves focus to the content field; it writes nothing.
        QTest::keyClick(w.DirMem, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.ContenidoMem);
        // Selecting all first makes the typed text replace the loaded 16 digits rather than add to
        // them.
        w.ContenidoMem->selectAll();
        QTest::keyClicks(w.ContenidoMem, QStringLiteral("01abc"));
        QCOMPARE(w.ContenidoMem->text(), QStringLiteral("01ABC"));
        QTest::mouseClick(w.BotonModificar, Qt::LeftButton);
        // Both columns change: the raw cell becomes "01ABC" and the display column its instruction
        // text.
        QCOMPARE(cell(0x01F), QStringLiteral("01ABC"));
        QCOMPARE(cell(0x01F, true), QStringLiteral(" LDA   ABC"));
        QCOMPARE(w.Mensaje->text(), QStringLiteral("Cambio Exitoso."));
        Machine::Access m(*machine_);
        QCOMPARE(m->status(1), QStringLiteral("*"));
    }

    void emptyAddressShowsCellZeroThenRefuses()
    {
        TModificaMem &w = open();
        QTest::keyClicks(w.DirMem, QStringLiteral("1F"));
        // Clearing the address loads cell 000 ("01F80" from open()) and leaves the button on. The
        // click itself is what refuses.
        QTest::keyClick(w.DirMem, Qt::Key_Backspace);
        QTest::keyClick(w.DirMem, Qt::Key_Backspace);
        QCOMPARE(w.DirMem->text(), QString());
        QCOMPARE(w.ContenidoMem->text(), QStringLiteral("01F80"));
        QVERIFY(w.BotonModificar->isEnabled());
        QTest::mouseClick(w.BotonModificar, Qt::LeftButton);
        QCOMPARE(w.Mensaje->text(), QStringLiteral("Indique una Dir."));
        QVERIFY(!w.BotonModificar->isEnabled());
        // The refusal leaves cell 000 as it was.
        QCOMPARE(cell(0), QStringLiteral("01F80"));
    }

    void emptyContentBlanksTheCell()
    {
        TModificaMem &w = open();
        QTest::keyClicks(w.DirMem, QStringLiteral("01F"));
        w.ContenidoMem->clear();
        QTest::mouseClick(w.BotonModificar, Qt::LeftButton);
        // An empty content is written as is and blanks both the raw and the display column.
        QCOMPARE(cell(0x01F), QString());
        QCOMPARE(cell(0x01F, true), QString());
    }

    void pastedAddressOutsideMemoryIsRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        // Typing refuses a minus, but a paste puts it in the field. "-f" is shown uppercased as
        // "-F".
        QTest::newRow("-1") << "-1";
        QTest::newRow("-F") << "-f";
    }

    void pastedAddressOutsideMemoryIsRefused()
    {
        QFETCH(QString, pasted);
        TModificaMem &w = open();
        QApplication::clipboard()->setText(pasted);
        w.DirMem->setFocus();
        QTest::keyClick(w.DirMem, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.DirMem->text(), pasted.toUpper());
        QCOMPARE(w.Mensaje->text(), QStringLiteral("Dirección Erronea"));
        QVERIFY(!w.BotonModificar->isEnabled());
        // The button itself checks again.
        w.BotonModificar->setEnabled(true);
        QTest::mouseClick(w.BotonModificar, Qt::LeftButton);
        QCOMPARE(w.Mensaje->text(), QStringLiteral("Dirección Erronea"));
        QVERIFY(!w.BotonModificar->isEnabled());
        // Cell 0xFFF, blank since open(), is still blank after the refused click.
        QCOMPARE(cell(0xFFF), QString());
    }

    void pastedContentIsTakenAsItIs()
    {
        TModificaMem &w = open();
        QTest::keyClicks(w.DirMem, QStringLiteral("5"));
        // The content filter refuses X and comma when typed (see typingIsLimited), yet a paste
        // keeps them and is uppercased to "10AX,BX".
        QApplication::clipboard()->setText(QStringLiteral("10ax,bx"));
        w.ContenidoMem->setFocus();
        QTest::keyClick(w.ContenidoMem, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(w.BotonModificar, Qt::LeftButton);
        QCOMPARE(cell(5), QStringLiteral("10AX,BX"));
        QCOMPARE(cell(5, true), QStringLiteral(" MOV  AX,BX"));
    }

    void typingIsLimited_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each row names a line edit by its object name, the keys typed, and what the field then
        // shows.
        QTest::newRow("X and comma refused") << "ContenidoMem" << "1X,2" << "12";
        QTest::newRow("content stops at 16") << "ContenidoMem" << QString(18, u'1') << QString(16, u'1');
        QTest::newRow("address refuses G") << "DirMem" << "1g2" << "12";
        QTest::newRow("address stops at 3") << "DirMem" << "abcd" << "ABC";
    }

    void typingIsLimited()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        TModificaMem &w = open();
        // Relies on each line edit's objectName matching the member name given in the row.
        auto *edit = w.findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QTEST(edit->text(), "shown");
    }

    void longCellIsShownWhole()
    {
        TModificaMem &w = open();
        // Twenty characters, past the 16 that typing allows, to show that loading a cell does not
        // cut it.
        const QString longText = QString(20, u'1');
        {
            Machine::Access m(*machine_);
            // Written after the window is open; typing "7" makes the window read it fresh.
            m->setCell(7, longText);
        }
        QTest::keyClicks(w.DirMem, QStringLiteral("7"));
        QCOMPARE(w.ContenidoMem->text(), longText);
    }

    void enterInTheContentPressesNothing()
    {
        TModificaMem &w = open();
        QTest::keyClicks(w.DirMem, QStringLiteral("1F"));
        w.ContenidoMem->setFocus();
        QTest::keyClick(w.ContenidoMem, Qt::Key_Return);
        // An empty message shows Return in the content field did not press the modify button.
        QCOMPARE(w.Mensaje->text(), QString());
        QVERIFY(w.isVisible());
    }

    void okAndEscapeHide()
    {
        TModificaMem &w = open();
        QTest::mouseClick(w.BotonOK, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        w.show();
        QTest::keyClicks(w.DirMem, QStringLiteral("1F"));
        QTest::keyClick(w.DirMem, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        w.show();
        // Hiding keeps the typed address, so showing the window again shows "1F".
        QCOMPARE(w.DirMem->text(), QStringLiteral("1F"));
    }
};

QTEST_MAIN(TestModificaMem)
#include "tst_modificamem.moc"
