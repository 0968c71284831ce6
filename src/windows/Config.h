#pragma once
// The options dialog: the program's settings on five pages, shown modally.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

class TConfiguracion : public QDialog {
    Q_OBJECT
public:
    explicit TConfiguracion(QWidget *parent = nullptr);

    QTabWidget *OpcionesConfig;
    QWidget *HojaOpcGenerales;
    QWidget *HojaEditor;
    QWidget *HojaSalida;
    QWidget *HojaAvanzado;
    QWidget *HojaSistema;
    QPushButton *BotonOK;
    QPushButton *CancelBtn;

    // Page "&Generales"
    QFrame *CColorLect;
    QFrame *CColorEscr;
    QPushButton *BotonDefecto;
    QCheckBox *SeguirMemInst;
    QCheckBox *SeguirMem;
    // Page "E&ditor 2"
    QCheckBox *Sintaxis;
    QCheckBox *Canal;
    QCheckBox *NumeroLineas;
    QCheckBox *Marcadores;
    QSlider *TamFuenteEditor;
    QSlider *EspacioEntreLineas;
    QCheckBox *AutoCorreccion;
    QCheckBox *ImprimirSintaxis;
    QCheckBox *AjusteLinea;
    QCheckBox *ImprimirNumLineas;
    QCheckBox *ImprimirNumLineasMargen;
    // Page "E/S"
    QSlider *TamFuente;
    QLineEdit *NumLineas;
    QPushButton *BotonDefectoES;
    QCheckBox *RedondearFlot;
    QLineEdit *NumCifrasDec;
    QCheckBox *ElimCerosDecimales;
    // Page "Ava&nzado"
    QCheckBox *CheckBoxEditarMemoria;
    QCheckBox *CheckBoxIgnorarErrores;
    QCheckBox *CheckResetEstadis;
    QCheckBox *MostrarInst;
    // Page "Sis&tema"
    QPushButton *BotonIncluirEscritorio;
    QPushButton *BotonMenuInicio;
    QPushButton *BotonAsociarArchivos;

    // Checked: the main window shows the mnemonics ("Cod" up) and its memory cannot be edited
    // in place; unchecked: the cell texts ("Cod" down).
    void MostrarInstClick();
    // Checked: the main window's memory grid takes typing into its cell column.
    void CheckBoxEditarMemoriaClick();
    // The device window's monitor settings: its font size, applied at once, and its capacity,
    // kept a number from 2 to 15000 ("Por &Defecto" gives 6 points and 5000 lines).
    void TamFuenteChange();
    void NumLineasChange();
    void BotonDefectoESClick();

private:
    void buildGeneralPage();
    void buildEditorPage();
    void buildOutputPage();
    void buildAdvancedPage();
    void buildSystemPage();

    QString numLineasAccepted_ = QStringLiteral("5000");
};
