/*
 * Widens the packed row span by compare-and-exchange, and asks for a delivery only when the
 * pending bit was clear before.
 */
#include "machine/ChangeMarks.h"

#include <algorithm>

void ChangeMarks::widen(uint32_t address, uint32_t span)
{
    for (;;) {
        const uint32_t first = std::min(span >> 16, address);
        const uint32_t end = std::max(span & 0xFFFFu, address + 1);
        const uint32_t wider = (first << 16) | end;
        // A failed compare_exchange_weak reloads span, so the loop recomputes from the current
        // value. A span that already covers the address needs no store.
        if (wider == span || span_.compare_exchange_weak(span, wider))
            return;
    }
}

void ChangeMarks::markSlow(uint32_t wanted)
{
    const uint32_t before = dirty_.fetch_or(wanted);
    if (!(before & Pending))
        post_();
}

ChangeMarks::Taken ChangeMarks::take()
{
    Taken taken;
    taken.what = dirty_.exchange(0) & ~Pending;
    if (taken.what & Rows) {
        const uint32_t span = span_.exchange(EmptySpan);
        taken.first = int(span >> 16);
        taken.last = int(span & 0xFFFFu) - 1;
    }
    return taken;
}
