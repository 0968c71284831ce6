#pragma once
// The memory watcher: up to six memory positions followed while a program runs, each with its
// current value, the five before it and the option to pause the run when it changes.
//
// The slots live in the machine's watch model, which the simulation checks after every
// instruction; the window edits them under the machine's lock and shows what the simulation
// wrote. Only whether a slot's options are unfolded belongs to the window alone.

#include "windows/WindowPlaces.h"

#include <QDialog>
#include <array>
#include <memory>

class Machine;
class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;

class TVigilar : public QDialog, public places::Growing {
    Q_OBJECT
public:
    static constexpr int Slots = 6;

    // Works on `machine`, the one the main window shows.
    explicit TVigilar(Machine &machine, QWidget *parent = nullptr);
    ~TVigilar() override;

    // The controls of one watch slot (`Pos1`, `GrupoPos1`, `DirMem1`, ... for slot 1).
    struct SlotControls {
        QCheckBox *Pos;
        QGroupBox *GrupoPos;
        QLineEdit *DirMem;
        QLineEdit *ValorActPos;
        QTextEdit *Ult5ValPos;
        QPushButton *BtnMasOpci;
        QCheckBox *PausarPos;
        QCheckBox *PausarPosComp;
        QLineEdit *ValCompPos;
    };
    std::array<SlotControls, Slots> slot;
    QMenu *PopupMenuBorrarValores;
    QAction *BorrarEstosValores1;
    QPushButton *BotonOK;

    // Handlers of slot n, 1 to 6.
    void PosClick(int n);
    void BtnMasOpciClick(int n);
    void PausarPosClick(int n);
    void PausarPosCompClick(int n);
    void DirMemChange(int n);
    void ValCompPosChange(int n);
    void BorrarEstosValores1Click();

    // Whether slot n shows its pause options.
    bool expanded(int n) const;

    // With every slot ticked and unfolded.
    QSize largestSize() const override;

private:
    void buildForm();
    QWidget *buildSlot(int n);
    void connectSlot(int n);
    // Shows the values, histories and pause modes the model holds.
    void refresh();

    Machine &machine_;
};
