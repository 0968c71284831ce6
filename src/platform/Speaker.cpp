#include "platform/Speaker.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned rate = 44100;
constexpr int periodMs = 50;
constexpr int periodFrames = int(rate) * periodMs / 1000;
constexpr unsigned latencyUs = 100000; // two periods buffered: no underrun between writes
constexpr int16_t amplitude = 8000;
// How often a wait looks at the stop request.
constexpr auto stopPoll = std::chrono::milliseconds(5);

// A machine without a sound card would print ALSA's complaint on every tone.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}

// Waits until `until` or a stop request; false on a stop request.
bool waitUntil(Clock::time_point until, const std::function<bool()> &stop)
{
    for (;;) {
        if (stop())
            return false;
        const auto now = Clock::now();
        if (now >= until)
            return true;
        std::this_thread::sleep_for(std::min<Clock::duration>(until - now, stopPoll));
    }
}

snd_pcm_t *openPcm(const std::string &device)
{
    static const bool quieted = (snd_lib_error_set_handler(quietAlsa), true);
    (void)quieted;
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1,
                           latencyUs) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

// Writes all of `frames`, recovering from an underrun; false when the device fails.
bool writeAll(snd_pcm_t *pcm, const std::vector<int16_t> &frames)
{
    snd_pcm_uframes_t done = 0;
    while (done < frames.size()) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, frames.data() + done, frames.size() - done);
        if (n < 0)
            n = snd_pcm_recover(pcm, int(n), 1);
        if (n < 0)
            return false;
        done += snd_pcm_uframes_t(n);
    }
    return true;
}

} // namespace

Speaker::Speaker(std::string device) : device_(std::move(device)) {}

bool Speaker::tone(int frequency, int ms, const std::function<bool()> &stop) const
{
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(std::max(ms, 0));
    snd_pcm_t *pcm = ms > 0 ? openPcm(device_) : nullptr;
    if (!pcm) {
        waitUntil(end, stop);
        return false;
    }

    // A frequency out of the device's range sounds as silence for its length.
    const bool audible = frequency > 0 && unsigned(frequency) < rate / 2;
    const long long totalFrames = (long long)rate * ms / 1000;
    long long written = 0;
    bool ok = true;
    bool stopped = false;
    std::vector<int16_t> period;
    for (int k = 0; written < totalFrames; ++k) {
        // Keep at most two periods ahead of the clock, also on a device that never blocks.
        if (k > 1 && !waitUntil(start + std::chrono::milliseconds((k - 1) * periodMs), stop)) {
            stopped = true;
            break;
        }
        const int n = int(std::min<long long>(periodFrames, totalFrames - written));
        period.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            // Square wave: the sign follows the half of the cycle the frame falls in.
            const long long cycle = (written + i) * 2 * frequency / rate;
            period[size_t(i)] = !audible ? 0 : (cycle % 2 ? -amplitude : amplitude);
        }
        if (!writeAll(pcm, period)) {
            ok = false;
            break;
        }
        written += n;
    }
    if (!stopped)
        stopped = !waitUntil(end, stop);
    if (stopped || !ok)
        snd_pcm_drop(pcm);
    else
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return ok;
}
