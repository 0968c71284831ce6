#include "editor/gui/EditorInterno.h"

#include <Qsci/qsciscintilla.h>
#include <QGroupBox>
#include <QHeaderView>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *toolButton(QToolBar *bar, const char *name, QStyle::StandardPixmap icon, const QString &hint,
                        const QString &caption = QString())
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(bar->style()->standardIcon(icon));
    b->setToolTip(hint);
    if (!caption.isEmpty()) {
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    bar->addWidget(b);
    return b;
}
} // namespace

TEditor::TEditor(QWidget *parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor Interno de Korvalen"));

    Separador = new QSplitter(Qt::Horizontal, this);
    Separador->setObjectName(QStringLiteral("Separador"));
    Separador->setHandleWidth(3);
    Separador->setChildrenCollapsible(false);

    GrupoEditorIzq = new QGroupBox(QStringLiteral("Editor 1 (Tipo Memoria)"), Separador);
    GrupoEditorIzq->setObjectName(QStringLiteral("GrupoEditorIzq"));
    ToolBar1 = new QToolBar(GrupoEditorIzq);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    BtLimpiar1 = toolButton(ToolBar1, "BtLimpiar1", QStyle::SP_DialogResetButton, QStringLiteral("Limpiar Editor 1"));
    BtLimpiar1->setAutoRaise(true);
    BtEnviarIaD = toolButton(ToolBar1, "BtEnviarIaD", QStyle::SP_ArrowRight, QStringLiteral("Convertir a Editor 2"));
    ToolBar1->addSeparator();
    BtDeMemAEd1 = toolButton(ToolBar1, "BtDeMemAEd1", QStyle::SP_ArrowDown,
                             QStringLiteral("Traer Programa desde Memoria Principal a el Editor 1"));
    ToolBar1->addSeparator();
    BtEnviarAMem = toolButton(ToolBar1, "BtEnviarAMem", QStyle::SP_ArrowUp, QStringLiteral("Enviar a Memoria de Korvalen"),
                              QStringLiteral("Enviar a Memoria"));
    EdMem = new QTableView(GrupoEditorIzq);
    EdMem->setObjectName(QStringLiteral("EdMem"));
    EdMem->verticalHeader()->hide();
    EstadoEditor1 = new QStatusBar(GrupoEditorIzq);
    EstadoEditor1->setObjectName(QStringLiteral("EstadoEditor1"));
    EstadoEditor1->setSizeGripEnabled(false);
    auto *left = new QVBoxLayout(GrupoEditorIzq);
    left->setContentsMargins(2, 2, 2, 2);
    left->setSpacing(1);
    left->addWidget(ToolBar1);
    left->addWidget(EdMem, 1);
    left->addWidget(EstadoEditor1);

    GrupoEditorDer = new QGroupBox(QStringLiteral("Editor 2 (De Texto)"), Separador);
    GrupoEditorDer->setObjectName(QStringLiteral("GrupoEditorDer"));
    ToolBar2 = new QToolBar(GrupoEditorDer);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(16, 16));
    EdTexto = new QsciScintilla(GrupoEditorDer);
    EdTexto->setObjectName(QStringLiteral("EdTexto"));
    EstadoEditor2 = new QStatusBar(GrupoEditorDer);
    EstadoEditor2->setObjectName(QStringLiteral("EstadoEditor2"));
    EstadoEditor2->setSizeGripEnabled(false);
    auto *right = new QVBoxLayout(GrupoEditorDer);
    right->setContentsMargins(2, 2, 2, 2);
    right->setSpacing(1);
    right->addWidget(ToolBar2);
    right->addWidget(EdTexto, 1);
    right->addWidget(EstadoEditor2);

    Separador->addWidget(GrupoEditorIzq);
    Separador->addWidget(GrupoEditorDer);
    Separador->setSizes({249, 623 - 249 - 3});
    setCentralWidget(Separador);
    resize(623, 407);
}
