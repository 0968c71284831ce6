#pragma once
// The main window: the face of the simulated machine. Its widgets are views of `Machine` and
// repaint when the machine reports a change; other windows reach it through the global `Procesad`.

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>

#include "app/Forms.h"
#include "engine/SimulationSession.h"
#include "lang/LanguageKeys.h"
#include "platform/gui/TrackBar.h"
#include "windows/Config.h"
#include "windows/WindowPlaces.h"

class Machine;
struct RunControls;
class MemoryGridDelegate;
class MemoryGridModel;
class DisplayModes;
class TCGauge;
class TypedText;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;
namespace lang {
enum class Language;
}

class TProcesad : public QMainWindow, public OptionsOwner {
    Q_OBJECT
public:
    // The window's title until a language or a program file changes it.
    static constexpr const char *ProductTitle = lang::keys::Title.builtIn;

    explicit TProcesad(Machine &machine, QWidget *parent = nullptr);
    ~TProcesad() override;

    Machine &machine() const override { return machine_; }
    SimulationSession &simulation() override { return session_; }
    MemoryGridModel *memoryGrid() const { return gridModel_; }

    // Grid row of the next manual entry: its address + 1. Used on the GUI thread only.
    int NextEntryRow = 0;

    // ---- life cycle ----
    void FormCreate();
    void FileExit();
    void HelpAbout();
    // An end signal or the window destroyed from outside came, however early: a start that has
    // not shown the window yet must not show it and run the message loop.
    bool endRequested() const { return endRequested_; }

    // ---- language ----
    void EspanolSpanishClick();
    void InglesEnglishClick();
    void OtroOtherClick();
    void CambiarIdioma(const QString &fileName);

    // ---- run controls (MainRunControls.cpp) ----
    void BotonEjecutarClick();
    void BarraVelocidadChange();
    void AnimacionClick();
    void ZvalorDblClick();
    void NvalorDblClick();
    void CvalorDblClick();
    void OvalorDblClick();
    void SeguirMemInstClick();
    void SeguirMemClick();
    void ReiniciarRegsClick();
    // Ties the tool windows' controls that the simulation reads to the machine; run once all
    // windows exist.
    void connectToolWindows();
    // This window's parts that the windows opening beside it keep in sight, by what they are.
    places::MainParts<QWidget *> placedParts() const;
    // Ends the simulation thread: every wait ends at once, and this returns when it has ended.
    void stopSimulation();

    // ---- memory view (MainMemoryView.cpp) ----
    // "Cod": the grid shows the cell texts while the button is down, their mnemonics while up.
    void MostrarInstClick();
    // Sets "Cod" as the options dialog chose and runs the switch.
    void showCellTexts(bool cellTexts) override;
    // Rebuilds the mnemonic column of the whole memory from the cell texts.
    void ActualizarMem();
    // In-place editing of the grid's cell column, with the I-beam cursor while it is on.
    void allowMemoryEditing(bool on) override;

    // ---- manual entry (MainManualEntry.cpp) ----
    void ListaDeOpnCambio();
    void BotonAgregarInstClick();
    void BotonBorrarInstClick();
    void ProxDirAModificarChange();
    void CampoComentarioClick();
    void ListaDeOpKeyPress();
    void FormResize();
    // Checks the typed operand of the chosen instruction; a refusal shows its message.
    bool ChequearValorInst();

    // ---- program files (MainFiles.cpp) ----
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    // Reads a program file into memory and tells the user how it went.
    void AbrirArchivo(const QString &path);
    // After a file was loaded or saved: the window title, the modified marker and the statistics
    // window's program name.
    void MostrarEnTituloArchivoAbierto(const QString &path);
    // The program's command line: the process's own, unless a start option gives another (the
    // runner's window run, which loads its file itself; tests). An empty list restores the own.
    static QStringList commandLineArguments();
    static void setStartCommandLine(const QStringList &arguments);

    // ---- window commands ----
    void RegistrarKRV() override;
    // Shows a tool window, back from its icon if minimised, raised and active: what the items and
    // buttons of most of them do.
    void showTool(QWidget *window);
    void conversiondebasesClick();
    void ModificarunaPosicindeMemoria1Click();
    void ConfKorvalenClick();
    void MenuEstadisticasClick();
    void VigiladorDeMemClick();
    void BotonEditorClick();
    void EditorInternoClick();
    void SwitchesClick();
    void BotonMostrarClick();
    void KorvalensiempreVisibleClick();
    void VerBarraHerramientasClick();
    void VerBarraEstadoClick();
    void PantallaytecladoClick();
    void RelojClick();
    void PCSpeakerClick();
    void HelpContenidoClick();

