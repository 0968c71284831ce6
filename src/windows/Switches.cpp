/*
 * A tool window of sixteen checkable buttons, F at the left to 0 at the right, whose checked
 * states make a 16-character word of '1' and '0'. A click writes the word to the machine's switch
 * bank under its lock. The window follows the bank through Machine::changed, showing the word in
 * Estado over the letters in Indic, on the background colour the bank holds.
 */
#include "windows/Switches.h"

#include "machine/Machine.h"
#include "windows/FormKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

using namespace formkit;

namespace {

QColor fromWinColour(uint32_t c)
{
    // The colour is packed with red in the low byte, then green, then blue: 0x0000FF00 gives green
    // 0xFF, with red and blue 0.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

TSwitch::TSwitch(Machine &machine, QWidget *parent) : QDialog(parent, Qt::Tool), machine_(machine)
{
    buildForm();
}

TSwitch::~TSwitch() = default;

void TSwitch::buildForm()
{
    setObjectName(QStringLiteral("Switch"));
    setWindowTitle(QStringLiteral("Switches - Puerto 9"));
    setBackground(this, QColor(0x00, 0x80, 0x80));

    const QString names = QStringLiteral("FEDCBA9876543210");
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    for (int i = 0; i < 16; ++i) {
        const QString caption = names.mid(i, 1);
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("bt") + caption.toLower());
        b->setCheckable(true);
        b->setFixedSize(22, 28);
        // The default palette keeps the window's teal background from carrying into the buttons.
        b->setPalette(QPalette());
        buttons[i] = b;
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { BotonPress(b); });
    }

    // One fixed-pitch font for both labels keeps each bit of Estado over its letter in Indic.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(12);
    const QColor text = palette().color(QPalette::WindowText);
    Estado = label(this, "Estado", QStringLiteral("0000000000000000"), text);
    Estado->setFont(mono);
    // The label fills its background so the colour refresh puts in the palette's Window role
    // shows.
    Estado->setAutoFillBackground(true);
    Indic = label(this, "Indic", names, text);
    Indic->setFont(mono);

    BotonOK = named(new QPushButton(QStringLiteral("&Ok"), this), "BotonOK");
    BotonOK->setToolTip(QStringLiteral("Ok!!!"));
    BotonOK->setPalette(QPalette());
    connect(BotonOK, &QPushButton::clicked, this, &QWidget::hide);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(2);
    grid->addLayout(row, 0, 0, 1, 2);
    grid->addWidget(Estado, 1, 0, Qt::AlignLeft);
    grid->addWidget(Indic, 2, 0, Qt::AlignLeft);
    grid->addWidget(BotonOK, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    fixClientSize(this, 394, 92);
    setDefaultButton(this, nullptr);

    connect(&machine_, &Machine::changed, this, [this](uint32_t what) {
        if (what & Machine::DirtySwitches)
            refresh();
    });
    // Shows the bank's word and colour before any change arrives.
    refresh();
}

void TSwitch::BotonPress(QPushButton *button)
{
    QString word;
    // buttons[0] is switch F, so the word's first character is F's state: checking only F gives
    // "1000000000000000".
    for (const QPushButton *b : buttons)
        word += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    {
        Machine::Access m(machine_);
        m->switches.edit([&](SwitchBank &s) { s.estado = word; });
    }
    Estado->setText(word);
    setFontColour(button, button->isChecked() ? QColor(0x00, 0xFF, 0x00) : QPalette().color(QPalette::WindowText));
}

void TSwitch::refresh()
{
    QString word;
    uint32_t colour = 0;
    {
        Machine::Access m(machine_);
        word = m->switches.get().estado;
        colour = m->switches.get().estadoColour;
    }
    Estado->setText(word);
    QPalette p = Estado->palette();
    p.setColor(QPalette::Window, fromWinColour(colour));
    Estado->setPalette(p);
}

void TSwitch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}
