#pragma once
// What changed since the views last looked: a mask of dirty bits and one span of memory rows,
// marked from any thread and taken by one delivery on the machine's thread. The span is taken
// only together with the rows' bit, and the rows' bit is set after the span has grown, so a
// delivery that comes between the two leaves the span for the next one: no row goes unseen.

#include <atomic>
#include <cstdint>
#include <functional>

class ChangeMarks {
public:
    // The bit that goes with the span of rows.
    static constexpr uint32_t Rows = 1u << 0;
    // Not a mark: set while a delivery is asked for, in the same word as the marks so that the
    // hot path reads one word.
    static constexpr uint32_t Pending = 1u << 31;

    // `post` asks for a delivery; it is called once for each batch of marks.
    explicit ChangeMarks(std::function<void()> post) : post_(std::move(post)) {}

    // Cheap enough to call on every write: between two deliveries the marks are usually set and
    // a delivery is asked for, which costs one load. The load is sequentially consistent (a plain
    // load on x86) so that, with the delivery's exchanges, a row added to the span just before
    // is either seen here unmarked or taken by that delivery.
    void mark(uint32_t bits)
    {
        const uint32_t wanted = bits | Pending;
        if (__builtin_expect((dirty_.load() & wanted) == wanted, 1))
            return;
        markSlow(wanted);
    }

    // A row (0..65534) changed: it joins the span, then the rows' bit is marked. The two steps
    // are apart so that tests can deliver between them.
    void markRow(int address)
    {
        growSpan(address);
        mark(Rows);
    }
    void growSpan(int address)
    {
        const uint32_t span = span_.load(std::memory_order_relaxed);
        if (uint32_t(address) < (span >> 16) || uint32_t(address) >= (span & 0xFFFFu))
            widen(uint32_t(address), span);
    }

    struct Taken {
        uint32_t what = 0;
        int first = 0; // the span of rows, empty (first > last) unless `what` has Rows
        int last = -1;
    };
    // Takes every mark; from here on marks ask for a new delivery.
    Taken take();

private:
    void markSlow(uint32_t wanted);
    void widen(uint32_t address, uint32_t span);

    // The span packs its first row in the high half and one past its last in the low half, so
    // that it grows and is taken in one step.
    static constexpr uint32_t EmptySpan = 0xFFFF0000u;

    std::atomic<uint32_t> dirty_{0};
    std::atomic<uint32_t> span_{EmptySpan};
    std::function<void()> post_;
};
