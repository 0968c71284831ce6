#pragma once
// The program editor: the memory-type editor (one source line per address) beside the source
// text editor, with the commands that move a program between them and main memory.

#include <QMainWindow>

class QGroupBox;
class QSplitter;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;
class QsciScintilla;

class TEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit TEditor(QWidget *parent = nullptr);

    QSplitter *Separador;
    QGroupBox *GrupoEditorIzq;
    QGroupBox *GrupoEditorDer;
    QToolBar *ToolBar1;
    QToolButton *BtLimpiar1;
    QToolButton *BtEnviarIaD;
    QToolButton *BtDeMemAEd1;
    QToolButton *BtEnviarAMem;
    QTableView *EdMem;
    QStatusBar *EstadoEditor1;
    QToolBar *ToolBar2;
    QsciScintilla *EdTexto;
    QStatusBar *EstadoEditor2;
};
