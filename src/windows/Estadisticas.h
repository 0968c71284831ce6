#pragma once
// The statistics window: counts of executed instructions by kind, speed and mean instruction
// time, under the program's name and a sentence on how its run ended.

#include <QDialog>

struct Statistics;
class RegistryError;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TEstadis : public QDialog {
    Q_OBJECT
public:
    explicit TEstadis(QWidget *parent = nullptr);

    // Shows the counts, speed figures, program name and notice of the machine's statistics.
    void showStatistics(const Statistics &statistics);

    // The end-of-run report: shown modally in the wide bevel, which only "&OK" takes back.
    void ShowStatisticsModal();

    void MostrarEstadisticasCheckBoxClick();
    void BotonOKClick();

    QFrame *PanelContenido;
    QLabel *Titulo;
    QLabel *NombreProg;
    QLabel *Aviso;
    QLabel *NumInstr;
    QLabel *SaltosCond;
    QLabel *SaltosIncond;
    QLabel *Pushs;
    QLabel *Pops;
    QLabel *Compar;
    QLabel *LogicaBits;
    QLabel *Matem;
    QLabel *DespBits;
    QLabel *Entrada;
    QLabel *Salida;
    QLabel *Vel;
    QLabel *Sigla;
    QLabel *PromInst;
    QLabel *Letms;
    QLabel *LetDuracion;
    QPushButton *BotonOK;
    QCheckBox *MostrarEstadisticasCheckBox;

protected:
    // Escape presses "&OK"; the close box only hides the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void reportError(const RegistryError &error);
};
