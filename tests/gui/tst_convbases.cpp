// The base converter's window on the offscreen platform: the controls follow the converter, the
// typing limits bind typing and paste but not the handlers, and the float group reads memory.

#include "support/RunFieldsForTesting.h"

#include "machine/Machine.h"
#include "windows/ConversorBases.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Each test builds a new machine with a comma separator and a window over it; cleanup drops the
// window before that machine.
class TestConvBases : public QObject {
    Q_OBJECT

    std::unique_ptr<Machine> machine_;
    std::unique_ptr<TConvBases> window_;

    TConvBases &open()
    {
        machine_ = std::make_unique<Machine>();
        // The comma is why computed results show as 5,5, while the float input field keeps a
        // point.
        RunFieldsForTesting::setDecimalSeparator(*machine_, u',');
        window_ = std::make_unique<TConvBases>(*machine_);
        window_->show();
        (void)QTest::qWaitForWindowExposed(window_.get());
        return *window_;
    }

    // Pastes through Ctrl+V over a selected text, so the field's typing limits apply as they do
    // for a user.
    static void paste(QLineEdit *edit, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void cleanup()
    {
        window_.reset();
        machine_.reset();
    }

    // The two free fields work in bases 7 and 11 here: 12 is 1·7+5, shown as 15, and 1·11+1, shown
    // as 11.
    void typingSpreadsToTheControls()
    {
        TConvBases &w = open();
        w.CampoDecimal->selectAll();
        QTest::keyClicks(w.CampoDecimal, QStringLiteral("12"));
        QCOMPARE(w.CampoBinario->text(), QStringLiteral("1100"));
        QCOMPARE(w.CampoBinario->toolTip(), QStringLiteral("Longitud = 4 Bits"));
        QCOMPARE(w.CampoHexa->text(), QStringLiteral("C"));
        QCOMPARE(w.CampoOctal->text(), QStringLiteral("14"));
        QCOMPARE(w.CampoOtraBase->text(), QStringLiteral("15"));
        QCOMPARE(w.Campo2OtraBase->text(), QStringLiteral("11"));

        w.Campo2OtraBase->setFocus();
        w.Campo2OtraBase->selectAll();
        // A lowercase a shows as A with the cursor kept after it; it is ten, 13 in base 7.
        QTest::keyClicks(w.Campo2OtraBase, QStringLiteral("a"));
        QCOMPARE(w.Campo2OtraBase->text(), QStringLiteral("A"));
        QCOMPARE(w.Campo2OtraBase->cursorPosition(), 1);
        QCOMPARE(w.CampoDecimal->text(), QStringLiteral("10"));
        QCOMPARE(w.CampoOtraBase->text(), QStringLiteral("13"));
    }

    void keyFiltersAndMessagesReachTheWindow()
    {
        TConvBases &w = open();
        // In base 7 only the 6 is a digit, so 7, 8 and a are refused as typed.
        QTest::keyClicks(w.CampoOtraBase, QStringLiteral("78a6"));
        QCOMPARE(w.CampoOtraBase->text(), QStringLiteral("6"));
        w.Base->selectAll();
        QTest::keyClick(w.Base, Qt::Key_Backspace);
        QCOMPARE(w.Errores->text(), QStringLiteral("Introduzca una Base."));
        QTest::keyClicks(w.Base, QStringLiteral("1"));
        QCOMPARE(w.Errores->text(), QStringLiteral("1 es un valor no válido, solo se aceptan bases entre 2 y 36."));
        // Base 16 relabels the free field, makes F its highest digit and clears the message.
        QTest::keyClicks(w.Base, QStringLiteral("6"));
        QCOMPARE(w.LetOtraBase->text(), QStringLiteral("Base 16"));
        QCOMPARE(w.Limite1->text(), QStringLiteral("F"));
        QCOMPARE(w.Errores->text(), QString());
        // A third digit is refused, leaving 16.
        QTest::keyClicks(w.Base, QStringLiteral("7"));
        QCOMPARE(w.Base->text(), QStringLiteral("16"));
    }

    void limitsBindTypingAndPasteOnly()
    {
        TConvBases &w = open();
        w.Base->selectAll();
        QTest::keyClicks(w.Base, QStringLiteral("16"));
        w.CampoOtraBase->setFocus();
        // In base 16 the free field takes eight digits, and the hex field keeps seven of a paste.
        QTest::keyClicks(w.CampoOtraBase, QStringLiteral("123456789"));
        QCOMPARE(w.CampoOtraBase->text(), QStringLiteral("12345678"));
        paste(w.CampoHexa, QStringLiteral("ABCDEF123"));
        QCOMPARE(w.CampoHexa->text(), QStringLiteral("ABCDEF1"));
        // -2147483648 reaches every field through a wide free base, longer than their limits.
        paste(w.CampoDecimal, QStringLiteral("-2147483648"));
        // The pasted minus is dropped and only eight digits kept.
        QCOMPARE(w.CampoDecimal->text(), QStringLiteral("21474836"));
        w.Base->selectAll();
        QTest::keyClicks(w.Base, QStringLiteral("5"));
        // Through base 5 the handlers write past the typing limits: eleven characters in the
        // decimal field, 32 digits in the binary one.
        paste(w.CampoOtraBase, QStringLiteral("-4444444444444444"));
        QCOMPARE(w.CampoDecimal->text(), QStringLiteral("-2147483648"));
        QCOMPARE(w.CampoBinario->text(), QStringLiteral("1") + QString(31, u'0'));
        QCOMPARE(w.CampoBinario->toolTip(), QStringLiteral("Longitud = 32 Bits"));
        QCOMPARE(w.CampoHexa->text(), QStringLiteral("80000000"));
    }

    void upDownStepsTheDecimalField()
    {
        TConvBases &w = open();
        auto *up = w.UpDown1->findChild<QToolButton *>(QStringLiteral("UpDown1Up"));
        QVERIFY(up);
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(w.CampoDecimal->text(), QStringLiteral("2"));
        QCOMPARE(w.CampoBinario->text(), QStringLiteral("10"));
        auto *down = w.UpDown2->findChild<QToolButton *>(QStringLiteral("UpDown2Down"));
        // UpDown2 steps the base, 7 down to 6, and relabels the free field.
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(w.Base->text(), QStringLiteral("6"));
        QCOMPARE(w.LetOtraBase->text(), QStringLiteral("Base 6"));
    }

    void moreOptionsShowsTheFloatGroup()
    {
        TConvBases &w = open();
        QVERIFY(w.GrupoNoEnteros->isHidden());
        const int closedHeight = w.height();
        QTest::mouseClick(w.BotonMasOpc, Qt::LeftButton);
        QVERIFY(w.GrupoNoEnteros->isVisible());
        QCOMPARE(w.BotonMasOpc->text(), QStringLiteral("&Menos Opc. <<"));
        // Polled, since the window grows after the group shows.
        QTRY_VERIFY(w.height() > closedHeight);
        QTest::mouseClick(w.BotonMasOpc, Qt::LeftButton);
        QVERIFY(w.GrupoNoEnteros->isHidden());
        QCOMPARE(w.BotonMasOpc->text(), QStringLiteral("&Mas Opciones >>"));
    }

    void floatsBothWays()
    {
        TConvBases &w = open();
        w.BotonMasOpcClick();
        // Typed commas become points and a second separator is refused. 5.5 is 101.1 in binary,
        // 1.011 times 2², so the single-precision exponent is 127+2, 10000001, after sign bit 0.
        QTest::keyClicks(w.CampoDecimalFlotante, QStringLiteral("5,5,"));
        QCOMPARE(w.CampoDecimalFlotante->text(), QStringLiteral("5.5"));
        QCOMPARE(w.CampoBinarioFlotante->text(), QStringLiteral("01000000101100000000000000000000"));
        QCOMPARE(w.binarioflot->text(), QStringLiteral("101.1"));
        QCOMPARE(w.Exp->text(), QStringLiteral("10000001"));
        QCOMPARE(w.NumeroCalculado->text(), QStringLiteral("5,5"));

        w.CampoDecimalFlotante->selectAll();
        QTest::keyClicks(w.CampoDecimalFlotante, QStringLiteral("0"));
        QCOMPARE(w.CampoBinarioFlotante->text(), QString(32, u'0'));
        // A click empties the binary field and asks for all 32 bits; the bits typed next differ
        // from 5.5 only in the sign.
        QTest::mouseClick(w.CampoBinarioFlotante, Qt::LeftButton);
        QCOMPARE(w.CampoBinarioFlotante->text(), QString());
        QCOMPARE(w.Errores->text(), QStringLiteral("Ingrese los 32 bits"));
        QTest::keyClicks(w.CampoBinarioFlotante, QStringLiteral("11000000101100000000000000000000"));
        QCOMPARE(w.NumeroCalculado->text(), QStringLiteral("-5,5"));
        QCOMPARE(w.Errores->text(), QString());
    }

    void memoryPairIsReadFromTheMachine()
    {
        TConvBases &w = open();
        {
            Machine::Access m(*machine_);
            // Cell FFE holds the upper 16 bits and FFF the lower: 0100000010110000 followed by
            // zeros is 5.5.
            m->setCell(0xFFE, QStringLiteral("0100000010110000"));
            m->setCell(0xFFF, QStringLiteral("0000000000000000"));
        }
        QTest::keyClicks(w.DirMem, QStringLiteral("ffe"));
        QCOMPARE(w.DirMem->text(), QStringLiteral("FFE"));
        QCOMPARE(w.LetDirMem2->text(), QStringLiteral("FFF"));
        QCOMPARE(w.NumeroCalculado->text(), QStringLiteral("5,5"));
        {
            Machine::Access m(*machine_);
            m->setCell(0xFFE, QStringLiteral("1100000010110000"));
        }
        // Return reads memory again and leaves the window open.
        QTest::keyClick(w.DirMem, Qt::Key_Return);
        QCOMPARE(w.NumeroCalculado->text(), QStringLiteral("-5,5"));
        QVERIFY(w.isVisible());
    }

    void okAndEscapeHideKeepingTheTexts()
    {
        TConvBases &w = open();
        QTest::keyClicks(w.CampoHexa, QStringLiteral("ff"));
        // OK and Escape only hide the window, so the hex ff typed earlier still shows as 255 when
        // it is shown again.
        QTest::mouseClick(w.BotonOK, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        w.show();
        QTest::keyClick(w.CampoHexa, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        w.show();
        QCOMPARE(w.CampoDecimal->text(), QStringLiteral("255"));
    }
};

QTEST_MAIN(TestConvBases)
#include "tst_convbases.moc"
