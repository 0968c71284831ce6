/*
 * Holds the machine's shared texts, colours and usage counts, and turns each write into change
 * marks that reach the GUI thread as batched signals. Setters store the value, count register and
 * memory writes in writeCount_, and mark a dirty bit or a memory row in marks_. marks_ calls
 * postDelivery, which queues deliverSoon onto the machine's thread; there deliver runs at once or
 * waits on a single-shot timer, so deliveries stay at least 16 ms apart. Cell fills and empties
 * are kept in a bit array with per-word counts, so gauges count ranges instead of scanning texts.
 */
#include "machine/Machine.h"

#include "machine/TextConv.h"

#include <QHash>
#include <QMetaObject>
#include <deque>
#include <string>
#include <thread>

namespace {
// Minimum gap between two deliveries; 16 ms gives at most about 60 a second.
constexpr int DeliveryIntervalMs = 16;

const QString &zeros16()
{
    static const QString z(16, QLatin1Char('0'));
    return z;
}
} // namespace

// marks_ gets postDelivery as its way to ask for a delivery; the small models in the header are
// built on marks_, which is why it comes first.
Machine::Machine(QObject *parent) : QObject(parent), marks_([this] { postDelivery(); })
{
    // Single-shot, so a deferred delivery fires once; deliverSoon restarts it only when it is
    // idle.
    deliveryTimer_.setSingleShot(true);
    connect(&deliveryTimer_, &QTimer::timeout, this, &Machine::deliver);
    sinceDelivery_.start();
    // Sets the starting texts and marks everything dirty, so the first delivery paints every view.
    resetAll();
}

namespace {

// Copy and swap: the copy constructor and swap are inline, and for the uncounted shared texts
// they touch no reference count, where QString's assignment is a call into the library.
inline void assign(QString &to, const QString &from)
{
    QString copy(from);
    to.swap(copy);
}

// Cell texts that programs bring in (typed, sent from the editor, read from a file) are kept once
// in storage that is never freed, as texts without a reference count: the engine copies cell
// texts into registers and back on every instruction, and counted copies cost an atomic
// operation each. Only short texts are kept, and only so many, so the storage stays small.
QString interned(const QString &text)
{
    constexpr qsizetype LongestKept = 32;
    constexpr qsizetype MostKept = 1 << 20;
    // Texts that are already uncounted, empty or longer than 32 characters come back as given; so
    // does any new text once 2^20 are kept.
    if (conv::isUncounted(text) || text.isEmpty() || text.size() > LongestKept)
        return text;
    static std::mutex mutex;
    static QHash<QString, QString> kept;
    static std::deque<std::u16string> storage;
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = kept.constFind(text);
    if (found != kept.constEnd())
        return found.value();
    if (kept.size() >= MostKept)
        return text;
    // A deque never moves its existing elements when one is appended, so the raw views handed out
    // earlier stay valid.
    storage.emplace_back(reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size()));
    const std::u16string &chars = storage.back();
    const QString shared = QString::fromRawData(reinterpret_cast<const QChar *>(chars.data()), qsizetype(chars.size()));
    // Keyed by the caller's text: a later equal text finds this entry and gets back the same
    // shared view.
    kept.insert(text, shared);
    return shared;
}

} // namespace

void Machine::setCell(int address, const QString &text)
{
    MemoryRow &r = memory_[address];
    r.cell = interned(text);
    ++writeCount_;
    markUsed(address, !text.isEmpty());
    marks_.markRow(address);
}

void Machine::setTextOperand(int address, const QString &text)
{
    // Only the write count moves; no row is marked, as this column is never shown.
    memory_[address].textOperand = text;
    ++writeCount_;
}

void Machine::setDisplay(int address, const QString &text)
{
    memory_[address].display = text;
    ++writeCount_;
    marks_.markRow(address);
}

void Machine::setCellAndDisplay(int address, const QString &text)
{
    MemoryRow &r = memory_[address];
    // Unlike setCell, the text is stored as given, without being interned.
    assign(r.cell, text);
    assign(r.display, text);
    ++writeCount_;
    markUsed(address, !text.isEmpty());
    marks_.markRow(address);
}

