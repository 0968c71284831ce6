#pragma once
// The base converter: an integer typed in any field shown in every other base, and a real shown
// as its 32-bit float text and back. A view over `BaseConverter`, which holds the texts and runs
// the handlers; the window copies them into its controls after every change.

#include "machine/BaseConverter.h"
#include "windows/WindowPlaces.h"

#include <QDialog>
#include <array>
#include <memory>

class Machine;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TypedText;

class TConvBases : public QDialog, public places::Growing {
    Q_OBJECT
public:
    // Works on `machine`, the one the main window shows.
    explicit TConvBases(Machine &machine, QWidget *parent = nullptr);
    ~TConvBases() override;

    const BaseConverter &converter() const { return converter_; }

    // With more options shown and the longest binary expansion in them.
    QSize largestSize() const override;

    QLabel *instrucciones;
    QLineEdit *CampoDecimal;
    QWidget *UpDown1;
    QLineEdit *CampoBinario;
    QLineEdit *CampoOctal;
    QLineEdit *CampoHexa;
    QLineEdit *CampoAscii;
    QLineEdit *Base;
    QWidget *UpDown2;
    QLabel *LetOtraBase;
    QLabel *Limite1;
    QLineEdit *CampoOtraBase;
    QLineEdit *BaseSeg;
    QWidget *UpDown3;
    QLabel *Let2OtraBase;
    QLabel *Limite2;
    QLineEdit *Campo2OtraBase;
    QLabel *Errores;
    QPushButton *BotonOK;
    QPushButton *BotonMasOpc;

    QGroupBox *GrupoNoEnteros;
    QLineEdit *CampoDecimalFlotante;
    QLabel *NumeroCalculado;
    QLineEdit *CampoBinarioFlotante;
    QLabel *Exp;
    QLabel *mantisa;
    QLabel *binarioflot;
    QLineEdit *DirMem;
    QLabel *LetDirMem2;

    void BotonMasOpcClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BaseConverter::PairReader pairReader();
    BaseConverter::SeparatorSource separatorSource();
    void buildForm();
    QWidget *buildFloatGroup();
    QWidget *upDown(const char *name, BaseConverter::Field field);
    void bind(QLineEdit *edit, BaseConverter::Field field, bool filtered = true);
    // Copies the converter's texts into the controls.
    void refresh();

    Machine &machine_;
    BaseConverter converter_;
    std::array<QLineEdit *, BaseConverter::FieldCount> edits_{};
    std::array<TypedText *, BaseConverter::FieldCount> rules_{};
    bool refreshing_ = false;
};