    // What the create event asks of the screen and the display, as a start option: the runner's
    // window run and the tests pin them (the offscreen screen is fixed, and the runner never
    // switches the display); -1 and null mean the real screen and display.
    struct ScreenFacts {
        int fontDpi = -1;
        int width = -1;
        DisplayModes *displayModes = nullptr;
    };
    static void setStartScreen(const ScreenFacts &facts);
    // The folder of the help files: the installed data folder, or the executable's
    // when there is none, unless a test points elsewhere (empty text restores the default).
    static QString programFolder();
    // Where the language files are looked for; the testing folder stands for the executable's.
    static QStringList languageFolders();
    static void setProgramFolderForTesting(const QString &folder);

    // ---- controls, by their design names ----
    QMenuBar *MainMenu = nullptr;
    QMenu *MenuArchivo = nullptr, *MenuSimulacion = nullptr, *MenuDisp = nullptr, *MenuUtils = nullptr,
          *MenuVer = nullptr, *MenuOpciones = nullptr, *SeleccionarIdioma1 = nullptr, *MenuAyuda = nullptr;
    QAction *FileNewItem = nullptr, *FileOpenItem = nullptr, *FileSaveItem = nullptr, *FileSaveAsItem = nullptr,
            *FileExitItem = nullptr;
    QAction *MenuEjecutar = nullptr, *ReiniciarRegs = nullptr, *MenuEstadisticas = nullptr;
    QAction *puertos = nullptr, *Pantallayteclado = nullptr, *Reloj = nullptr, *Switches = nullptr,
            *PCSpeaker = nullptr;
    QAction *EditorInterno = nullptr, *ModificarunaPosicindeMemoria1 = nullptr, *VigiladorDeMem = nullptr,
            *conversiondebases = nullptr;
    QAction *KorvalensiempreVisible = nullptr, *VerBarraHerramientas = nullptr, *VerBarraEstado = nullptr;
    QAction *ConfKorvalen = nullptr, *EspanolSpanish = nullptr, *InglesEnglish = nullptr, *OtroOther = nullptr;
    QAction *HelpContenido = nullptr, *HelpAboutItem = nullptr;
    QMenu *PopupMenuMemoria = nullptr;
    QAction *Ensayodeclickderecho1 = nullptr;

    QToolBar *SpeedBar = nullptr;
    QToolButton *BotonAbrir = nullptr, *BotonAcercaDe = nullptr, *BotonSalir = nullptr,
                *BotonModificaMem = nullptr, *BotonConvBases = nullptr, *BotonEstadist = nullptr,
                *BotonVigilanteMem = nullptr, *BotonEditor = nullptr;

    QFrame *PaneldeArriba = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *PCtitulo = nullptr, *MAR = nullptr, *MDR = nullptr, *IR = nullptr;
    QLabel *PCvalor = nullptr, *MARvalor = nullptr, *MDRvalor = nullptr, *IRvalor = nullptr;
    QGroupBox *RegistrosControl = nullptr;
    QLabel *Z = nullptr, *N = nullptr, *C = nullptr, *O = nullptr;
    QLabel *Zvalor = nullptr, *Nvalor = nullptr, *Cvalor = nullptr, *Ovalor = nullptr;

    QFrame *PanelMemoria = nullptr;
    QTableView *TablaMemoria = nullptr;
    QFrame *PanelLetMemoria = nullptr;
    QLabel *LabelMem1 = nullptr, *LabelMem2 = nullptr, *LabelMem3 = nullptr, *LabelMem4 = nullptr,
           *LabelMem5 = nullptr, *LabelMem6 = nullptr, *LabelMem7 = nullptr;
    QToolButton *MostrarInst = nullptr;
    QCheckBox *SeguirMemInst = nullptr, *SeguirMem = nullptr;

    QFrame *PanelGrandeDerecha = nullptr;
    QGroupBox *ControlSimul = nullptr;
    QLabel *BarraVelMin = nullptr, *BarraVelMax = nullptr;
    TrackBar *BarraVelocidad = nullptr;
    QCheckBox *Animacion = nullptr;
    QPushButton *BotonEjecutar = nullptr, *BtBandRoja = nullptr, *BtBandVerde = nullptr;

