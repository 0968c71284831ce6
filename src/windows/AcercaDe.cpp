/*
 * Builds the About dialog, a fixed-size box with two tabs. The first tab lays a framed panel over
 * a background picture: title, version, release month, start count, credit and link labels. The
 * second tab shows a fixed help text, read-only. After both pages are built, FormCreate reads the
 * start count from the settings store, sets the credit and may reveal a second contact link. The
 * link labels emit `clicked` on a left release inside them. Each handler builds a mail or web
 * address and passes it to openLink, which warns, naming the address, when the desktop cannot open
 * it.
 */
#include "windows/AcercaDe.h"

#include "machine/TextConv.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/SystemLocale.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PlainLabel.h"
#include "platform/gui/Shell.h"
#include "windows/FormKit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace formkit;

namespace {

// The device window, the editor and the new-program command read the version from the caption
// of `Version`.
const QString VersionText = QStringLiteral("Version " KORVALEN_VERSION);
const QString ReleaseMonth = QStringLiteral("Febrero 2004");
// The icon's tooltip by default; readStartCount replaces it with ManyStartsHint once the stored
// count is above 20.
const QString IconHint = QStringLiteral(".......El que Busca Encuentra....");
const QString ManyStartsHint = QStringLiteral("Wipi juu!");
// Shown in a message box while the dialog is being built, when the stored count text is not
// accepted by conv::strictToInt.
const QString BadStartCount =
    QStringLiteral("Se leyo un dato para \"numero de ejecuciones\" no válido de su registro de windows.");
const QString AuthorCredit = QStringLiteral("Equipo de desarrollo de Korvalen");
const QString ContactAddress = QStringLiteral("korvalen@example.org");
const QString AlternateAddress = QStringLiteral("soporte@example.org");
const QString WebPage1 = QStringLiteral("https://www.example.org/korvalen");
const QString WebPage2 = QStringLiteral("https://korvalen.example.org");
// The subject of every mail link. The release text in it is fixed when the program is built.
const QString MailSubject = QStringLiteral("Sobre el Simulador KORVALEN " KORVALEN_RELEASE);
// openLink appends the address after this line's newline, so the address stands on a line of its
// own.
const QString LinkNotOpened = QStringLiteral("No se pudo abrir el enlace\n");

const QColor Maroon(0x80, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Lime(0x00, 0xFF, 0x00);
const QColor LinkBlue(0x00, 0x00, 0xFF);

// The address goes in as the URL's path and the subject as a query item, which QUrlQuery encodes,
// so spaces in the subject do not break the link.
QUrl mailLink(const QString &address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), MailSubject);
    url.setQuery(query);
    return url;
}

// A raw string, so its line breaks and quotes stand as written. buildHelpPage decodes it as UTF-8
// because it holds accented letters.
const char *const HelpText = R"(DESCRIPCIÓN DEL SIMULADOR.

Korvalen es un programa para aprender cómo trabaja un procesador por dentro. Simula un procesador hipotético de 16 bits: usted escribe programas en su lenguaje ensamblador, los pone en memoria y los ve ejecutarse. La ventana principal muestra la memoria, los registros, las banderas y la unidad aritmética; con la animación activada, cada instrucción se recorre en sus pasos de búsqueda, decodificación y ejecución, y cada paso se narra en la barra de estado.

Un programa llega a la memoria de tres maneras: instrucción por instrucción desde la ventana principal, escribiendo el código fuente en el Editor Interno y enviándolo a memoria, o abriendo un archivo de programa (.krv). Después se ejecuta, se pausa y se reanuda a la velocidad elegida. Las ventanas de herramientas convierten números entre bases y al formato de punto flotante, modifican posiciones de memoria, vigilan hasta seis posiciones mientras el programa corre y muestran las estadísticas de cada ejecución.


COMO FUNCIONA.

Ciclo de búsqueda:
  1. El contador de programa (PC) se copia en el registro de dirección de memoria (MAR).
  2. La palabra guardada en esa dirección pasa al registro de datos de memoria (MDR).
  3. El contenido de MDR se copia en el registro de instrucción (IR).
  4. PC avanza a la posición siguiente.

