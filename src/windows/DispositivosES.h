#pragma once
// The input/output device of port 1: the monitor a program writes to and the keyboard group in
// which the user enters the value that LDT and IN ask for. The window is a view of the machine's
// device model: the engine writes the model, the window shows it and hands typed values back
// through the session's enterData.

#include "machine/Devices.h"
#include "machine/Keyboard.h"

#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class Machine;
class MonitorView;
class SimulationSession;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TDispES : public QDialog {
    Q_OBJECT
public:
    // Works on `machine` through `session`, the main window's; without one (a window tested
    // alone) it keeps a session of its own.
    explicit TDispES(Machine &machine, SimulationSession *session = nullptr, QWidget *parent = nullptr);
    ~TDispES() override;

    // Neither Escape nor the window's close command leaves the device window: a request shown
    // modally must end through "&Entrar Dato", and "O&cultar" hides it otherwise.
    void reject() override;

    // ---- what the engine's host asks of the window, on the GUI thread ----
    // Hides the window if it is shown, shows it modally and returns when it closes. Like the start
    // of a request below, it takes a minimised window back first.
    void ShowDevicesModal();
    // A request's start: the window to the front and active, the keyboard in the request's field.
    void bringToFront();
    // Each pass of the request's wait: to the front, neither active nor taking the keyboard.
    void raiseForRequest();
    // Shown and not minimised: where the student sees a request.
    bool inSight() const;
    // The keyboard group shown or hidden through the model, which the window follows; the main
    // window's show-devices button hides it between requests.
    void showKeyboardGroup(bool shown);

    // ---- handlers ----
    void BotonOcultarClick();
    void CheckBoxScrollPantallaClick();
    void BotonLimpiarClick();
    void CampoDecimalChange();
    void CampoBinarioChange();
    void CampoDecimalFlotanteChange();
    void BotonLeeTeclOKClick();

    // The monitor's font size by the options dialog's position 0 to 5.
    void setMonitorFontSize(int position);
    // Brings the controls in line with the device model. The monitor loses the lines gone from
    // the top and gains the new ones at the end, no more than it can show at once: lines that a
    // fast program wrote and dropped again between two refreshes are skipped, and the older
    // lines above come in bounded steps once the program writes slowly or stops.
    void refresh();

    QLabel *LabelPpal;
    QPlainTextEdit *Pantalla;
    QGroupBox *GrupoMonitor;
    QLabel *LabelUltDato;
    QLabel *SalidaPantallaDec;
    QLabel *SalidaPantallaBin;
    QPushButton *BotonLimpiar;
    QCheckBox *CheckBoxScrollPantalla;
    QGroupBox *GrupoTeclado;
    QLabel *LetDecimal;
    QLabel *LetBinario;
    QLineEdit *CampoDecimal;
    QLineEdit *CampoBinario;
    QLineEdit *CampoDecimalFlotante;
    QPushButton *BotonLeeTeclOK;
    QLabel *Errores;
    QPushButton *BotonOcultar;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The last output's two labels in a font small enough for their whole text.
    void fitOutputLabels();
    void setKeyboardGroupVisible(bool shown);
    void buildForm();
    void buildMonitorGroup();
    void buildKeyboardGroup();
    void connectHandlers();
    void FormCreate();
    void FormShow();
    void readStoredOptions();
    void followOptions();
    // What a refresh takes of the monitor, by the model's numbering: the newest lines past those
    // shown, from `from`, and the lines just above those shown, oldest first.
    struct MonitorCopy {
        uint64_t first = 0, end = 0, scrolls = 0;
        uint64_t from = 0;
        bool restart = false; // nothing shown goes on to the new lines: the view starts again
        std::vector<MonitorLine> added;
        std::vector<MonitorLine> above;
    };
    void copyMonitor(const Devices &devices, MonitorCopy &copy) const;
    void showMonitor(const MonitorCopy &monitor);
    // How many new lines a refresh takes at most: twice what the monitor shows at once.
    uint64_t newLinesBudget() const;
    // A keyboard request's field takes the keyboard unless the user was typing in the group.
    void focusRequestField();

    void setWindowShown(bool shown);
    // Brings the keyboard's fields, message line and button in line with `keyboard_`.
    void showKeyboard();
    void reportError(const QString &text);
    // The session it was given, or one of its own.
    SimulationSession &session();

    SimulationSession *session_;
    std::unique_ptr<SimulationSession> ownSession_;
    Machine &machine_;
    // What the keyboard fields hold and do; the runner drives the same logic without a window.
    Keyboard keyboard_;
    // The monitor lines this view shows, by the model's numbering: [shownFirst_, shownEnd_).
    uint64_t shownFirst_ = 0;
    uint64_t shownEnd_ = 0;
    uint64_t scrollsSeen_ = 0;
    MonitorView *monitor_ = nullptr; // Pantalla
    // How the monitor takes the keyboard between requests.
    Qt::FocusPolicy monitorFocus_ = Qt::StrongFocus;
    // Brings in the older lines above those shown while nothing new comes.
    QTimer fillAbove_;
};
