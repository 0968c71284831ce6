#pragma once
// The input/output device of port 1: the monitor a program writes to and the keyboard group in
// which the user enters the value that LDT and IN ask for.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class TDispES : public QDialog {
    Q_OBJECT
public:
    explicit TDispES(QWidget *parent = nullptr);

    // Neither Escape nor the window's close command leaves the device window: a request shown
    // modally must end through "&Entrar Dato", and "O&cultar" hides it otherwise.
    void reject() override;

    QLabel *LabelPpal;
    QTextEdit *Pantalla;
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

private:
    void buildMonitorGroup();
    void buildKeyboardGroup();
};
