#pragma once
// The memory watcher: up to six memory positions followed while a program runs, each with its
// current value, the five before it and the option to pause the run when it changes.

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

class TVigilar : public QDialog {
    Q_OBJECT
public:
    static constexpr int Slots = 6;

    explicit TVigilar(QWidget *parent = nullptr);

    // The controls of one watch slot (`Pos1`, `GrupoPos1`, `DirMem1`, ... for slot 1).
    struct WatchSlot {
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
    std::array<WatchSlot, Slots> slot;
    QPushButton *BotonOK;

private:
    QWidget *buildSlot(int n);
};
