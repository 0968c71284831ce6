#pragma once
// The memory watcher's slots, which the engine checks after every instruction.

#include <QString>
#include <QStringList>
#include <array>

struct WatchSlot {
    bool active = false;
    QString address;         // as typed, hexadecimal
    QString current;         // the cell text as last seen
    QStringList history;     // earlier values, newest first, at most 5
    bool pauseOnChange = false;
    bool pauseOnEqual = false;
    QString compare;         // value that raises the equal alert
};

class WatchSlots {
public:
    static constexpr int Count = 6;

    WatchSlots() { slots_[0].active = true; } // the first slot is armed when the program starts

    const WatchSlot &operator[](int index) const { return slots_[size_t(index)]; }
    // Whether any slot is active with an address: most programs watch nothing, and the engine
    // asks after every instruction.
    bool anyArmed() const { return armed_; }

    // Changes one slot through `change`.
    template <typename F> void edit(int index, F &&change)
    {
        change(slots_[size_t(index)]);
        armed_ = false;
        for (const WatchSlot &w : slots_)
            armed_ = armed_ || (w.active && !w.address.isEmpty());
    }

private:
    std::array<WatchSlot, Count> slots_;
    bool armed_ = false;
};
