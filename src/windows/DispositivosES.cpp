#include "windows/DispositivosES.h"

#include "app/Forms.h"
#include "engine/SimulationSession.h"
#include "lang/ErrorText.h"
#include "machine/Machine.h"
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/gui/Glyphs.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PlainLabel.h"
#include "platform/gui/WinColour.h"
#include "windows/AcercaDe.h"
#include "windows/Config.h"
#include "windows/FormKit.h"
#include "windows/KeyFilter.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <iterator>
#include <vector>

using namespace formkit;

namespace {
const QColor Teal(0x00, 0x80, 0x80);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Lime(0x00, 0xFF, 0x00);
const QColor Red(0xFF, 0x00, 0x00);
const QColor MonitorBackground(0x00, 0x40, 0x00);
const QColor KeyboardBackground(0x80, 0xFF, 0x80);
const QColor KeyboardCaption(0x00, 0x00, 0xA0);
// The last output's labels at their design size.
constexpr int DecimalPixels = 19;
constexpr int BinaryPixels = 12;


// Monitor font sizes in points by the options dialog's position.
constexpr int FontPoints[] = {5, 6, 9, 14, 20, 24};

// One of the machine's windows, like the tool windows: kept above the main window by the window
// manager (a click on the main window or the end-of-run report leaves it on top) and minimised
// only with it. A maximise box, no minimise box.
constexpr Qt::WindowFlags DeviceWindowFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint;

bool isControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 30;
}

// Lines brought in above those shown per refresh, while a program writes slowly or not at all.
constexpr uint64_t LinesAboveAtOnce = 1000;
// How long the model must stay quiet before the next lines above come: each refresh puts it off,
// so a program that writes fast leaves it alone.
constexpr int FillAboveMs = 40;

} // namespace

// The monitor's text. It keeps the newest line in sight unless the user has scrolled away from
// it, also when its height changes (a request's keyboard group takes the place of the output
// group) or its font does.
class MonitorView : public QPlainTextEdit {
public:
    explicit MonitorView(QWidget *parent) : QPlainTextEdit(parent)
    {
        // Only the user's own scrolling (wheel, keys, the bar) decides whether the view follows.
        connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
            follow_ = verticalScrollBar()->sliderPosition() >= verticalScrollBar()->maximum();
        });
    }

    bool following() const { return follow_; }
    void showNewest()
    {
        follow_ = true;
        moveCursor(QTextCursor::End);
        ensureCursorVisible();
    }
    int topBlock() const { return firstVisibleBlock().blockNumber(); }
    void setTopBlock(int number)
    {
        verticalScrollBar()->setValue(document()->findBlockByNumber(number).firstLineNumber());
    }
    int rowsShown() const
    {
        return viewport()->height() / std::max(1, QFontMetrics(font()).lineSpacing()) + 1;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        if (follow_)
            showNewest();
    }

private:
    bool follow_ = true;
};

TDispES::TDispES(Machine &machine, SimulationSession *session, QWidget *parent)
    : QDialog(parent, DeviceWindowFlags), session_(session), machine_(machine), keyboard_(machine_)
{
    buildForm();
    connectHandlers();
    FormCreate();
}

TDispES::~TDispES() = default;

void TDispES::reject()
{
}

// ---------------------------------------------------------------- form

