// A language change as a user meets it, on the offscreen platform: the English file that comes
// with the program applied to every label, a file edited meanwhile, the user's own folder, a
// change during a run, and the order in which the labels are set.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "app/StartUp.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"
#include "machine/InstructionSet.h"
#include "mainwin/Main.h"
#include "mainwin/MemoryGridModel.h"
#include "editor/gui/EditorInterno.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/ConversorBases.h"
#include "windows/DispositivosES.h"
#include "windows/Estadisticas.h"
#include "windows/ModificadorMem.h"
#include "windows/Switches.h"
#include "windows/VigiladorMem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace guirig;

namespace {

// The same name is used for the file beside the executables and for the copy written into the
// program folder.
const char *const English = "krvl_eng.lng";

// The text a control label shows: a hint's tooltip ends before its "|".
QString shown(const lang::Key &key, const LanguageTexts &file)
{
    // The key's built-in text is passed as the default, so an entry missing from the file yields
    // the built-in text, and an empty LanguageTexts yields only built-in texts.
    QString text = file.read(QLatin1String(key.section), QLatin1String(key.key), QString::fromUtf8(key.builtIn));
    // Only a toolTip is cut: "second|long" shows as "second", while other properties keep any "|"
    // they contain.
    if (qstrcmp(key.property, "toolTip") == 0 && text.contains(QLatin1Char('|')))
        text.truncate(text.indexOf(QLatin1Char('|')));
    return text;
}

} // namespace

// Every test starts a main window on the offscreen platform and compares the labels it shows with
// what the language files say.
class TestLanguageChange : public QObject {
    Q_OBJECT

private:
    GuiRig rig;