    QFrame *PanelMemPila = nullptr;
    QGroupBox *DispositES = nullptr;
    QLabel *ImagenPantalla = nullptr, *ImagenTeclado = nullptr;
    QPushButton *BotonMostrar = nullptr;
    QGroupBox *MemoriaIndicadores = nullptr;
    TCGauge *UsoDeMem = nullptr, *UsoDePila = nullptr;

    QFrame *PanelRegGenALU = nullptr;
    QGroupBox *CuadroEntDatos = nullptr;
    QComboBox *ListaDeOp = nullptr;
    QLineEdit *ValorInst = nullptr, *ProxDirAModificar = nullptr;
    QPushButton *BotonAgregarInst = nullptr, *BotonBorrarInst = nullptr;
    QLabel *OpAIntroducirEnMem = nullptr;
    QFrame *PanelCampoComent = nullptr;
    QLineEdit *CampoComentario = nullptr;
    QFrame *PanelALU2 = nullptr;
    QLabel *ALU = nullptr;
    QGroupBox *RegistrosGenerales = nullptr;
    QLabel *AX = nullptr, *BX = nullptr, *CX = nullptr;
    QLabel *AXvalor = nullptr, *BXvalor = nullptr, *CXvalor = nullptr;
    QGroupBox *PilaoStack = nullptr;
    QLabel *BP = nullptr, *SP = nullptr, *BPvalor = nullptr, *SPvalor = nullptr;
    QListWidget *ALUvalor = nullptr;

    QStatusBar *BarraEstado = nullptr;
    // The three status panels: state, modified marker, last message.
    QLabel *statusPanel(int panel) const { return statusPanels_[panel]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // form (MainForm.cpp)
    void buildForm();
    void buildMenus();
    QWidget *buildRegisterPanel();
    QWidget *buildMemoryPanel();
    QWidget *buildMemorySidePanel();
    QWidget *buildRightPanel();
    QWidget *buildEntryGroup();
    QWidget *buildAluPanel();
    QWidget *buildDevicePanel();
    QWidget *buildSimulationGroup();
    void fitRunButton();
    void buildToolBar();
    // The items and buttons of the tool windows' table, each where its row puts it.
    void addToolWindowOpeners();
    void buildStatusBar();
    // Panel 0 as wide as its design, the states the program shows and `text`, so that none is
    // cut off and the panels do not move as the state changes.
    void fitStatePanel(const QString &text);
    void connectCommands();
    void setMemoryColumnWidths(int cell, int textOperand, int display);
    void showMachine(uint32_t what);

    // memory view (MainMemoryView.cpp)
    void connectMemoryView();
    void followScrollRequest(int gridRow, int column);

    // life cycle and language (MainLifecycle.cpp)
    void FormShow();
    void FormClose();
    void openCommandLineProgram();
    void countStart();
    void readColours();
    void applyStoredLanguage();
    void readGridTitles();
    void checkScreen();
    void startSimulation();
    int MemModificadaPreguntoQuisoSalvar();
    void endMessageLoop();
    void relabel();
    void relabelCaption();
    void relabelRunCaptions();
    void relabelStatus();
    void relabelInstructionList();
    void chooseLanguage(lang::Language language);
    void reportError(const std::exception &error);

    // manual entry (MainManualEntry.cpp)
    void connectManualEntry();
    // The operand field's typing limit, which changes with the chosen instruction.
    TypedText *valorInstText_ = nullptr;

    // run controls (MainRunControls.cpp)
    void connectRunControls();
    void toggleFlag(int flag);
    void showRunControls(const RunControls &r);
    void showStatisticsModal();

    // tool windows (MainToolWindows.cpp)
    // The statistics window from the model as it stands.
    void showStatistics();
    // Sets a check box as a user's click would, only when its state really changes.
    static void mirror(QCheckBox *box, bool checked);

    // program files (MainFiles.cpp)
    enum class SaveOutcome { Written, NothingToSave, Cancelled, Failed };
    SaveOutcome saveProgram();
    SaveOutcome saveProgramAs();
    SaveOutcome writeProgram(const QString &path);
    // Asks whether to save a changed program first; true when the command may go on.
    bool mayReplaceProgram();
    void loadStoredLanguageFile();
    // The file the save command writes to without asking; a new or opened program clears it.
    QString saveTarget_;

    Machine &machine_;
    SimulationSession session_;
    MemoryGridModel *gridModel_ = nullptr;
    MemoryGridDelegate *gridDelegate_ = nullptr;
    QLabel *statusPanels_[3] = {};
    bool shownOnce_ = false;
    bool endRequested_ = false;
};