void TDispES::buildForm()
{
    setObjectName(QStringLiteral("DispES"));
    setWindowTitle(QStringLiteral("Dispositivos de E/S"));

    LabelPpal = label(this, "LabelPpal", QStringLiteral("Estos son los dispositivos de Entrada/Salida."), QColor(),
                      QStringLiteral("Pantalla y Teclado"));
    LabelPpal->setAlignment(Qt::AlignCenter);

    // The monitor sits inside a bevel, like a screen in its case.
    auto *bezel = new QFrame(this);
    bezel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bezel->setLineWidth(2);
    monitor_ = named(new MonitorView(bezel), "Pantalla");
    Pantalla = monitor_;
    Pantalla->setReadOnly(true);
    monitorFocus_ = Pantalla->focusPolicy();
    Pantalla->setUndoRedoEnabled(false);
    Pantalla->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Pantalla->viewport()->setCursor(Qt::ArrowCursor);
    Pantalla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Pantalla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette screen = Pantalla->palette();
    screen.setColor(QPalette::Base, MonitorBackground);
    screen.setColor(QPalette::Text, Lime);
    Pantalla->setPalette(screen);
    QFont terminal(QStringLiteral("Terminal"));
    terminal.setStyleHint(QFont::TypeWriter);
    terminal.setFamilies({QStringLiteral("Terminal"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    terminal.setBold(true);
    terminal.setPointSize(FontPoints[1]);
    Pantalla->setFont(terminal);
    auto *bezelLayout = new QVBoxLayout(bezel);
    bezelLayout->setContentsMargins(8, 8, 8, 8);
    bezelLayout->addWidget(Pantalla);

    buildKeyboardGroup();
    buildMonitorGroup();
    // One band for both groups; the monitor group lies over the keyboard group until a request.
    auto *band = new QGridLayout;
    band->addWidget(GrupoTeclado, 0, 0);
    band->addWidget(GrupoMonitor, 0, 0);
    GrupoMonitor->raise();

    BotonOcultar = named(new QPushButton(QStringLiteral("O&cultar"), this), "BotonOcultar");

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);
    main->addWidget(LabelPpal);
    main->addWidget(bezel, 1);
    main->addLayout(band);
    main->addWidget(BotonOcultar, 0, Qt::AlignRight);
    // Never smaller than the controls need (more than the design's 277 x 222 with these fonts):
    // a longer caption or value widens the window rather than being cut.
    main->setSizeConstraint(QLayout::SetMinimumSize);
    resize(QSize(277, 341).expandedTo(minimumSizeHint()));
    setDefaultButton(this, BotonLeeTeclOK);
}

void TDispES::buildMonitorGroup()
{
    GrupoMonitor = named(new QGroupBox(QStringLiteral("Pantalla"), this), "GrupoMonitor");
    GrupoMonitor->setAutoFillBackground(true);
    LabelUltDato = label(GrupoMonitor, "LabelUltDato", QStringLiteral("Ultimo Dato:"), QColor(),
                         QStringLiteral("Ultimo Dato enviado a la Pantalla:"));
    SalidaPantallaDec = label(GrupoMonitor, "SalidaPantallaDec", QStringLiteral("Decimal"), Teal,
                              QStringLiteral("Ultimo Dato enviado a la Pantalla (Decimal)"));
    setPixelFont(SalidaPantallaDec, DecimalPixels, true);
    SalidaPantallaDec->setAlignment(Qt::AlignCenter);
    SalidaPantallaBin = label(GrupoMonitor, "SalidaPantallaBin", QStringLiteral("binario"), Teal,
                              QStringLiteral("Ultimo Dato enviado a la Pantalla (Binario)"));
    setPixelFont(SalidaPantallaBin, BinaryPixels);
    SalidaPantallaBin->setAlignment(Qt::AlignCenter);
    SalidaPantallaBin->setWordWrap(true);
    // A long value (32 binary digits, a float's decimal text) takes a smaller font, never more
    // width: the window keeps its size.
    for (QLabel *value : {SalidaPantallaDec, SalidaPantallaBin}) {
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("binario")));
    }
    BotonLimpiar = named(new QPushButton(QStringLiteral("&Limpiar Monitor"), GrupoMonitor), "BotonLimpiar");
    BotonLimpiar->setToolTip(QStringLiteral("Limpia el contenido del Monitor"));
    CheckBoxScrollPantalla = checkBox(GrupoMonitor, "CheckBoxScrollPantalla", QStringLiteral("&Ver Scroll Monitor"), false,
                                      QStringLiteral("Muestra la barra de desplazamiento en el monitor"));

    auto *picture = named(new PlainLabel(GrupoMonitor), "ImagenPantalla");
    picture->setPixmap(glyphPixmap(Glyph::Monitor, 32));
    picture->setToolTip(QStringLiteral("Ultimo Dato enviado a la Pantalla"));

    auto *grid = new QGridLayout(GrupoMonitor);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(LabelUltDato, 0, 0);
    grid->addWidget(SalidaPantallaDec, 1, 0);
    grid->addWidget(SalidaPantallaBin, 2, 0);
    grid->addWidget(picture, 0, 1, 3, 1);
    grid->addWidget(BotonLimpiar, 0, 2, 2, 1);
    grid->addWidget(CheckBoxScrollPantalla, 2, 2);
    grid->setColumnStretch(0, 1);
}

