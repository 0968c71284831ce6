// The pictures of the commands' buttons of the program editor and the main window on the offscreen
// platform: each shows the program's own picture of its command, the same drawing in both windows,
// whatever icon theme the desktop has, and never the style's picture of some other command.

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
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace guirig;

namespace {

struct ButtonPicture {
    const char *button;
    const char *themeName; // the desktop theme's name for the command
    const char *ownName;
};

const ButtonPicture EditorPictures[] = {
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

const ButtonPicture MainPictures[] = {
    {"BotonAbrir", "document-open", "open"},
    {"BotonEditor", "accessories-text-editor", "editor"},
    {"BotonModificaMem", "document-edit", "modify-memory"},
    {"BotonVigilanteMem", "edit-find", "memory-watcher"},
    {"BotonConvBases", "accessories-calculator", "base-converter"},
    {"BotonEstadist", "x-office-spreadsheet", "statistics"},
    {"BotonAcercaDe", "help-about", "about"},
    {"BotonSalir", "application-exit", "exit"},
};

// The run button's two pictures, which it takes from these hidden buttons.
const ButtonPicture RunPictures[] = {
    {"BtBandVerde", "media-playback-start", "flag-green"},
    {"BtBandRoja", "media-playback-pause", "flag-red"},
};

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

    // The button of either window.
    QAbstractButton *button(const char *name) const
    {
        const QString named = QString::fromLatin1(name);
        if (auto *b = Editor->findChild<QAbstractButton *>(named))
            return b;
        return Procesad->findChild<QAbstractButton *>(named);
    }

    template <std::size_t N>
    static void addRows(const ButtonPicture (&pictures)[N], const char *theme)
    {
        for (const ButtonPicture &p : pictures)
            QTest::addRow("%s, %s", p.button, theme)
                << QByteArray(p.button) << QString::fromLatin1(theme) << QString::fromLatin1(p.ownName);
    }

    // A theme of one folder of 16-pixel pictures, each a plain colour, holding every command's name.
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
        QStringList names;
        for (const ButtonPicture &p : EditorPictures)
            names << QString::fromLatin1(p.themeName);
        for (const ButtonPicture &p : MainPictures)
            names << QString::fromLatin1(p.themeName);
        for (const ButtonPicture &p : RunPictures)
            names << QString::fromLatin1(p.themeName);
        int hue = 0;
        for (const QString &name : names) {
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(QColor::fromHsv(hue, 200, 200));
            hue = (hue + 13) % 360;
            if (!picture.save(root.filePath(QStringLiteral("proof/16x16/actions/%1.png").arg(name))))
                return false;
        }
        return true;
    }

    // The desktop's theme, as GNOME or KDE set one.
    void useTheme(const QString &theme)
    {
        if (theme == QLatin1String("proof theme")) {
            QIcon::setThemeSearchPaths({themes_.path()});
            QIcon::setThemeName(QStringLiteral("proof"));
        }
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

    // Every tool button of the editor's two bars and of the main window's bar is one of the
    // tables', so none is left out of the checks below.
    void everyToolButtonIsListed()
    {
        TEditor *e = start();
        QStringList onBars;
        for (QToolBar *bar : {e->ToolBar1, e->ToolBar2, Procesad->SpeedBar})
            for (QAction *command : bar->actions())
                if (!command->isSeparator())
                    onBars << bar->widgetForAction(command)->objectName();
        QStringList listed;
        for (const ButtonPicture &p : EditorPictures)
            listed << QString::fromLatin1(p.button);
        for (const ButtonPicture &p : MainPictures)
            listed << QString::fromLatin1(p.button);
        std::sort(onBars.end() - int(std::size(MainPictures)), onBars.end());
        std::sort(listed.end() - int(std::size(MainPictures)), listed.end());
        QCOMPARE(onBars, listed);
    }

    // Every button shows our own picture of its command, sharp at twice the scale, with or
    // without a desktop theme that names every command, and none a standard picture of the style.
    void ownPictureOfItsCommand_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("ownName");
        for (const char *theme : {"no theme", "proof theme"}) {
            addRows(EditorPictures, theme);
            addRows(MainPictures, theme);
            addRows(RunPictures, theme);
        }
    }
    void ownPictureOfItsCommand()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, theme);
        QFETCH(QString, ownName);
        useTheme(theme);
        start();
        QAbstractButton *b = this->button(button.constData());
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

    // A command both windows show is the same drawing in both, at both scales; and the run
    // button shows its flag's picture.
    void sameCommandSameDrawing_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("no theme") << "no theme";
        QTest::newRow("proof theme") << "proof theme";
    }
    void sameCommandSameDrawing()
    {
        QFETCH(QString, theme);
        useTheme(theme);
        TEditor *e = start();
        for (qreal scale : {1.0, 2.0}) {
            QCOMPARE(imageOf(Procesad->BotonAbrir->icon().pixmap(QSize(16, 16), scale)),
                     imageOf(e->BtAbrir->icon().pixmap(QSize(16, 16), scale)));
            QCOMPARE(imageOf(Procesad->BotonEjecutar->icon().pixmap(QSize(16, 16), scale)),
                     imageOf(Procesad->BtBandVerde->icon().pixmap(QSize(16, 16), scale)));
        }
    }
};

QTEST_MAIN(TestEditorPictures)
#include "tst_editorpictures.moc"
