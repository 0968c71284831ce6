// The pictures of the program editor's tool buttons on the offscreen platform: each shows its own
// command, from the icon theme by its freedesktop name where the theme has one, otherwise the
// program's own picture, and never the style's picture of some other command.

#include "support/GuiRig.h"

#include "app/Forms.h"
#include "editor/gui/EditorInterno.h"
#include "mainwin/Main.h"
#include "windows/AcercaDe.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

namespace {

struct ButtonPicture {
    const char *button;
    const char *themeName;
    const char *ownName;
};

const ButtonPicture Pictures[] = {
    {"BtLimpiar1", "edit-clear", "clear"},
    {"BtEnviarIaD", "go-next", "next"},
    {"BtDeMemAEd1", "go-down", "from-memory"},
    {"BtEnviarAMem", "document-send", "to-memory"},
    {"BtLimpiar2", "edit-clear", "clear"},
    {"BtEnviarDaI", "go-previous", "previous"},
    {"BtAbrir", "document-open", "open"},
    {"BtGrabar", "document-save", "save"},
    {"BtImprimir", "document-print", "print"},
    {"BtCortar", "edit-cut", "cut"},
    {"BtCopiar", "edit-copy", "copy"},
    {"BtPegar", "edit-paste", "paste"},
    {"BtDeshacer", "edit-undo", "undo"},
    {"BtRehacer", "edit-redo", "redo"},
    {"BtConf", "preferences-system", "options"},
    {"BtEjem", "accessories-dictionary", "examples"},
};

// Names the test theme lacks, as a desktop's theme may lack some: these buttons show our own.
const QStringList MissingFromTheme{QStringLiteral("go-down"), QStringLiteral("accessories-dictionary")};

QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Our own picture drawn at `size` pixels, as a button shows it at `scale`.
QImage ownPicture(const QString &name, int size, qreal scale = 1)
{
    QImage picture = QImage(QStringLiteral(":/pictures/commands/%1-%2.png").arg(name).arg(size))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace

class TestEditorPictures : public QObject {
    Q_OBJECT

private:
    GuiRig rig;
    QTemporaryDir themes_;
    QTemporaryDir noThemes_;

    TEditor *start()
    {
        TProcesad *w = rig.start();
        AboutBox = new TAboutBox(w);
        Editor = new TEditor(w, w->machine(), &w->simulation(), w->MostrarInst);
        return Editor;
    }

    QToolButton *button(const char *name) const
    {
        return Editor->findChild<QToolButton *>(QString::fromLatin1(name));
    }

    static void pictureRows()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("themeName");
        QTest::addColumn<QString>("ownName");
        for (const ButtonPicture &p : Pictures)
            QTest::newRow(p.button) << QByteArray(p.button) << QString::fromLatin1(p.themeName)
                                    << QString::fromLatin1(p.ownName);
    }

    // A theme of one folder of 16-pixel pictures, each a plain colour, holding every name of the
    // table but those it is to lack.
    bool makeTheme()
    {
        const QDir root(themes_.path());
        if (!root.mkpath(QStringLiteral("proof/16x16/actions")))
            return false;
        QFile index(root.filePath(QStringLiteral("proof/index.theme")));
        if (!index.open(QIODevice::WriteOnly))
            return false;
        index.write("[Icon Theme]\nName=proof\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        int hue = 0;
        for (const ButtonPicture &p : Pictures) {
            const QString name = QString::fromLatin1(p.themeName);
            if (MissingFromTheme.contains(name))
                continue;
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(QColor::fromHsv(hue, 200, 200));
            hue += 20;
            if (!picture.save(root.filePath(QStringLiteral("proof/16x16/actions/%1.png").arg(name))))
                return false;
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(rig.setUp());
        QVERIFY(themes_.isValid() && noThemes_.isValid());
        QVERIFY(makeTheme());
    }

    void init()
    {
        rig.freshStore();
        // No desktop: no theme to take pictures from, as Qt leaves it on the offscreen platform.
        QIcon::setThemeSearchPaths({noThemes_.path()});
        QIcon::setThemeName(QString());
    }

    void cleanup() { rig.closeAll(); }

    // Every tool button of both bars is one of the table's, so none is left out of the checks below.
    void everyToolButtonIsListed()
    {
        TEditor *e = start();
        QStringList onBars;
        for (QToolBar *bar : {e->ToolBar1, e->ToolBar2})
            for (QAction *command : bar->actions())
                if (!command->isSeparator())
                    onBars << bar->widgetForAction(command)->objectName();
        QStringList listed;
        for (const ButtonPicture &p : Pictures)
            listed << QString::fromLatin1(p.button);
        QCOMPARE(onBars, listed);
    }

    // Without a theme every button shows our own picture of its command, sharp at twice the
    // scale, and none a standard picture of the style.
    void ownPictureWithoutTheme_data() { pictureRows(); }
    void ownPictureWithoutTheme()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, ownName);
        start();
        QToolButton *b = this->button(button.constData());
        QVERIFY(b);
        const QIcon icon = b->icon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.name(), QString());
        QCOMPARE(imageOf(icon.pixmap(QSize(16, 16), 1.0)), ownPicture(ownName, 16));
        QCOMPARE(imageOf(icon.pixmap(QSize(16, 16), 2.0)), ownPicture(ownName, 32, 2));

        const QImage shown = imageOf(icon.pixmap(16));
        QStyle *style = b->style();
        for (int sp = 0; sp < int(QStyle::NStandardPixmap); ++sp) {
            const QIcon standard = style->standardIcon(QStyle::StandardPixmap(sp), nullptr, b);
            if (!standard.isNull())
                QVERIFY2(imageOf(standard.pixmap(16)) != shown, qPrintable(QStringLiteral("style picture %1").arg(sp)));
        }
    }

    // With a theme, the theme's picture of that name; where the theme has none, our own.
    void pictureFromTheTheme_data() { pictureRows(); }
    void pictureFromTheTheme()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, themeName);
        QFETCH(QString, ownName);
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setThemeName(QStringLiteral("proof"));
        start();
        QToolButton *b = this->button(button.constData());
        QVERIFY(b);
        const QIcon icon = b->icon();
        QVERIFY(!icon.isNull());
        if (MissingFromTheme.contains(themeName)) {
            QCOMPARE(icon.name(), QString());
            QCOMPARE(imageOf(icon.pixmap(16)), ownPicture(ownName, 16));
        } else {
            QCOMPARE(icon.name(), themeName);
            const QImage fromTheme(QDir(themes_.path()).filePath(QStringLiteral("proof/16x16/actions/%1.png").arg(themeName)));
            QCOMPARE(imageOf(icon.pixmap(16)), fromTheme.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
};

QTEST_MAIN(TestEditorPictures)
#include "tst_editorpictures.moc"