void TDispES::buildKeyboardGroup()
{
    GrupoTeclado = named(new QGroupBox(QStringLiteral("Leer del Teclado el dato que se pide"), this), "GrupoTeclado");
    setBackground(GrupoTeclado, KeyboardBackground);
    setFontColour(GrupoTeclado, KeyboardCaption);

    LetDecimal = label(GrupoTeclado, "LetDecimal", QStringLiteral("Decimal"), Blue);
    LetBinario = label(GrupoTeclado, "LetBinario", QStringLiteral("Binario"), Blue);
    CampoDecimal = named(new QLineEdit(GrupoTeclado), "CampoDecimal");
    CampoBinario = named(new QLineEdit(GrupoTeclado), "CampoBinario");
    // Room for the digits each field shows: five decimal, and the 17 binary ones of a value too
    // big for a word.
    const QFontMetrics digits(CampoBinario->font());
    CampoDecimal->setFixedWidth(digits.horizontalAdvance(QString(6, QLatin1Char('0'))) + 12);
    CampoBinario->setMinimumWidth(digits.horizontalAdvance(QString(17, QLatin1Char('0'))) + 12);
    CampoDecimalFlotante = named(new QLineEdit(GrupoTeclado), "CampoDecimalFlotante");
    BotonLeeTeclOK = named(new QPushButton(QStringLiteral("&Entrar Dato"), GrupoTeclado), "BotonLeeTeclOK");
    BotonLeeTeclOK->setEnabled(false);
    Errores = label(GrupoTeclado, "Errores", QString());
    Errores->setWordWrap(true);
    // Captions and messages in the group keep the window's text colours, the grey of a disabled
    // field or button among them; only the title is coloured. Each colour is set, since a palette
    // that sets none would still inherit the group's.
    for (QWidget *w : {static_cast<QWidget *>(CampoDecimal), static_cast<QWidget *>(CampoBinario),
                       static_cast<QWidget *>(CampoDecimalFlotante), static_cast<QWidget *>(BotonLeeTeclOK)}) {
        QPalette own = w->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                own.setColor(group, role, palette().color(group, role));
        w->setPalette(own);
    }

    auto *picture = named(new PlainLabel(GrupoTeclado), "ImagenTeclado");
    picture->setPixmap(glyphPixmap(Glyph::Keyboard, 32));
    picture->setToolTip(QStringLiteral("Teclado"));

    auto *grid = new QGridLayout(GrupoTeclado);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(LetDecimal, 0, 1, 1, 3);
    grid->addWidget(LetBinario, 0, 2);
    grid->addWidget(CampoDecimal, 1, 1);
    grid->addWidget(CampoBinario, 1, 2);
    // The float field takes the place of the two integer fields; the engine shows one or the other.
    grid->addWidget(CampoDecimalFlotante, 1, 1, 1, 2);
    grid->addWidget(BotonLeeTeclOK, 1, 3);
    grid->addWidget(Errores, 2, 0, 1, 4);
    grid->setColumnStretch(2, 1);
}

