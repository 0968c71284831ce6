#pragma once
// The program editor: the memory-type editor (one source line per address) beside the source
// text editor, with the commands that move a program between them, files and main memory.

#include "editor/Examples.h"
#include "editor/gui/AsmFileDialog.h"
#include "editor/gui/SourcePrint.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class EditorGridModel;
class EditorGridView;
class EditorModel;
class EditorOptions;
class Machine;
class QAbstractButton;
class QAction;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QsciScintilla;
class SimulationSession;
class TSynAsmSyn;

class TEditor : public QMainWindow {
    Q_OBJECT
public:
    // The editor belongs to the main window (`owner`), whose machine it sends programs to
    // through the main window's `session` (without one, straight into the machine), and whose
    // "Cod" button (`cellTextsShown`, down for the cell texts) decides how a review shows.
    TEditor(QWidget *owner, Machine &machine, SimulationSession *session, const QAbstractButton *cellTextsShown);
    ~TEditor() override;

    EditorModel &editorModel() const { return *editor_; }
    // What the options dialog sets for the source text editor; the editor follows it at once.
    EditorOptions &options() const { return *options_; }

    // ---- commands ----
    void BtLimpiar1Click();
    void BtLimpiar2Click();
    void BtEnviarIaDClick();
    void BtEnviarDaIClick();
    void BtDeMemAEd1Click();
    void BtEnviarAMemClick();
    void BtAbrirClick();
    void BtGrabarClick();
    void BtImprimirClick();
    void BtConfClick();
    void BtEjemClick();
    void CopiarClick();
    void CortarClick();
    void PegarClick();
    void SeleccionarClick();
    void DeshacerClick();
    void RehacerClick();
    // Inserts `text` into the caret's line at the caret's column (at the line's end when the
    // caret stands past it) without moving the caret; right-arrow keys, one per character, are
    // then posted to move it past the text.
    void InsertarEnCursor(const QString &text);
    // Replaces the source text with example `number` (1 to 6), asking first when the editor
    // holds more than two lines.
    void ProgramaClick(int number);

    // The text editor as a list of lines (an empty document has none).
    QStringList textLines() const;
    // Replaces the whole text; the replacement leaves nothing to undo.
    void setTextLines(const QStringList &lines);

    // Panel 0 of `EstadoEditor1`, and panels 0 to 3 of `EstadoEditor2`.
    QLabel *editor1Panel() const { return editor1Panel_; }
    QLabel *editor2Panel(int panel) const { return editor2Panels_[panel]; }

    QSplitter *Separador;
    QGroupBox *GrupoEditorIzq;
    QGroupBox *GrupoEditorDer;
    QToolBar *ToolBar1;
    QToolButton *BtLimpiar1;
    QToolButton *BtEnviarIaD;
    QToolButton *BtDeMemAEd1;
    QToolButton *BtEnviarAMem;
    EditorGridView *EdMem;
    QStatusBar *EstadoEditor1;
    QMenu *PopUpEditor1;
    QAction *Limpiar;
    QAction *EnviarIaD;
    QAction *DeMemAEd1;
    QAction *EnviarAMem;
    QToolBar *ToolBar2;
    QToolButton *BtLimpiar2;
    QToolButton *BtEnviarDaI;
    QToolButton *BtAbrir;
    QToolButton *BtGrabar;
    QToolButton *BtImprimir;
    QToolButton *BtCortar;
    QToolButton *BtCopiar;
    QToolButton *BtPegar;
    QToolButton *BtDeshacer;
    QToolButton *BtRehacer;
    QToolButton *BtConf;
    QToolButton *BtEjem;
    QsciScintilla *EdTexto;
    // The syntax colours of `EdTexto`; switched on and off through its setEnabled.
    TSynAsmSyn *KorvalenHL;
    QStatusBar *EstadoEditor2;
    QMenu *PopUpEditor2;
    QMenu *Instr;
    QMenu *Comandos;
    QAction *Limpiar2;
    QAction *EnviarDaI;
    QAction *Abrir;
    QAction *Guardar;
    QAction *Imprimir;
    QAction *Conf;
    QAction *Ejem;
    QAction *Deshacer;
    QAction *Rehacer;
    QAction *Cortar;
    QAction *Copiar;
    QAction *Pegar;
    QAction *Seleccionar;
    QMenu *PopUpEditor2Ejemplos;
    QAction *Programa[examples::Count];
    SourcePrint Editor2Print;
    PrintDialog PrintDialog1;
    AsmFileDialog AbrirASMDialog{AsmFileDialog::Kind::Open};
    AsmFileDialog GuardarASMDialog{AsmFileDialog::Kind::Save};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Dialogue;

    void buildLeft();
    void buildRight();
    void buildStatusBars();
    void connectCommands();
    void buildTextToolBar();
    void buildTextMenus();
    void applyOptions();
    void updateCaretPanel();
    void toggleInsertPanel();
    bool bookmarkKey(const QKeyEvent &key);
    void autoCorrectBeforeCaret();
    int caretVirtualSpace() const;
    void FormCreate();
    bool ask(const QString &text, const QString &title);
    QString versionCaption() const;
    void reportFileError(const QString &what, const QString &fileName, const QString &reason);

    const QAbstractButton *cellTextsShown_;
    SimulationSession *session_;
    Machine &machine_;
    std::unique_ptr<EditorModel> editor_;
    EditorOptions *options_ = nullptr;
    // The column each bookmark was set at; its line moves with the text.
    int bookmarkColumns_[10] = {};
    EditorGridModel *gridModel_ = nullptr;
    std::unique_ptr<Dialogue> dialogue_;
    QLabel *editor1Panel_ = nullptr;
    QLabel *editor2Panels_[4] = {};
};