void Machine::markUsed(int address, bool used)
{
    // Address >> 6 picks the word and & 63 the bit: address 130 is bit 2 of word 2.
    uint64_t &word = usedWords_[size_t(address) >> 6];
    const uint64_t bit = uint64_t(1) << (address & 63);
    // Returns early when the cell is already in that state, so the counts never drift on repeated
    // writes.
    if (bool(word & bit) == used)
        return;
    word ^= bit;
    usedInWord_[size_t(address) >> 6] += used ? 1 : -1;
    ++usageGeneration_;
    usedTotal_ += used ? 1 : -1;
    // usedFrom_ is kept only for cells at or above the start it was counted from.
    if (address >= countedFrom_)
        usedFrom_ += used ? 1 : -1;
}

int Machine::usedFrom(int first)
{
    // Recounts only for a new start; countedFrom_ begins at MemorySize, so the first call always
    // counts.
    if (first != countedFrom_) {
        countedFrom_ = first;
        usedFrom_ = usedCells(first, MemorySize - 1);
    }
    return usedFrom_;
}

int Machine::countUsed(int first, int last) const
{
    int count = 0;
    const int firstWord = first >> 6, lastWord = last >> 6;
    for (int w = firstWord; w <= lastWord; ++w) {
        // A word is whole unless the span starts or ends inside it; whole words use the kept
        // count. For 70..130, word 1 starts at bit 6 and word 2 ends at bit 2, so both are masked.
        const bool whole = (w != firstWord || (first & 63) == 0) && (w != lastWord || (last & 63) == 63);
        if (whole) {
            count += usedInWord_[size_t(w)];
            continue;
        }
        uint64_t bits = usedWords_[size_t(w)];
        if (w == firstWord)
            bits &= ~uint64_t(0) << (first & 63);
        if (w == lastWord && (last & 63) != 63)
            bits &= (uint64_t(1) << ((last & 63) + 1)) - 1;
        count += __builtin_popcountll(bits);
    }
    return count;
}

int Machine::usedCells(int first, int last) const
{
    if (first < 0)
        first = 0;
    if (last >= MemorySize)
        last = MemorySize - 1;
    if (first > last)
        return 0;
    // Count the smaller side: a span from 000 is the total less what lies above it.
    if (first == 0 && last >= MemorySize / 2)
        return usedTotal_ - (last == MemorySize - 1 ? 0 : countUsed(last + 1, MemorySize - 1));
    return countUsed(first, last);
}

void Machine::setReg(Reg r, const QString &text)
{
    // The engine often writes the same shared text again (a table entry, the same cell).
    if (regs_[r].constData() != text.constData() || regs_[r].size() != text.size())
        assign(regs_[r], text);
    ++writeCount_;
    markDirty(DirtyRegisters);
}

void Machine::setRegColour(Reg r, uint32_t colour)
{
    regColours_[r] = colour;
    markDirty(DirtyColours);
}

void Machine::setAlu(const QStringList &items)
{
    alu_ = items;
    markDirty(DirtyAlu);
}

void Machine::setAluColour(uint32_t colour)
{
    aluColour_ = colour;
    markDirty(DirtyAlu);
}

void Machine::setStatus(int panel, const QString &text)
{
    status_[panel] = text;
    markDirty(DirtyStatus);
}

void Machine::setMessage(const QString &text, uint32_t colour)
{
    message_ = text;
    messageColour_ = colour;
    markDirty(DirtyMessage);
}

void Machine::setMemGauge(int percent, uint32_t colour)
{
    memGauge_ = percent;
    memGaugeColour_ = colour;
    markDirty(DirtyGauges);
}

void Machine::setStackGauge(int percent, uint32_t colour)
{
    stackGauge_ = percent;
    stackGaugeColour_ = colour;
    markDirty(DirtyGauges);
}

void Machine::setDevicesColour(uint32_t colour)
{
    devicesColour_ = colour;
    markDirty(DirtyColours);
}

uint32_t Machine::restingColour(Reg r)
{
    // The general registers and the stack's sit in their group's colour, the others on the face.
    return r == AX || r == BX || r == CX || r == BP || r == SP ? wincolour::RegistersGroup : wincolour::BtnFace;
}

