#pragma once
// The speaker of port 13: a square wave on an ALSA playback device. The tone blocks its caller
// for its length; a stop request ends it within one period. Where no device opens, the tone
// lasts as long in silence.

#include <functional>
#include <string>

class Speaker {
public:
    explicit Speaker(std::string device = "default");

    // Sounds `frequency` Hz for `ms` milliseconds, ending early once `stop` returns true.
    // Returns whether a device took the sound (false: the time passed in silence).
    bool tone(int frequency, int ms, const std::function<bool()> &stop) const;

private:
    std::string device_;
};
