#pragma once
// The About box: title, version, release, start count, credits, contact links and the help text.
// Its `Version` label is the one source of the version text; other windows read its caption.

#include "platform/gui/PlainLabel.h"

#include <QDialog>
#include <QUrl>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TLinkLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Link handlers: each opens its address through the desktop, and says so when it cannot.
    void EmailAutorClick();
    void emailAlternoClick();
    void PaginaInternetClick();
    void PaginaInternet2Click();

    QTabWidget *PageControl1;
    QWidget *AcercaDe;
    QWidget *Ayuda;
    QLabel *Image1;
    QFrame *Panel1;
    QLabel *KorvalenTitulo;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Fecha;
    QLabel *NumEjec;
    QLabel *ProgramIcon;
    QLabel *Autor;
    QLabel *LabelPagWEB;
    TLinkLabel *PaginaInternet;
    TLinkLabel *PaginaInternet2;
    TLinkLabel *EmailAutor;
    TLinkLabel *emailAlterno;
    QPlainTextEdit *Notas;
    QPushButton *OKButton;

private:
    void buildAboutPage();
    void buildHelpPage();
    void FormCreate();
    void readStartCount();
    void showAlternateContactForColombia();
    void openLink(const QUrl &url);
};

// A label that acts as a link: blue, underlined, hand cursor; a left click emits `clicked`.
class TLinkLabel : public PlainLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString &text, QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
