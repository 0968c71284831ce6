#pragma once
// The switches of port 9: sixteen toggle buttons, F to 0, read by IN from port 9. The word they
// make lives in the machine's switch model, which the window writes and follows.

#include <QDialog>
#include <array>
#include <memory>

class Machine;
class QLabel;
class QMouseEvent;
class QPushButton;

class TSwitch : public QDialog {
    Q_OBJECT
public:
    // Works on `machine`, the one the main window shows.
    explicit TSwitch(Machine &machine, QWidget *parent = nullptr);
    ~TSwitch() override;

    // A click on a switch, after its button went down or up.
    void BotonPress(QPushButton *button);

    // btf .. bt0, left to right.
    std::array<QPushButton *, 16> buttons;
    QLabel *Estado;
    QLabel *Indic;
    QPushButton *BotonOK;

protected:
    // Dragged by its body like by a title bar.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildForm();
    // The word and the label's colour as the model holds them.
    void refresh();

    Machine &machine_;
};
