#pragma once
// The memory-cell modifier: a small tool window to replace the text of one memory cell. It writes
// the cell and its decoded text under the machine's lock, so it may do so while a program runs.

#include <QDialog>
#include <memory>

class Machine;
class QLabel;
class QLineEdit;
class QPushButton;

class TModificaMem : public QDialog {
    Q_OBJECT
public:
    // Works on `machine`, the one the main window shows.
    explicit TModificaMem(Machine &machine, QWidget *parent = nullptr);
    ~TModificaMem() override;

    QLineEdit *DirMem;
    QLineEdit *ContenidoMem;
    QPushButton *BotonModificar;
    QLabel *Mensaje;
    QPushButton *BotonOK;

    void DirMemChange();
    void BotonModificarClick();

protected:
    // The window has no close box: dragging its body moves it.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildForm();
    // The address typed, or -1 when it names no cell (a pasted "-1" or "1000").
    int address() const;

    Machine &machine_;
};
