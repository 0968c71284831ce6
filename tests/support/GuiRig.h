#pragma once
// What the GUI tests would each set up again: a store and folders of their own, message boxes
// and shell opens answered from a script, a machine with its main window, and short reads of
// the model. A test class holds one GuiRig and calls setUp() from initTestCase().

#include "machine/Machine.h"
#include "platform/Registry.h"
#include "platform/gui/MessageBox.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class QObject;
class QWidget;
class TProcesad;

namespace guirig {

inline const QString ProductKey = QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena");
inline const QString OptionsKey = ProductKey + QStringLiteral("\\Opciones");
inline const QString InternationalKey = QStringLiteral("Control Panel\\International");

// The store as a fixture: what a test writes before a start and reads after it.
QString readText(const QString &key, const QString &name, RegRoot root = RegRoot::CurrentUser);
bool exists(const QString &key, const QString &name, RegRoot root = RegRoot::CurrentUser);
void writeText(const QString &key, const QString &name, const QString &value);
void writeInteger(const QString &key, const QString &name, int32_t value);
int32_t readInteger(const QString &key, const QString &name);

// Types `keys` one by one as a person would; "\b" is Backspace. Without a target each key goes
// to the widget that has the focus at that key.
void type(QWidget *target, const QString &keys);

// Triggers the action or clicks the button with this objectName under `root`; false when there
// is neither.
bool activate(QObject *root, const QString &name);

// The message box on screen, for code that shows real boxes rather than through the hook.
QMessageBox *openMessageBox();

} // namespace guirig

class GuiRig {
public:
    enum class Thread { Running, Stopped };

    GuiRig();
    GuiRig(const GuiRig &) = delete;
    GuiRig &operator=(const GuiRig &) = delete;
    // Takes the hooks and the testing overrides away again.
    ~GuiRig();

    // A temporary folder for the store, the user folders and the program folder (the language
    // and help files), pointed at through the environment and the testing overrides; the hooks
    // installed; a screen of 96 dpi, 1280 pixels wide. False when no folder could be made.
    bool setUp();
    // A store file of its own, so that nothing a test writes reaches the next one.
    void freshStore();
    // The program's command line as a start without a file sees it: the test binary's own
    // arguments (a test function's name, -o, ...) are the test's, never a file to open. setUp()
    // sets it; a test that gives the program a command line of its own puts it back so.
    static void startWithoutArguments();
    // Forgets the boxes, answers and opened links of an earlier test.
    void clearRecords();
    // What the main window's tests start from: a fresh store with "," as the decimal separator
    // and Spanish chosen, an English-speaking system, no records.
    void freshMainWindowStart();
    // Deletes the windows a test made (the main window last), the machine and the language file.
    void closeAll();

    QString path(const QString &name) const { return dir_.filePath(name); }
    QString programFolder() const { return path(QStringLiteral("program")); }
    // Writes `bytes` to `file`, replacing it; false when it cannot be written.
    static bool writeFile(const QString &file, const QByteArray &bytes);
    bool writeProgramFile(const QString &name, const QByteArray &bytes) const
    {
        return writeFile(programFolder() + QLatin1Char('/') + name, bytes);
    }

    // A machine alone, for the windows that need no main window.
    Machine &newMachine();
    // A new machine and a main window over it. Without its simulation thread the run stays
    // where the test's commands put it.
    TProcesad *start(Thread thread = Thread::Running);
    // The stop after an invalid operation code answered No, as a run reaches it: an invalid code
    // runs at 000 through the main window's session, on this thread with a scripted host, up to
    // the idle pass; the run button and the entry controls are then off. Address 000 keeps what
    // it held.
    void stopAtAnInvalidCode();

    // The model's texts, each read under the lock.
    QString reg(Machine::Reg r) const;
    QString status(int panel) const;
    QString cell(int address) const;
    MemoryRow row(int address) const;
    // Writes `cells` into the cell and display columns from `address` on.
    void load(int address, const QStringList &cells);
    // A status panel as the window shows it.
    QString panel(int index) const;

    std::unique_ptr<Machine> machine;
    std::unique_ptr<TProcesad> window;

    // Every message box asked for; each answer comes from `answers`, then `defaultAnswer`.
    QList<MessageRequest> boxes;
    std::deque<int> answers;
    int defaultAnswer = QMessageBox::Ok;
    // Called with each box before it is answered, to note what the windows show meanwhile.
    std::function<void(const MessageRequest &)> onBox;
    QStringList boxTexts() const;

    // Every link or file the desktop was asked to open, and whether it accepts them.
    QList<QUrl> opened;
    bool shellAccepts = true;
    // Shell opens answered as above, or (false) handed to the desktop's opener on PATH, for the
    // tests of what the program makes of its end (StandInOpener). clearRecords() answers them again.
    void answerShellOpens(bool answer);

private:
    QTemporaryDir dir_;
    int storeNumber_ = 0;
};