void TDispES::connectHandlers()
{
    connect(BotonOcultar, &QPushButton::clicked, this, &TDispES::BotonOcultarClick);
    connect(BotonLimpiar, &QPushButton::clicked, this, &TDispES::BotonLimpiarClick);
    connect(CheckBoxScrollPantalla, &QCheckBox::toggled, this, &TDispES::CheckBoxScrollPantallaClick);
    connect(CampoDecimal, &QLineEdit::textChanged, this, &TDispES::CampoDecimalChange);
    connect(CampoBinario, &QLineEdit::textChanged, this, &TDispES::CampoBinarioChange);
    connect(CampoDecimalFlotante, &QLineEdit::textChanged, this, &TDispES::CampoDecimalFlotanteChange);
    connect(BotonLeeTeclOK, &QPushButton::clicked, this, &TDispES::BotonLeeTeclOKClick);
    // A hidden window catches up when it is shown: at top speed the monitor's lines are not laid
    // out for nobody.
    connect(&machine_, &Machine::changed, this, [this](uint32_t what) {
        if ((what & Machine::DirtyDevices) && isVisible())
            refresh();
    });
    fillAbove_.setSingleShot(true);
    fillAbove_.setInterval(FillAboveMs);
    connect(&fillAbove_, &QTimer::timeout, this, [this] {
        if (isVisible())
            refresh();
    });

    // Typed keys only; the limits bind typing, not what a handler writes.
    // Control keys (editing, Enter) always pass.
    auto verdict = [](Keyboard::Key k) {
        return k == Keyboard::Key::Pass ? KeyVerdict::Pass : k == Keyboard::Key::Drop ? KeyVerdict::Drop : KeyVerdict::Refuse;
    };
    installKeyFilter(
        CampoDecimal,
        [verdict](QChar &c, const QLineEdit &) {
            return isControl(c) ? KeyVerdict::Pass : verdict(Keyboard::decimalKey(c));
        },
        Keyboard::DecimalLimit);
    installKeyFilter(
        CampoBinario,
        [](QChar &c, const QLineEdit &) {
            return c == QLatin1Char('0') || c == QLatin1Char('1') || isControl(c) ? KeyVerdict::Pass
                                                                                   : KeyVerdict::Refuse;
        },
        16);
    installKeyFilter(
        CampoDecimalFlotante,
        [verdict](QChar &c, const QLineEdit &edit) {
            return isControl(c) ? KeyVerdict::Pass : verdict(Keyboard::floatKey(c, edit.text()));
        },
        Keyboard::FloatLimit);
}

// ---------------------------------------------------------------- creation and options

void TDispES::FormCreate()
{
    const QString version = AboutBox ? AboutBox->Version->text() : QString();
    {
        Machine::Access m(machine_);
        m->devices.edit([&](Devices &d) { d.appendLine(QStringLiteral("Korvalen ") + version, wincolour::Lime); });
    }
    setFontColour(Errores, palette().color(QPalette::WindowText));
    Errores->setText(keyboard_.message());
    try {
        readStoredOptions();
    } catch (const RegistryError &error) {
        if (Registry::worthTelling(error))
            reportError(lang::errorText(error));
    }
    followOptions();
    refresh();
}

void TDispES::readStoredOptions()
{
    Registry registry;
    if (!registry.openKey(regkey::Options, true))
        return;
    if (registry.valueExists(regkey::MonitorLines)) {
        const int32_t lines = registry.readInteger(regkey::MonitorLines, 5000);
        if (Configuracion)
            Configuracion->NumLineas->setText(QString::number(lines));
    } else {
        registry.writeInteger(regkey::MonitorLines, 5000);
    }
    if (registry.valueExists(regkey::MonitorFontSize)) {
        const int32_t position = registry.readInteger(regkey::MonitorFontSize, 1);
        if (Configuracion)
            Configuracion->TamFuente->setValue(position);
    } else {
        registry.writeInteger(regkey::MonitorFontSize, 1);
    }
    registry.closeKey();
}

// The engine reads the options dialog's monitor and number-format settings at each use, also
// while the dialog is open: they are copied into the device model whenever they change.
void TDispES::followOptions()
{
    if (!Configuracion)
        return;
    TConfiguracion *options = Configuracion;
    auto copy = [this, options] {
        Machine::Access m(machine_);
        m->devices.edit([options](Devices &d) {
            d.options.setNumLineas(options->NumLineas->text());
            d.options.redondearFlot = options->RedondearFlot->isChecked();
            d.options.numCifrasDec = options->NumCifrasDec->text();
            d.options.elimCerosDecimales = options->ElimCerosDecimales->isChecked();
        });
    };
    connect(options->NumLineas, &QLineEdit::textChanged, this, copy);
    connect(options->NumCifrasDec, &QLineEdit::textChanged, this, copy);
    connect(options->RedondearFlot, &QCheckBox::toggled, this, copy);
    connect(options->ElimCerosDecimales, &QCheckBox::toggled, this, copy);
    copy();
    // The dialog's own handler reaches this window through DispES, which is not set yet.
    setMonitorFontSize(options->TamFuente->value());
}

