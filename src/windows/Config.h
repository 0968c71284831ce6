#pragma once
// The options dialog: the program's settings on five pages, shown modally.

#include "editor/EditorOptions.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class Machine;
class SimulationSession;
class QCheckBox;
class QColorDialog;
class QFrame;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

// The main window as the dialog's controls change it at once. A dialog whose parent is none
// changes only itself and the other windows.
class OptionsOwner {
public:
    virtual Machine &machine() const = 0;
    // The colours go to the animation through the run's session.
    virtual SimulationSession &simulation() = 0;
    // "Cod" up (the cell texts) or down (the mnemonics), and the grid switched to match.
    virtual void showCellTexts(bool cellTexts) = 0;
    virtual void allowMemoryEditing(bool on) = 0;
    virtual void RegistrarKRV() = 0;

protected:
    ~OptionsOwner() = default;
};

class TConfiguracion : public QDialog {
    Q_OBJECT
public:
    explicit TConfiguracion(QWidget *parent = nullptr);

    // Shows the dialog modally over `from`'s window, which gets the keyboard back when it closes.
    int openFrom(QWidget *from);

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
    QWidget *UpDown1;
    QColorDialog *ColorDialog1;

    // The source editor's options, which the page "E&ditor 2" sets; none until the editor exists.
    void setEditorOptions(EditorOptions *options);

    // A panel's colour as a Windows colour value.
    uint32_t panelColour(const QFrame *panel) const;
    void setPanelColour(QFrame *panel, uint32_t colour);

    void FormShow();
    // Stores the colours and the monitor settings and gives the animation the new colours.
    void BotonOKClick();
    // Reads the stored settings back and restores the rest as it was when the dialog was shown.
    void CancelBtnClick();
    void CColorLectClick() { chooseColour(CColorLect); }
    void CColorEscrClick() { chooseColour(CColorEscr); }
    void BotonDefectoClick();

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
    void RedondearFlotClick();
    // The source text editor follows each of these at once.
    void SintaxisClick();
    void CanalClick();
    void NumeroLineasClick();
    void MarcadoresClick();
    void TamFuenteEditorChange();
    void EspacioEntreLineasChange();
    void AutoCorreccionClick();
    void printOptionsClick();
    void BotonAsociarArchivosClick();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildGeneralPage();
    void buildEditorPage();
    void buildOutputPage();
    void buildAdvancedPage();
    void buildSystemPage();
    void chooseColour(QFrame *panel);
    void readStoredColours();
    // Changes the editor's options, once there is an editor.
    void editEditorOptions(const std::function<void(EditorOptions::Values &)> &change);

    // The controls' states at show time, in the order "&Cancelar" puts them back.
    struct Snapshot {
        bool seguirMemInst, seguirMem, sintaxis, canal, numeroLineas, marcadores, autoCorreccion;
        int tamFuenteEditor, espacioEntreLineas;
        bool imprimirSintaxis, imprimirNumLineas, imprimirNumLineasMargen, ajusteLinea, redondearFlot;
        QString numCifrasDec; // as text: the field may be empty
        bool elimCerosDecimales, mostrarInst, editarMemoria, ignorarErrores, resetEstadis;
    };
    std::optional<Snapshot> snapshot_;
    OptionsOwner *owner_;
    QPointer<EditorOptions> editorOptions_;
    QColor lastChosen_ = Qt::black;
    uint32_t readColour_ = 0;
    uint32_t writeColour_ = 0;

    QString numLineasAccepted_ = QStringLiteral("5000");
};
