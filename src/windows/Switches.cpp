#include "windows/Switches.h"

#include "windows/FormKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace formkit;

TSwitch::TSwitch(QWidget *parent) : QDialog(parent, Qt::Tool)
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
        buttons[i] = b;
        row->addWidget(b);
    }

    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(12);
    const QColor text = palette().color(QPalette::WindowText);
    Estado = label(this, "Estado", QStringLiteral("0000000000000000"), text);
    Estado->setFont(mono);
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
    grid->addWidget(Estado, 1, 0);
    grid->addWidget(Indic, 2, 0);
    grid->addWidget(BotonOK, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    fixClientSize(this, 394, 92);
}
