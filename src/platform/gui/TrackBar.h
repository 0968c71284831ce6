#pragma once
// A horizontal track bar whose slider (the thumb) can be hidden while the track, its ticks and
// the labels beside it stay in place.

#include <QSlider>

class TrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(bool sliderVisible READ sliderVisible WRITE setSliderVisible)
public:
    explicit TrackBar(QWidget *parent = nullptr);

    bool sliderVisible() const { return sliderVisible_; }
    void setSliderVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool sliderVisible_ = true;
};
