#pragma once
// The device window of port 1 as the engine and the window share it: the monitor's lines with
// their colours, the last-output labels, the keyboard group's state, the texts typed into the
// keyboard fields and the options the engine reads. It is one of the machine's small models,
// read and changed under the machine's lock; the window is a view of it.

#include "machine/WinColours.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <limits>

struct MonitorLine {
    QString text;
    uint32_t colour; // Windows colour value
};

// What the keyboard group shows. The engine prepares it for a request and puts it back; the
// window's field handlers enable and disable the button.
struct KeyboardGroup {
    bool grupoTeclado = true; // beneath the monitor group until the first request
    bool grupoMonitor = true;
    bool botonOcultar = true;
    bool campoDecimal = true;
    bool campoBinario = true;
    bool letBinario = true;
    bool campoDecimalFlotante = true;
    QString letDecimal = QStringLiteral("Decimal");
    bool botonLeeTeclOK = false; // enabled
    // The fields' texts as they stand, for a request that finds a value typed before it.
    QString campoDecimalText;
    QString campoDecimalFlotanteText;

    // The engine's request for a value: a binary word for LDT, a float for IN from port 1.
    enum class Request { None, Binary, Float };
    Request request = Request::None;
    // The monitor line, by its number, in which LDT's request wrote the instruction's text.
    // A command that withdraws the request to start LDT again keeps it: the request that comes
    // again finds its text still the monitor's last line and does not write it twice.
    static constexpr uint64_t NoPrompt = std::numeric_limits<uint64_t>::max();
    uint64_t promptLine = NoPrompt;
    // The group back as it was before the request: when the value has been entered, and when a
    // command that stops the run withdraws the request. Nothing while no request is open.
    void endRequest()
    {
        if (request == Request::None)
            return;
        promptLine = NoPrompt;
        grupoMonitor = true;
        grupoTeclado = false;
        botonOcultar = true;
        if (request == Request::Float) {
            letDecimal = QStringLiteral("Decimal");
            letBinario = true;
            campoDecimal = true;
            campoBinario = true;
            campoDecimalFlotante = false;
        }
        request = Request::None;
    }
};

// The options dialog's controls that the engine reads when it writes to the monitor.
struct DeviceOptions {
    // The monitor's capacity as the dialog's text; read as a number here, once per change, so
    // the trim after every output compares two integers.
    void setNumLineas(const QString &text);
    const QString &numLineas() const { return numLineas_; }
    // False while the text is no number: the trim that needs it fails then, at every use.
    bool capacity(int32_t &lines) const
    {
        lines = capacity_;
        return capacityRead_;
    }

    bool redondearFlot = false;
    QString numCifrasDec = QStringLiteral("3");
    bool elimCerosDecimales = false;

private:
    QString numLineas_ = QStringLiteral("5000");
    int32_t capacity_ = 5000;
    bool capacityRead_ = true;
};

class Devices {
public:
    // ---- monitor ----
    // Appends a line at the end; false, with nothing appended, when the monitor is full.
    bool appendLine(const QString &text, uint32_t colour);
    // Deletes the oldest line; nothing when there is none.
    void removeFirstLine();
    void clearMonitor();
    int lineCount() const { return int(lines_.size()); }
    const MonitorLine &line(int index) const { return lines_[size_t(index)]; }
    // The most lines the monitor can hold at all, like a text control that is full; trimming to
    // the user's capacity is the engine's work, not this limit's.
    void setLineLimit(int limit) { lineLimit_ = limit; }
    int lineLimit() const { return lineLimit_; }

    // Lines are numbered in the order they were appended, for the whole life of the program, so
    // a view that remembers which numbers it shows applies only the difference: lines gone from
    // the top, lines added at the end.
    uint64_t firstNumber() const { return first_; }
    uint64_t endNumber() const { return first_ + lines_.size(); }
    const MonitorLine &numbered(uint64_t number) const { return lines_[size_t(number - first_)]; }

    // Asks the view to bring the newest line into sight; a view compares the count it last saw.
    void requestScroll() { ++scrollRequests_; }
    uint64_t scrollRequests() const { return scrollRequests_; }

    // ---- the last value written to the monitor ----
    QString salidaPantallaDec = QStringLiteral("Decimal");
    QString salidaPantallaBin = QStringLiteral("binario");
    uint32_t salidaColour = wincolour::Teal; // both labels

    KeyboardGroup keyboard;
    DeviceOptions options;
    // Whether the window is on screen, as its view last reported it.
    bool windowShown = false;

private:
    std::deque<MonitorLine> lines_;
    uint64_t first_ = 0;
    uint64_t scrollRequests_ = 0;
    int lineLimit_ = std::numeric_limits<int>::max();
};
