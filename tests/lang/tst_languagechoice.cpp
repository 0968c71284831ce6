#include "lang/LanguageChoice.h"
#include "lang/LanguageFile.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestLanguageChoice : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storedChoice_data();
    void storedChoice();
    void unopenableStore();
    void storeChoice();
    void searchOrder_data();
    void searchOrder();
    void foldersOfAnExecutable();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestLanguageChoice::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(dir_->filePath(QStringLiteral("registry.ini"))));
}

void TestLanguageChoice::cleanup()
{
    qunsetenv("KORVALEN_REGISTRY");
    dir_.reset();
}

// What the stored value gives before a language is applied (the file) and when the main window
// applies it (the value; a text counts as no value stored).
void TestLanguageChoice::storedChoice_data()
{
    QTest::addColumn<QVariant>("stored"); // none, an integer or a text
    QTest::addColumn<QString>("file");

    QTest::newRow("none") << QVariant() << "krvl_esp.lng";
    QTest::newRow("Spanish") << QVariant(1) << "krvl_esp.lng";
    QTest::newRow("English") << QVariant(2) << "krvl_eng.lng";
    QTest::newRow("other") << QVariant(3) << "krvl_oth.lng";
    QTest::newRow("zero") << QVariant(0) << "";
    QTest::newRow("unknown") << QVariant(9) << "";
    QTest::newRow("text") << QVariant(QStringLiteral("2")) << "krvl_esp.lng";
}

void TestLanguageChoice::storedChoice()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, file);

    Registry registry;
    QVERIFY(registry.openKey(regkey::Options, true));
    if (stored.typeId() == QMetaType::Int)
        registry.writeInteger(regkey::Language, stored.toInt());
    else if (stored.isValid())
        registry.writeString(regkey::Language, stored.toString());

    QCOMPARE(lang::storedChoiceFile(), file);
    const std::optional<int32_t> value = lang::storedChoice();
    QCOMPARE(value.has_value(), stored.typeId() == QMetaType::Int);
    if (value) {
        QCOMPARE(*value, stored.toInt());
        const std::optional<lang::Language> language = lang::languageOf(*value);
        QCOMPARE(language ? lang::fileName(*language) : QString(), file);
    }
}

// A store that exists but cannot be read: no file before a language is applied and no stored
// choice (the system's language decides); storing one is an error, for the main window to
// report.
void TestLanguageChoice::unopenableStore()
{
    const QString folder = dir_->filePath(QStringLiteral("folder.ini"));
    QVERIFY(QDir().mkpath(folder));
    qputenv("KORVALEN_REGISTRY", QFile::encodeName(folder));
    QCOMPARE(lang::storedChoiceFile(), QString());
    QVERIFY(!lang::storedChoice());
    QVERIFY_THROWS_EXCEPTION(RegistryError, lang::storeChoice(lang::Language::English));
}

void TestLanguageChoice::storeChoice()
{
    lang::storeChoice(lang::Language::Other);
    Registry registry;
    QVERIFY(registry.openKey(regkey::Options, false));
    QCOMPARE(registry.readInteger(regkey::Language), 3);
    QCOMPARE(lang::storedChoiceFile(), QStringLiteral("krvl_oth.lng"));
}

// Relabelling and lookups go by section and key: no pair may appear twice, and a control's
// label names both its control and the property.
// Three folders, each holding the file, no file, or a folder in the file's place (unreadable).
void TestLanguageChoice::searchOrder_data()
{
    QTest::addColumn<QString>("folders"); // per folder: f file, - none, d unreadable
    QTest::addColumn<QString>("found");   // the folder whose file is read, or "-"
    QTest::newRow("first wins") << "fff" << "0";
    QTest::newRow("missing beside the executable") << "-ff" << "1";
    QTest::newRow("unreadable counts as missing") << "d-f" << "2";
    QTest::newRow("none") << "d--" << "-";
}

void TestLanguageChoice::searchOrder()
{
    QFETCH(QString, folders);
    QFETCH(QString, found);
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const QString folder = dir_->filePath(QString::number(i));
        QVERIFY(QDir().mkpath(folder));
        paths << folder;
        const QString file = folder + QStringLiteral("/krvl_oth.lng");
        if (folders.at(i) == u'd')
            QVERIFY(QDir().mkpath(file));
        if (folders.at(i) == u'f') {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("[menus]\n1=" + QByteArray::number(i) + "\n");
        }
    }
    lang::loadLanguageFile(paths, QStringLiteral("krvl_oth.lng"));
    QVERIFY(LanguageFile);
    QCOMPARE(LanguageFile->read(QStringLiteral("menus"), QStringLiteral("1"), QStringLiteral("-")), found);
    LanguageFile.reset();
}

void TestLanguageChoice::foldersOfAnExecutable()
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_->filePath(QStringLiteral("data"))));
    const QString user = dir_->filePath(QStringLiteral("data/korvalen"));
    const QString bin = dir_->filePath(QStringLiteral("prefix/bin"));
    QVERIFY(QDir().mkpath(bin));
    QCOMPARE(lang::userDataFolder(), user);
    QCOMPARE(lang::languageFolders(bin), QStringList({bin, user}));
    QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("prefix/share/korvalen"))));
    QCOMPARE(lang::languageFolders(bin), QStringList({bin, user, dir_->filePath(QStringLiteral("prefix/share/korvalen"))}));
}

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_languagechoice.moc"
