#pragma once
// The program editor: the memory-type editor (one source line per address) beside the source
// text editor, with the commands that move a program between them, files and main memory.

#include "editor/gui/AsmFileDialog.h"
#include "windows/Forms.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class EditorGridModel;
class EditorGridView;
class EditorModel;
class Machine;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QsciScintilla;
class TProcesad;
class TSynAsmSyn;

class TEditor : public QMainWindow {
    Q_OBJECT
public:
    // The editor belongs to the main window, whose machine it sends programs to.
    explicit TEditor(TProcesad *procesad = Procesad);
    ~TEditor() override;

    EditorModel &editorModel() const { return *editor_; }

    // ---- commands ----
    void BtLimpiar1Click();
    void BtLimpiar2Click();
    void BtEnviarIaDClick();
    void BtEnviarDaIClick();
    void BtDeMemAEd1Click();
    void BtEnviarAMemClick();
    void BtAbrirClick();
    void BtGrabarClick();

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
    QsciScintilla *EdTexto;
    // The syntax colours of `EdTexto`; switched on and off through its setEnabled.
    TSynAsmSyn *KorvalenHL;
    QStatusBar *EstadoEditor2;
    AsmFileDialog AbrirASMDialog{AsmFileDialog::Kind::Open};
    AsmFileDialog GuardarASMDialog{AsmFileDialog::Kind::Save};

private:
    class Dialogue;

    void buildLeft();
    void buildRight();
    void buildStatusBars();
    void connectCommands();
    void FormCreate();
    bool ask(const QString &text, const QString &title);
    QString versionCaption() const;
    void reportFileError(const QString &what, const QString &fileName, const QString &reason);

    TProcesad *procesad_;
    Machine &machine_;
    std::unique_ptr<EditorModel> editor_;
    EditorGridModel *gridModel_ = nullptr;
    std::unique_ptr<Dialogue> dialogue_;
    QLabel *editor1Panel_ = nullptr;
    QLabel *editor2Panels_[4] = {};
};
