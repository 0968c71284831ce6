#pragma once
// Switching the display to 800x600. On X11 through xrandr when present; elsewhere no mode is
// offered and the switch takes its "not supported" path.

#include <QList>
#include <QString>

struct DisplayMode {
    int width = 0;
    int height = 0;
    QString output; // xrandr output name
    QString name;   // xrandr mode name
};

class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    // Mode number `index` of the current display; false once past the last.
    virtual bool enumMode(int index, DisplayMode &mode) = 0;
    // 0 the change would succeed, 1 a restart is needed, anything else not supported.
    virtual int testChange(const DisplayMode &mode) = 0;
    virtual void applyChange(const DisplayMode &mode) = 0;
};

// The real display (xrandr).
class SystemDisplayModes : public DisplayModes {
public:
    bool enumMode(int index, DisplayMode &mode) override;
    int testChange(const DisplayMode &mode) override;
    void applyChange(const DisplayMode &mode) override;

    // The modes of the connected outputs in `xrandr --query` output, the primary output's first.
    static QList<DisplayMode> parseQuery(const QString &text);

private:
    void load();

    bool loaded_ = false;
    QList<DisplayMode> modes_;
};

enum class SwitchOutcome { NoMode, Applied, NeedsRestart, NotSupported };

// Finds the first 800x600 mode (depth and rate not compared), tests and applies it.
SwitchOutcome switchTo800x600(DisplayModes &modes);
