#pragma once
// The memory-cell modifier: a small tool window to replace the text of one memory cell.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TModificaMem : public QDialog {
    Q_OBJECT
public:
    explicit TModificaMem(QWidget *parent = nullptr);

    QLineEdit *DirMem;
    QLineEdit *ContenidoMem;
    QPushButton *BotonModificar;
    QLabel *Mensaje;
    QPushButton *BotonOK;
};