Ciclo de ejecución:
  1. Los dos primeros dígitos de IR son el código de operación; la instrucción se decodifica.
  2. Si la instrucción lee o escribe la memoria, la dirección pasa por MAR y el dato por MDR.
  3. La unidad aritmética realiza la operación; el resultado queda en un registro o en la memoria.
  4. Las banderas Z, N, C y O se actualizan según el resultado.
  5. Un salto cambia PC; HLT detiene la simulación.

Luego el ciclo empieza de nuevo con la instrucción siguiente.


ESPECIFICACIONES DEL PROCESADOR SIMULADO.

- Memoria: 4096 posiciones de 16 bits, con direcciones de 000 a FFF (hexadecimal).
- Registros generales: AX, BX y CX, de 16 bits.
- Registros del ciclo de instrucción: PC (contador de programa), MAR (dirección de memoria), MDR (dato de memoria) e IR (instrucción).
- Pila: BP marca la base de la pila (F80 por defecto) y SP su tope ("-" mientras la pila está vacía).
- Banderas: Z (cero), N (negativo), C (acarreo) y O (desbordamiento).
- Unidad aritmética y lógica: suma, resta, multiplicación y división de enteros de 16 bits (MUL deja el producto en BX:AX y DIV el residuo en BX), operaciones lógicas y desplazamientos de bits, y aritmética de punto flotante IEEE-754 de 32 bits sobre el par BX:AX.
- Los enteros con signo van en signo y magnitud: el registro guarda la magnitud y la bandera N el signo.
- 53 instrucciones, con códigos de operación decimales de dos dígitos, de 01 (LDA) a 99 (HLT).
- Puertos de entrada y salida: 1 (teclado y monitor), 8 (segundos del reloj), 9 (switches) y 13 (altavoz).
)";

} // namespace

// The link look comes from three changes: blue text, an underlined copy of the label's font, and a
// hand cursor.
TLinkLabel::TLinkLabel(const QString &text, QWidget *parent) : PlainLabel(text, parent)
{
    setFontColour(this, LinkBlue);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

// The base handler runs first. A click counts only when the left button is released inside the
// label, so pressing and then dragging off cancels it, as on a push button.
void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// The dialog's size is fixed. The tab widget and the OK button are placed at absolute positions,
// with no layout on the dialog itself.
TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Acerca de este Programa"));
    setFixedSize(330, 294);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setGeometry(4, 4, 322, 254);
    AcercaDe = named(new QWidget, "AcercaDe");
    Ayuda = named(new QWidget, "Ayuda");
    PageControl1->addTab(AcercaDe, QStringLiteral("Acerca de . . "));
    PageControl1->addTab(Ayuda, QStringLiteral("Ayuda"));
    buildAboutPage();
    // Both pages must exist before FormCreate, which writes into NumEjec, Autor and emailAlterno
    // and may show or hide emailAlterno.
    buildHelpPage();

    OKButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    OKButton->setGeometry(127, 263, 75, 25);
    // As the default button, OK also accepts on Enter.
    setDefaultButton(this, OKButton);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // FormCreate comes last and may open a message box during construction, when the stored count
    // is invalid.
    centreOnScreen(this);
    FormCreate();
}