void TDispES::setMonitorFontSize(int position)
{
    if (position < 0 || position >= int(std::size(FontPoints)))
        return;
    QFont f = Pantalla->font();
    f.setPointSize(FontPoints[position]);
    Pantalla->setFont(f);
    if (monitor_->following())
        monitor_->showNewest();
}

// ---------------------------------------------------------------- the view

void TDispES::refresh()
{
    // One lock for the whole refresh: the texts are copied under it and shown after it.
    KeyboardGroup k;
    QString dec, bin;
    uint32_t outputColour = 0;
    MonitorCopy monitor;
    {
        Machine::Access m(machine_);
        const Devices &d = m->devices.get();
        k = d.keyboard;
        dec = d.salidaPantallaDec;
        bin = d.salidaPantallaBin;
        outputColour = d.salidaColour;
        copyMonitor(d, monitor);
    }
    showMonitor(monitor);
    SalidaPantallaDec->setText(dec);
    SalidaPantallaBin->setText(bin);
    fitOutputLabels();
    setFontColour(SalidaPantallaDec, toQColor(outputColour));
    setFontColour(SalidaPantallaBin, toQColor(outputColour));
    setKeyboardGroupVisible(k.grupoTeclado);
    GrupoMonitor->setVisible(k.grupoMonitor);
    // While a request waits, a click anywhere in the window leaves the keyboard in the request's
    // field: the monitor takes none, or the digits typed next would be lost on it.
    Pantalla->setFocusPolicy(k.request == KeyboardGroup::Request::None ? monitorFocus_ : Qt::NoFocus);
    BotonOcultar->setVisible(k.botonOcultar);
    LetDecimal->setText(k.letDecimal);
    LetBinario->setVisible(k.letBinario);
    CampoDecimal->setVisible(k.campoDecimal);
    CampoBinario->setVisible(k.campoBinario);
    CampoDecimalFlotante->setVisible(k.campoDecimalFlotante);
    BotonLeeTeclOK->setEnabled(k.botonLeeTeclOK);
}

uint64_t TDispES::newLinesBudget() const
{
    return uint64_t(std::max(2 * monitor_->rowsShown(), 100));
}

void TDispES::copyMonitor(const Devices &d, MonitorCopy &c) const
{
    c.first = d.firstNumber();
    c.end = d.endNumber();
    c.scrolls = d.scrollRequests();
    c.from = std::max(shownEnd_, c.first);
    // Lines past the budget would be gone from sight before anyone saw them: a program that
    // writes faster than the view refreshes costs the view no more than one screenful.
    const uint64_t budget = newLinesBudget();
    const bool tooMany = c.end - c.from > budget;
    if (tooMany)
        c.from = c.end - budget;
    c.restart = (c.first >= shownEnd_ && shownEnd_ > shownFirst_) || c.from > shownEnd_;
    for (uint64_t n = c.from; n < c.end; ++n)
        c.added.push_back(d.numbered(n));
    const uint64_t top = c.restart ? c.from : std::max(shownFirst_, c.first);
    if (!tooMany) {
        for (uint64_t n = std::max(c.first, top > LinesAboveAtOnce ? top - LinesAboveAtOnce : 0); n < top; ++n)
            c.above.push_back(d.numbered(n));
    }
}

