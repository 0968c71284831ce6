#pragma once
// A vertical bar gauge that fills from the bottom and shows its percentage in the middle.

#include <QColor>
#include <QWidget>

class TCGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int progress READ progress WRITE setProgress)
    Q_PROPERTY(QColor foreColour READ foreColour WRITE setForeColour)
public:
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = 100;

    explicit TCGauge(QWidget *parent = nullptr);

    int progress() const { return progress_; }
    // Values outside the range are clamped to it.
    void setProgress(int value);
    QColor foreColour() const { return foreColour_; }
    void setForeColour(const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int progress_ = 0;
    QColor foreColour_ = Qt::green;
};