    // The English file as the build puts it beside the executables.
    static QByteArray englishFile()
    {
        // An empty result means the file could not be opened; englishReachesEveryLabel fails on it
        // at once.
        QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(English));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(rig.setUp()); }

    void init()
    {
        rig.freshMainWindowStart();
        // All three language files are removed before each test, so each one sees only the files
        // it writes itself; removing a file that is not there just returns false, which is
        // ignored.
        for (const char *name : {"krvl_esp.lng", "krvl_eng.lng", "krvl_oth.lng"})
            QFile::remove(rig.programFolder() + QLatin1Char('/') + QLatin1String(name));
    }

    void cleanup() { rig.closeAll(); }

    void englishReachesEveryLabel()
    {
        const QByteArray bytes = englishFile();
        QVERIFY(!bytes.isEmpty());
        QVERIFY(rig.writeProgramFile(QLatin1String(English), bytes));
        // The same bytes that are written to the program folder are parsed here, so the expected
        // texts come from exactly the file the window reads.
        const auto english = LanguageTexts::parse(bytes);
        const auto text = [&](const lang::Key &key) { return shown(key, *english); };

        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        // The title is set before the change so that the test can show the " - prog.krv" part
        // being kept after the new title text.
        w->setWindowTitle(QStringLiteral("Korvalen - prog.krv"));
        w->InglesEnglish->trigger();

        int labels = 0;
        QStringList absent;
        for (const lang::Key *key : isa::keyTable()) {
            // Keys with no object name are not control labels; they are checked one by one after
            // the loop.
            if (!key->object)
                continue;
            // Each label is looked up by its object name anywhere in the main window, so one
            // missing control shows up in the absent list instead of failing the test.
            QObject *control = w->findChild<QObject *>(QLatin1String(key->object));
            if (!control) {
                absent << QLatin1String(key->object);
                continue;
            }
            // The hint of Animacion is set twice; the later key's text stays.
            const lang::Key &last = qstrcmp(key->key, "b1h") == 0 ? lang::keys::vtna_ppal::g7h1 : *key;
            QCOMPARE(control->property(key->property).toString(), text(last));
            ++labels;
        }
        // The picture beside the memory grid is not drawn on this platform.
        QCOMPARE(absent, QStringList{QStringLiteral("ImagenMemoria")});
        // The exact count makes sure that no label was skipped without notice.
        QCOMPARE(labels, 110);

        QCOMPARE(w->windowTitle(), text(lang::keys::Title) + QStringLiteral(" - prog.krv"));
        QCOMPARE(w->memoryGrid()->title(MemoryGridModel::AddressColumn), text(lang::keys::AddressColumn));
        QCOMPARE(w->memoryGrid()->title(MemoryGridModel::CellColumn), text(lang::keys::ValueColumn));
        QCOMPARE(w->memoryGrid()->title(MemoryGridModel::DisplayColumn), text(lang::keys::ValueColumn));
        // QTRY_COMPARE waits, since the run button's caption may only be set on a later pass of
        // the event loop.
        QTRY_COMPARE(w->BotonEjecutar->text(), text(lang::keys::RunButton));
        QCOMPARE(w->MenuEjecutar->text(), text(lang::keys::RunMenu));
        QTRY_COMPARE(rig.panel(0), text(lang::keys::Stopped));
        QCOMPARE(rig.panel(2), text(lang::keys::NoProgram));
        QCOMPARE(w->ListaDeOp->count(), 53);
        int item = 0;
        for (const lang::Key *key : isa::keyTable()) {
            // The instruction items are the "instr" keys whose key does not start with '0' and
            // does not end in 'i'; in table order they must match the drop-down's items one by
            // one.
            if (QLatin1String(key->section) == QLatin1String("instr") && key->key[0] != '0'
                && !QByteArray(key->key).endsWith('i'))
                QCOMPARE(w->ListaDeOp->itemText(item++), text(*key));
        }
        // All 53 items were matched, so no item is left without a key and no key is left without
        // an item.
        QCOMPARE(item, 53);
        QVERIFY(w->ListaDeOp->itemText(0).startsWith(QStringLiteral("01 - LDA")));
        QVERIFY(w->ListaDeOp->itemText(52).startsWith(QStringLiteral("99 - HLT")));
    }

    // The other windows belong to the main window but are no part of it: a name they share with
    // a main-window label (or one the main window lacks) keeps its own text.
    void otherWindowsKeepTheirLabels()
    {
        QVERIFY(rig.writeProgramFile(QLatin1String(English), englishFile()));
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        const std::vector<StartStep> steps = startTable(*rig.machine);
        for (size_t i = 1; i < steps.size(); ++i)
            steps[i].create();
        const QList<QWidget *> others = {AboutBox, ConvBases, ModificaMem, Configuracion, Estadis,
                                         DispES,   Vigilar,   Editor,      Switch};
        QVERIFY(!others.contains(nullptr));
        // Each entry is written as "window.object=value" for every control, in every other window,
        // whose name matches a key in the whole key table, so two snapshots can be compared as
        // plain lists.
        const auto labels = [&] {
            QStringList seen;
            for (const lang::Key *key : lang::table()) {
                if (!key->object)
                    continue;
                for (QWidget *window : others)
                    for (const QObject *control : window->findChildren<QObject *>(QLatin1String(key->object)))
                        seen << window->objectName() + QLatin1Char('.') + QLatin1String(key->object) + QLatin1Char('=')
                                    + control->property(key->property).toString();
            }
            return seen;
        };
        const QStringList before = labels();
        // The snapshot is not empty: ModificaMem has its own ImagenMemoria with the Spanish text
        // "Memoria".
        QVERIFY(before.contains(QStringLiteral("ModificaMem.ImagenMemoria=Memoria")));
        w->InglesEnglish->trigger();
        // After the change to English nothing in the other windows has changed.
        QCOMPARE(labels(), before);
    }

    // Without a file every label gets its built-in text, and the form was built with the same.
    void spanishWithoutAFileGivesTheBuiltInTexts()
    {
        // With Idioma 0 and no language file, the window shows only built-in texts.
        writeInteger(OptionsKey, QStringLiteral("Idioma"), 0);
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        const LanguageTexts none;
        for (const lang::Key *key : isa::keyTable()) {
            const QObject *control = key->object ? w->findChild<QObject *>(QLatin1String(key->object)) : nullptr;
            // Tooltips are left out before the change, since at that point only the other
            // properties are compared with the built-in texts.
            if (control && qstrcmp(key->property, "toolTip") != 0)
                QCOMPARE(control->property(key->property).toString(), shown(*key, none));
        }
        w->EspanolSpanish->trigger();
        // After choosing Spanish every label is compared, tooltips too, with b1h's control
        // expected to show g7h1's text.
        for (const lang::Key *key : isa::keyTable()) {
            const lang::Key &last = qstrcmp(key->key, "b1h") == 0 ? lang::keys::vtna_ppal::g7h1 : *key;
            if (const QObject *control = key->object ? w->findChild<QObject *>(QLatin1String(key->object)) : nullptr)
                QCOMPARE(control->property(key->property).toString(), shown(last, none));
        }
    }

    void theLaterHintOfAnimationStays()
    {
        // Both keys set Animacion's tooltip; the later key wins, and its text is cut at '|'.
        QVERIFY(rig.writeProgramFile(QLatin1String(English), "[vtna_ppal]\nb1h=first|long\ng7h1=second|long\n"));
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        w->InglesEnglish->trigger();
        QCOMPARE(w->Animacion->toolTip(), QStringLiteral("second"));
    }

    void choosingTheSameLanguageReadsTheFileAgain()
    {
        QVERIFY(rig.writeProgramFile(QLatin1String(English), "[vtna_ppal]\ntp=Before\n"));
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        w->InglesEnglish->trigger();
        // Only the tp entry is in the file, and the expected title keeps a trailing space after
        // its text.
        QCOMPARE(w->windowTitle(), QStringLiteral("Before "));
        QVERIFY(rig.writeProgramFile(QLatin1String(English), "[vtna_ppal]\ntp=After\n"));
        w->InglesEnglish->trigger();
        QCOMPARE(w->windowTitle(), QStringLiteral("After "));
        // Choosing English stored Idioma 2 in the options.
        QCOMPARE(readInteger(OptionsKey, QStringLiteral("Idioma")), 2);
    }

    // The program's folder first, then the user's, where a user can write his own language.
    void theUsersFolderServesWhatTheProgramLacks()
    {
        // A file in the user's data folder counts only while the program folder has no file of
        // that name.
        const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/korvalen");
        QVERIFY(QDir().mkpath(user));
        QVERIFY(GuiRig::writeFile(user + QStringLiteral("/krvl_oth.lng"), "[vtna_ppal]\n40=Mine\n"));
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        w->OtroOther->trigger();
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Mine"));
        // Once the program folder has krvl_oth.lng, the same choice reads that file in place of
        // the user's.
        QVERIFY(rig.writeProgramFile(QStringLiteral("krvl_oth.lng"), "[vtna_ppal]\n40=Program's\n"));
        w->OtroOther->trigger();
        QCOMPARE(w->memoryGrid()->title(0), QStringLiteral("Program's"));
        // The user's folder is not cleared by init, so the file is removed here; otherwise it
        // would still be there in later tests.
        QVERIFY(QFile::remove(user + QStringLiteral("/krvl_oth.lng")));
    }

    void aChangeDuringARunKeepsItRunning()
    {
        // The captions for stopped, running and paused, and the status texts, all in English.
        QVERIFY(rig.writeProgramFile(QLatin1String(English),
                                     "[vtna_ppal]\nb2=&Run\nb2b=&Pause\nb2c=&Resume\n[menus]\n20=&Run\n20b=&Pause it\n"
                                     "[statusbar]\ns2=Simulating\n"
                                     "s1=Stopped.\n"));
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        rig.load(0, {QStringLiteral("30000")});
        w->BotonEjecutar->click();
        // Before the change the running caption is the built-in Spanish one.
        QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Pausar"));
        {
            // The machine is changed only through an Access; the braces end it before the language
            // change, which reads the same machine.
            Machine::Access a(*rig.machine);
            a->setStatus(2, QStringLiteral("kept"));
        }

        // The change comes while the program runs, so the captions must become the running ones in
        // English, not the stopped ones.
        w->InglesEnglish->trigger();
        // The running captions, in the new language: a press pauses.
        QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Pause"));
        QCOMPARE(w->MenuEjecutar->text(), QStringLiteral("&Pause it"));
        QTRY_COMPARE(rig.panel(0), QStringLiteral("Simulating"));
        // A status text set during the run is not reset by the language change.
        QCOMPARE(rig.panel(2), QStringLiteral("kept"));
        QCOMPARE(int(rig.machine->runState() == RunState::Running), 1);

        // The button still pauses after the change, which gives the "&Resume" caption from b2c.
        w->BotonEjecutar->click();
        QCOMPARE(int(rig.machine->runState() == RunState::Running), 0);
        QTRY_COMPARE(w->BotonEjecutar->text(), QStringLiteral("&Resume"));
    }

    void theInstructionChoiceIsDropped()
    {
        TProcesad *w = rig.start(GuiRig::Thread::Stopped);
        // Index 4 is chosen first; after the change the list holds the same 53 items with none of
        // them chosen.
        w->ListaDeOp->setCurrentIndex(4);
        w->InglesEnglish->trigger();
        QCOMPARE(w->ListaDeOp->currentIndex(), -1);
        QCOMPARE(w->ListaDeOp->count(), 53);
    }
};

QTEST_MAIN(TestLanguageChange)
#include "tst_languagechange.moc"