void TDispES::showMonitor(const MonitorCopy &monitor)
{
    const uint64_t first = monitor.first;
    const bool scrollAsked = monitor.scrolls != scrollsSeen_;
    if (!monitor.restart && first <= shownFirst_ && monitor.added.empty() && monitor.above.empty() && !scrollAsked)
        return;

    // Where the user has scrolled to, by the model's numbering, to keep that line at the top.
    const bool keepPlace = !monitor_->following() && shownEnd_ > shownFirst_;
    const uint64_t topLine = keepPlace ? shownFirst_ + uint64_t(monitor_->topBlock()) : 0;

    // Removal at the top, appending at the end and inserting above are separate changes: one
    // edit block over them would report, and lay out again, the whole document.
    QTextDocument *doc = Pantalla->document();
    QTextCursor c(doc);
    if (monitor.restart) {
        if (shownEnd_ > shownFirst_) {
            c.select(QTextCursor::Document);
            c.removeSelectedText();
        }
        shownFirst_ = shownEnd_ = monitor.from;
    } else if (first > shownFirst_) {
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(first - shownFirst_));
        c.removeSelectedText();
        shownFirst_ = first;
    }
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    for (const MonitorLine &line : monitor.added) {
        QTextCharFormat format;
        format.setForeground(toQColor(line.colour));
        if (shownEnd_ > shownFirst_)
            c.insertBlock(QTextBlockFormat(), format);
        c.insertText(line.text, format);
        ++shownEnd_;
    }
    c.endEditBlock();

    if (!monitor.above.empty()) {
        // Each line goes in before the first one shown, which moves down into a block of its own
        // and keeps its format.
        const QTextCharFormat firstFormat = doc->firstBlock().charFormat();
        const bool empty = shownEnd_ == shownFirst_;
        c.movePosition(QTextCursor::Start);
        c.beginEditBlock();
        for (size_t i = 0; i < monitor.above.size(); ++i) {
            const MonitorLine &line = monitor.above[i];
            QTextCharFormat format;
            format.setForeground(toQColor(line.colour));
            c.insertText(line.text, format);
            c.setBlockCharFormat(format);
            if (!empty || i + 1 < monitor.above.size())
                c.insertBlock(QTextBlockFormat(), empty ? format : firstFormat);
        }
        c.endEditBlock();
        shownFirst_ -= monitor.above.size();
        if (empty)
            shownEnd_ = shownFirst_ + monitor.above.size();
    }

    if (scrollAsked || monitor_->following()) {
        scrollsSeen_ = monitor.scrolls;
        monitor_->showNewest();
    } else if (keepPlace && topLine >= shownFirst_ && topLine < shownEnd_) {
        monitor_->setTopBlock(int(topLine - shownFirst_));
    }
    if (shownFirst_ > first)
        fillAbove_.start();
}

void TDispES::setWindowShown(bool shown)
{
    Machine::Access m(machine_);
    if (m->devices.get().windowShown != shown)
        m->devices.edit([shown](Devices &d) { d.windowShown = shown; });
}

void TDispES::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setWindowShown(inSight());
    if (!event->spontaneous()) {
        refresh();
        FormShow();
        // Outside a request the window opens with the keyboard on the monitor, where Enter
        // clears nothing: the window would otherwise start on "&Limpiar Monitor".
        if (GrupoTeclado->isHidden())
            Pantalla->setFocus();
    }
}

void TDispES::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitOutputLabels();
}

void TDispES::fitOutputLabels()
{
    const std::pair<QLabel *, int> labels[] = {{SalidaPantallaDec, DecimalPixels}, {SalidaPantallaBin, BinaryPixels}};
    for (const auto &[label, designPixels] : labels) {
        QFont font = label->font();
        font.setPixelSize(designPixels);
        const int room = label->contentsRect().width();
        while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > room)
            font.setPixelSize(font.pixelSize() - 1);
        if (font != label->font())
            label->setFont(font);
    }
}

void TDispES::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    setWindowShown(inSight());
}

bool TDispES::inSight() const
{
    return isVisible() && !isMinimized();
}

void TDispES::FormShow()
{
    if (GrupoTeclado->isHidden() || !isVisible())
        return;
    if (!CampoDecimal->isHidden())
        CampoDecimal->setFocus();
    else if (!CampoDecimalFlotante->isHidden())
        CampoDecimalFlotante->setFocus();
}

