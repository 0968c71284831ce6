#pragma once
// The base converter: an integer typed in any field shown in every other base.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TConvBases : public QDialog {
    Q_OBJECT
public:
    explicit TConvBases(QWidget *parent = nullptr);

    QLabel *instrucciones;
    QLineEdit *CampoDecimal;
    QLineEdit *CampoBinario;
    QLineEdit *CampoOctal;
    QLineEdit *CampoHexa;
    QLineEdit *CampoAscii;
    QLineEdit *Base;
    QLineEdit *CampoOtraBase;
    QLineEdit *BaseSeg;
    QLineEdit *Campo2OtraBase;
    QLabel *Errores;
    QPushButton *BotonOK;
    QPushButton *BotonMasOpc;
};