void Machine::putColoursAtRest(uint32_t devicesBefore)
{
    // A colour counts as painted when it equals the current read or write colour; only those are
    // put back.
    const uint32_t read = ReadColor.load(), write = WriteColor.load();
    const auto painted = [read, write](uint32_t c) { return c == read || c == write; };
    for (int r = 0; r < RegCount; ++r)
        if (painted(regColours_[r]))
            setRegColour(Reg(r), restingColour(Reg(r)));
    if (painted(aluColour_))
        setAluColour(wincolour::White);
    // The device group is compared with the write colour only, and goes back to the caller's
    // colour.
    if (devicesColour_ == write)
        setDevicesColour(devicesBefore);
    if (painted(devices.get().salidaColour))
        devices.edit([](Devices &d) { d.salidaColour = wincolour::Teal; });
    if (painted(switches.get().estadoColour))
        switches.edit([](SwitchBank &s) { s.estadoColour = wincolour::Teal; });
    // The painted cell rests in the read colour.
    if (highlightColour() != read)
        setHighlightColour(read);
}

void Machine::requestScroll(int row, int column)
{
    scrollRow_ = row;
    scrollCol_ = column;
    markDirty(DirtyScroll);
}

void Machine::resetAll()
{
    for (int a = 0; a < MemorySize; ++a)
        memory_[a] = MemoryRow();
    // The bit array and its counts are cleared with the rows so that every gauge reads zero;
    // usedFrom_ is zero for any start.
    usedWords_.fill(0);
    usedInWord_.fill(0);
    usedTotal_ = 0;
    usedFrom_ = 0;
    ++usageGeneration_;
    ++writeCount_;
    regs_[PC] = QStringLiteral("000");
    regs_[MAR] = QStringLiteral("000");
    regs_[MDR] = zeros16();
    regs_[IR] = QStringLiteral("00000");
    regs_[AX] = zeros16();
    regs_[BX] = zeros16();
    regs_[CX] = zeros16();
    regs_[BP] = QStringLiteral("F80");
    regs_[SP] = QStringLiteral("-");
    for (Reg f : {Z, N, C, O})
        regs_[f] = QStringLiteral("0");
    for (int r = 0; r < RegCount; ++r)
        regColours_[r] = restingColour(Reg(r));
    alu_.clear();
    aluColour_ = wincolour::White;
    status_[0] = QStringLiteral("Simulación Detenida.");
    status_[1] = QStringLiteral("-");
    status_[2] = QStringLiteral("No Hay ningún Programa en Memoria");
    message_.clear();
    messageColour_ = wincolour::WindowText;
    memGauge_ = stackGauge_ = 0;
    devicesColour_ = wincolour::DevicesAtRest;
    scrollRow_ = scrollCol_ = -1;
    marks_.growSpan(0);
    marks_.growSpan(MemorySize - 1);
    markDirty(DirtyAll);
}

QString Machine::decimalSeparator() const
{
    // Acquire pairs with the release store in setDecimalSeparator; zero means not yet set, giving
    // an empty text.
    const char16_t sep = decimalSeparator_.load(std::memory_order_acquire);
    return sep ? QString(QChar(sep)) : QString();
}

void Machine::giveWay() const
{
    // waiting_ rises while an Access blocks on the lock; this yields up to 1000 times, ending
    // early once nobody waits.
    for (int i = 0; i < 1000 && waiting_.load(std::memory_order_relaxed) > 0; ++i)
        std::this_thread::yield();
}

void Machine::postDelivery()
{
    // Queued by name, so deliverSoon runs later on the thread that owns this object.
    QMetaObject::invokeMethod(this, "deliverSoon", Qt::QueuedConnection);
}

void Machine::deliverSoon()
{
    // With 5 ms elapsed the timer is started for 11 ms; if it is already running, its firing will
    // take these marks too.
    const qint64 elapsed = sinceDelivery_.elapsed();
    if (elapsed >= DeliveryIntervalMs)
        deliver();
    else if (!deliveryTimer_.isActive())
        deliveryTimer_.start(int(DeliveryIntervalMs - elapsed));
}

void Machine::deliver()
{
    const ChangeMarks::Taken taken = marks_.take();
    // The clock restarts even when nothing was marked, so the next delivery still waits its
    // interval.
    sinceDelivery_.restart();
    if (taken.what == 0)
        return;
    // A span with first above last means no row was marked, and memoryChanged is not sent.
    if (taken.first <= taken.last)
        Q_EMIT memoryChanged(taken.first, taken.last);
    Q_EMIT changed(taken.what);
}
