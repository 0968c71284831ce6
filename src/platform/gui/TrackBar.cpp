/*
 * While sliderVisible_ is set, the slider paints as usual. Otherwise only the groove, and the tick
 * marks when ticks are on, are drawn through the current style, and the handle is left out. The
 * setter repaints only on a change.
 */
#include "platform/gui/TrackBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent) {}

void TrackBar::setSliderVisible(bool visible)
{
    if (sliderVisible_ == visible)
        return;
    sliderVisible_ = visible;
    update();
}

void TrackBar::paintEvent(QPaintEvent *event)
{
    if (sliderVisible_) {
        QSlider::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    // No part is drawn as hovered or pressed.
    option.activeSubControls = QStyle::SC_None;
    // Some styles fill the track up to the thumb; without a thumb no position shows.
    option.sliderPosition = option.minimum;
    option.sliderValue = option.minimum;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