void TAboutBox::buildAboutPage()
{
    // Scaled to fill whatever size the page gives it.
    Image1 = named(new PlainLabel(AcercaDe), "Image1");
    Image1->setPixmap(picture(QStringLiteral("fondo_acerca.jpg")));
    Image1->setScaledContents(true);

    Panel1 = named(new QFrame(AcercaDe), "Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    auto *page = new QGridLayout(AcercaDe);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(Image1, 0, 0);
    // The panel lies over the picture, so the background shows through around the texts.
    auto *panelHolder = new QVBoxLayout;
    // The picture and the panel share grid cell 0,0. These six-pixel margins leave a strip of
    // picture showing around the panel.
    panelHolder->setContentsMargins(6, 6, 6, 6);
    panelHolder->addWidget(Panel1);
    page->addLayout(panelHolder, 0, 0);

    ProgramIcon = named(new PlainLabel(Panel1), "ProgramIcon");
    ProgramIcon->setPixmap(picture(QStringLiteral("icono.jpg")));
    ProgramIcon->setFixedSize(33, 33);
    ProgramIcon->setToolTip(IconHint);

    KorvalenTitulo = label(Panel1, "KorvalenTitulo", QStringLiteral("K O R V A L E N"), Maroon);
    QFont titleFont = KorvalenTitulo->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    KorvalenTitulo->setFont(titleFont);

    ProductName = label(Panel1, "ProductName", QStringLiteral("Simulador de un procesador de 16 bits"),
                        Qt::black);
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);

    Version = label(Panel1, "Version", VersionText, Navy);
    Fecha = label(Panel1, "Fecha", ReleaseMonth);
    // The dashes stay when the settings key cannot be opened, because readStartCount returns
    // before setting the text.
    NumEjec = label(Panel1, "NumEjec", QStringLiteral("-----"), Navy, QStringLiteral("Numero de Ejecuciones"));
    setPixelFont(NumEjec, 13);
    NumEjec->setAlignment(Qt::AlignCenter);
    NumEjec->setMinimumWidth(60);

    // Empty here; FormCreate sets the credit after the pages are built.
    Autor = label(Panel1, "Autor", QString(), Qt::black, QStringLiteral("Autor del Programa"));
    setBackground(Autor, Lime);
    Autor->setContentsMargins(4, 1, 4, 1);

    LabelPagWEB = label(Panel1, "LabelPagWEB", QStringLiteral("Página WEB:"));
    PaginaInternet = named(new TLinkLabel(QStringLiteral("Sitio 1"), Panel1), "PaginaInternet");
    PaginaInternet->setToolTip(WebPage1);
    PaginaInternet2 = named(new TLinkLabel(QStringLiteral("Sitio 2"), Panel1), "PaginaInternet2");
    PaginaInternet2->setToolTip(WebPage2);
    EmailAutor = named(new TLinkLabel(ContactAddress, Panel1), "EmailAutor");
    EmailAutor->setToolTip(QStringLiteral("Escríbanos"));
    emailAlterno = named(new TLinkLabel(AlternateAddress, Panel1), "emailAlterno");
    emailAlterno->setToolTip(QStringLiteral("Soporte en Colombia"));
    // Hidden by default. showAlternateContactForColombia may show it, and nothing in this dialog
    // hides it again.
    emailAlterno->hide();
    connect(PaginaInternet, &TLinkLabel::clicked, this, &TAboutBox::PaginaInternetClick);
    connect(PaginaInternet2, &TLinkLabel::clicked, this, &TAboutBox::PaginaInternet2Click);
    connect(EmailAutor, &TLinkLabel::clicked, this, &TAboutBox::EmailAutorClick);
    connect(emailAlterno, &TLinkLabel::clicked, this, &TAboutBox::emailAlternoClick);

    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(8, 6, 8, 8);
    panel->setSpacing(5);

    auto *head = new QHBoxLayout;
    head->addWidget(ProgramIcon);
    head->addSpacing(8);
    head->addWidget(KorvalenTitulo);
    head->addStretch();
    panel->addLayout(head);
    panel->addWidget(ProductName);

    auto *release = new QGridLayout;
    release->setHorizontalSpacing(10);
    release->setVerticalSpacing(2);
    release->addWidget(Version, 0, 0);
    release->addWidget(Fecha, 1, 0);
    // Version and Fecha are stacked in column 0. NumEjec spans both of their rows in column 1,
    // centred vertically and pushed to the right.
    release->addWidget(NumEjec, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    panel->addLayout(release);

    auto *author = new QHBoxLayout;
    author->addWidget(Autor);
    author->addStretch();
    panel->addLayout(author);
    // This stretch pushes the web and mail rows to the bottom of the panel.
    panel->addStretch();

    auto *web = new QHBoxLayout;
    web->setSpacing(12);
    web->addWidget(LabelPagWEB);
    web->addWidget(PaginaInternet);
    web->addWidget(PaginaInternet2);
    web->addStretch();
    panel->addLayout(web);

    auto *mail = new QHBoxLayout;
    mail->setSpacing(12);
    mail->addWidget(EmailAutor);
    mail->addWidget(emailAlterno);
    mail->addStretch();
    panel->addLayout(mail);
}

void TAboutBox::buildHelpPage()
{
    Notas = named(new QPlainTextEdit(Ayuda), "Notas");
    Notas->setReadOnly(true);
    // The scroll bar is always present, so the text's width does not change as the help grows or
    // shrinks.
    Notas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Notas->setPlainText(QString::fromUtf8(HelpText));
    auto *page = new QVBoxLayout(Ayuda);
    page->setContentsMargins(2, 2, 2, 2);
    page->addWidget(Notas);
}

// The count is read first and may open its message, then the credit is set, then the second
// contact link is checked.
void TAboutBox::FormCreate()
{
    readStartCount();
    Autor->setText(AuthorCredit);
    showAlternateContactForColombia();
}

void TAboutBox::readStartCount()
{
    QString count;
    try {
        Registry reg;
        // A store that cannot be read or written holds no count at all, and the main window has
        // told of it already.
        if (!reg.openKey(regkey::Product, true))
            return;
        // The count is kept as raw text and shown exactly as stored, even when it is not a number.
        count = reg.readString(regkey::StartCount);
        reg.closeKey();
    } catch (const RegistryError &) {
        // A value of another type counts as an invalid start count below.
    }
    // Reached with an empty count when the read threw RegistryError, and that empty text then goes
    // to the check below.
    NumEjec->setText(count);

    // For example, "21" is shown and swaps the icon's tooltip, "20" keeps IconHint, and "abc" is
    // shown as is and also brings up BadStartCount.
    int32_t starts = 0;
    if (!conv::strictToInt(count, starts)) {
        showPlainMessage(this, BadStartCount);
        return;
    }
    if (starts > 20)
        ProgramIcon->setToolTip(ManyStartsHint);
}

void TAboutBox::showAlternateContactForColombia()
{
    // The language name is cut to its first 100 characters before the search. Each of the two
    // checks can only show the link, never hide it, so either one is enough.
    if (SystemLocale::languageName().left(100).contains(QStringLiteral("Colombia")))
        emailAlterno->show();
    // A key that will not open, or a RegistryError, leaves the link as the first check left it.
    try {
        Registry reg;
        if (reg.openKey(regkey::International, false)) {
            if (reg.readString(regkey::Country) == QStringLiteral("Colombia"))
                emailAlterno->show();
            reg.closeKey();
        }
    } catch (const RegistryError &) {
        // Unreadable: as if the value were absent, the link stays as it is.
    }
}

// A link the desktop cannot open is named on a line of its own, so that it can be copied by hand.
// The answer may come after the box was closed; the message then stands over the window that
// showed the box.
void TAboutBox::openLink(const QUrl &url)
{
    // The callback captures `url` by value, so the message still has the address if the failure is
    // reported later. The parent is chosen only when the callback runs.
    shellOpen(url, this, [this, url] {
        showMessageBox(isVisible() ? this : parentWidget(),
                       {LinkNotOpened + url.toDisplayString(), windowTitle(), QMessageBox::Warning, QMessageBox::Ok});
    });
}

// Each handler builds its address again on every click. Mail links carry MailSubject, and web
// links go out as QUrl parses the fixed text.
void TAboutBox::EmailAutorClick()
{
    openLink(mailLink(ContactAddress));
}

void TAboutBox::emailAlternoClick()
{
    openLink(mailLink(AlternateAddress));
}

void TAboutBox::PaginaInternetClick()
{
    openLink(QUrl(WebPage1));
}

void TAboutBox::PaginaInternet2Click()
{
    openLink(QUrl(WebPage2));
}
