#pragma once
// The switches of port 9: sixteen toggle buttons, F to 0, read by IN from port 9.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class TSwitch : public QDialog {
    Q_OBJECT
public:
    explicit TSwitch(QWidget *parent = nullptr);

    // btf .. bt0, left to right.
    std::array<QPushButton *, 16> buttons;
    QLabel *Estado;
    QLabel *Indic;
    QPushButton *BotonOK;
};
