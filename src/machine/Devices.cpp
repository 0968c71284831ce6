/*
 * Monitor lines live in a deque, with first_ counting lines gone from the top, so line numbers
 * stay fixed through trimming and clearing.
 */
#include "machine/Devices.h"

#include "machine/TextConv.h"

void DeviceOptions::setNumLineas(const QString &text)
{
    numLineas_ = text;
    // Parses the text once per change and remembers whether it failed.
    capacityRead_ = conv::strictToInt(text, capacity_);
}

bool Devices::appendLine(const QString &text, uint32_t colour)
{
    if (lineCount() >= lineLimit_)
        return false;
    lines_.push_back({text, colour});
    return true;
}

void Devices::removeFirstLine()
{
    if (lines_.empty())
        return;
    lines_.pop_front();
    ++first_;
}

void Devices::clearMonitor()
{
    first_ += lines_.size();
    lines_.clear();
}