void TDispES::ShowDevicesModal()
{
    hideForModalShow(this);
    refresh();
    exec();
}

void TDispES::showKeyboardGroup(bool shown)
{
    {
        Machine::Access m(machine_);
        m->devices.edit([shown](Devices &d) { d.keyboard.grupoTeclado = shown; });
    }
    setKeyboardGroupVisible(shown);
}

void TDispES::setKeyboardGroupVisible(bool shown)
{
    // Hidden with the keyboard in it, the group would hand the keyboard on to the next control,
    // "&Limpiar Monitor"; the monitor takes it, where Enter clears nothing.
    if (!shown && GrupoTeclado->isAncestorOf(focusWidget()))
        Pantalla->setFocus();
    GrupoTeclado->setVisible(shown);
}

void TDispES::bringToFront()
{
    refresh();
    unminimise(this);
    show();
    raise();
    activateWindow();
    focusRequestField();
}

void TDispES::raiseForRequest()
{
    // Raised only: activating the window would take the keys the student types in the editor or
    // in the main window, and a digit meant for them would become the program's value. Nor is a
    // minimised window taken back: the status bar tells the student where the value is asked for.
    if (inSight())
        raise();
}

void TDispES::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Minimised, the window is out of sight: the main window's device panel signals the output.
    if (event->type() == QEvent::WindowStateChange)
        setWindowShown(inSight());
    // A student coming back to a waiting request finds the keyboard in its field.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        focusRequestField();
}

void TDispES::focusRequestField()
{
    // A student who was typing in the binary field keeps it.
    QWidget *focus = focusWidget();
    if (focus && focus->isVisible() && GrupoTeclado->isAncestorOf(focus))
        return;
    FormShow();
}

// ---------------------------------------------------------------- handlers

void TDispES::BotonOcultarClick()
{
    hide();
}

void TDispES::CheckBoxScrollPantallaClick()
{
    Pantalla->setVerticalScrollBarPolicy(CheckBoxScrollPantalla->isChecked() ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
}

void TDispES::BotonLimpiarClick()
{
    Machine::Access m(machine_);
    m->devices.edit([](Devices &d) { d.clearMonitor(); });
}

void TDispES::showKeyboard()
{
    // Written without their change handlers: the keyboard has run them already.
    auto show = [](QLineEdit *field, const QString &text) {
        if (field->text() == text)
            return;
        const QSignalBlocker blocker(field);
        field->setText(text);
    };
    show(CampoDecimal, keyboard_.decimalText());
    show(CampoBinario, keyboard_.binaryText());
    show(CampoDecimalFlotante, keyboard_.floatText());
    if (keyboard_.messageRed())
        setFontColour(Errores, Red);
    Errores->setText(keyboard_.message());
    BotonLeeTeclOK->setEnabled(keyboard_.okEnabled());
}

void TDispES::CampoDecimalChange()
{
    keyboard_.setDecimalText(CampoDecimal->text());
    showKeyboard();
}

void TDispES::CampoBinarioChange()
{
    keyboard_.setBinaryText(CampoBinario->text());
    showKeyboard();
}

void TDispES::CampoDecimalFlotanteChange()
{
    keyboard_.setFloatText(CampoDecimalFlotante->text());
    showKeyboard();
}

void TDispES::BotonLeeTeclOKClick()
{
    QString error;
    const Keyboard::Entered entered = session().enterData(keyboard_, error);
    showKeyboard();
    if (entered == Keyboard::Entered::Failed) {
        reportError(error);
        return;
    }
    // Shown modally for a request, the window closes once the button has done its work.
    if (isModal())
        accept();
}

SimulationSession &TDispES::session()
{
    if (session_)
        return *session_;
    if (!ownSession_)
        ownSession_ = std::make_unique<SimulationSession>(machine_);
    return *ownSession_;
}

void TDispES::reportError(const QString &text)
{
    showMessageBox(this, {text, QStringLiteral("Korvalen"), QMessageBox::Critical, QMessageBox::Ok});
}
