#include "engine/ExceptionPaths.h"

#include "machine/RunTiming.h"
#include "machine/TextConv.h"

#include <stdexcept>

namespace {

const QString &emptyText()
{
    static const QString e;
    return e;
}

// Colour of the stack gauge by its clamped figure.
uint32_t stackGaugeColour(int percent)
{
    if (percent < 70)
        return wincolour::Lime;
    if (percent < 90)
        return wincolour::Yellow;
    return wincolour::Red;
}

uint32_t memoryGaugeColour(int percent)
{
    return percent > 89 ? wincolour::Red : wincolour::Lime;
}

int clampPercent(int value)
{
    return value < 0 ? 0 : (value > 100 ? 100 : value);
}

} // namespace

const Simulacion::SpeedBand Simulacion::FastBand{55, 55000, false, u"Hz", u"Hertz (ciclos por segundo)"};
const Simulacion::SpeedBand Simulacion::FastAnimatedBand{18, 18000, false, u"Hz", u"Hertz (ciclos por segundo)"};
const Simulacion::SpeedBand Simulacion::MiddleBand{8, 8000000, false, u"mHz",
                                                   u"miliHertz(mHz), NO MegaHertz(MHz) (un mHz es 1Hz/1000)"};
const Simulacion::SpeedBand Simulacion::SlowBand{3, 3000000000u, true, u"\u00B5Hz",
                                                 u"microHertz(\u00B5Hz) (1 \u00B5Hz es 1Hz/1000000)"};

Simulacion::Simulacion(Machine &machine, SimulationHost &host, QChar decimalSeparator)
    : machine_(machine), host_(host), decimalSeparator_(decimalSeparator)
{
}

Simulacion::~Simulacion()
{
    join();
}

void Simulacion::start()
{
    thread_ = std::thread([this] { Execute(); });
}

void Simulacion::join()
{
    if (thread_.joinable())
        thread_.join();
}

// ---------------------------------------------------------------- the thread

void Simulacion::Execute()
{
    bool started = false;
    for (;;) {
        try {
            if (!started) {
                started = true;
                startSteps();
            }
            while (!QuitFlag()) {
                while (RunFlag())
                    instructionBatch();
                idlePass();
            }
            break;
        } catch (const SimulationStopped &) {
            abandoning_ = false;
            finishing_ = false;
            // What a command left to write after an instruction that never finished is written
            // all the same.
            Machine::Access a(machine_);
            handOff_.runThen(a);
            break; // the program is ending
        } catch (...) {
            // The thread stays, so that the next Run works.
            unexpectedErrorStop();
        }
    }
}

void Simulacion::unexpectedErrorStop()
{
    Machine::Access a(machine_);
    const Held held(*this, a);
    blankCellStop();
    if (finishing_)
        commandsTurn();
}

void Simulacion::startSteps()
{
    machine_.setProgramCounter(0);
    machine_.setHighlightColour(machine_.ReadColor.load());
    passCounter_ = 0;
    sampleCount_ = 0;
    tickSum_ = 0;
    lastTick_ = host_.tickCount();
    timedCount_ = 0;
    instructionLimit_ = host_.instructionLimit();
    machine_.setDecimalSeparator(decimalSeparator_.isNull() ? QChar(u',') : decimalSeparator_);
}

void Simulacion::idlePass()
{
    {
        Machine::Access a(machine_);
        const Held held(*this, a);
        if (passCounter_ >= 8) {
            passCounter_ = 0;
            idleRefresh();
        } else {
            ++passCounter_;
        }
    }
    const WaitingForRun waiting(*this);
    host_.waitForRun(timing::IdleSleep, machine_.runState_);
}

void Simulacion::instructionBatch()
{
    // A session that goes away ends its engine even at full speed, where no wait would notice.
    if (host_.stopping())
        throw SimulationStopped{};
    {
        Machine::Access a(machine_);
        const Held held(*this, a);
        const uint32_t start = lastTick_;
        band_ = &speedBand();
        try {
            // The run is tested again under the lock: a command may have stopped it since the
            // loop looked, and then not even a fetch belongs to it.
            for (int n = 0; n < BatchLength && RunFlag(); ++n) {
                instructionPass();
                if (lastTick_ - start >= BatchMilliseconds)
                    break;
            }
            // An instruction that a command let finish is over: the command has its turn. (The
            // run that command stopped cannot have started again meanwhile: Run waits for this.)
            if (finishing_)
                commandsTurn();
        } catch (const InstructionAbandoned &) {
            // Its run is over: nothing of it is counted, and what the command wrote stands.
            abandoning_ = false;
            finishing_ = false;
        }
        closeSample();
    }
    machine_.giveWay();
}

void Simulacion::instructionPass()
{
    // Most passes change neither BP, nor the stack's emptiness, nor which cells are used.
    const QString &bp = reg(Machine::BP), &sp = reg(Machine::SP);
    if (bp.constData() != lastBpText_.constData() || bp.size() != lastBpText_.size()
        || m()->usageGeneration() != stackGeneration_ || stackBase_ != stackGaugeBase_
        || (sp.size() == 1 && sp[0] == u'-'))
        stackGauge();
    if (passCounter_ >= 8) {
        passCounter_ = 0;
        memoryGaugeForInstruction();
    } else {
        ++passCounter_;
    }
    fetch();
    if (!RunFlag())
        waitToExecute();
    cycleGuard([this] { decodeAndDispatch(); });
    endOfInstruction();
}

// Paused with an instruction fetched, until Run. A reset, a new program or an open meanwhile
// ends the run it was fetched for: the wait then leaves it (see withoutLock), and the next run
// fetches at the counter the command left.
void Simulacion::waitToExecute()
{
    const WaitingForRun waiting(*this);
    const Restartable restartable(*this);
    while (!RunFlag())
        hostCall([&] { host_.waitForRun(timing::RunTestInterval, machine_.runState_); });
}

void Simulacion::publish()
{
    for (uint32_t bits = unpublished_; bits; bits &= bits - 1) {
        const auto r = Machine::Reg(__builtin_ctz(bits));
        machine_.setReg(r, regs_[r]);
    }
    unpublished_ = 0;
    if (statisticsUnpublished_) {
        machine_.statistics.markChanged();
        statisticsUnpublished_ = false;
    }
    seenWrites_ = machine_.writeCount();
}

void Simulacion::takeIn()
{
    if (machine_.writeCount() == seenWrites_)
        return;
    for (int r = 0; r < Machine::RegCount; ++r)
        regs_[size_t(r)] = machine_.reg(Machine::Reg(r));
    ++decodeEpoch_;
    seenWrites_ = machine_.writeCount();
}

// ---------------------------------------------------------------- gauges

void Simulacion::stackGauge()
{
    const QString &bp = reg(Machine::BP);
    if ((bp.constData() != lastBpText_.constData() || bp.size() != lastBpText_.size()) && bp != lastBpText_) {
        lastBpText_ = bp;
        lastBpValue_ = conv::lenientToInt(bp, 16);
    }
    stackBase_ = lastBpValue_;
    // A BP text outside the memory's addresses must neither read outside it nor divide by zero.
    if (stackBase_ < 0)
        stackBase_ = 0;
    if (stackBase_ > Machine::MemorySize - 1)
        stackBase_ = Machine::MemorySize - 1;
    const QString &sp = reg(Machine::SP);
    if (sp.size() == 1 && sp[0] == u'-') {
        usedCells_ = 0;
        stackGeneration_ = ~uint64_t(0);
        return;
    }
    // Nothing to count again while no cell has filled or emptied and the base is where it was.
    if (m()->usageGeneration() == stackGeneration_ && stackBase_ == stackGaugeBase_)
        return;
    stackGeneration_ = m()->usageGeneration();
    stackGaugeBase_ = stackBase_;
    usedCells_ = m()->usedFrom(stackBase_);
    const int percent = clampPercent(usedCells_ * 100 / (Machine::MemorySize - stackBase_));
    if (percent != m()->stackGauge() || stackGaugeColour(percent) != m()->stackGaugeColour())
        m()->setStackGauge(percent, stackGaugeColour(percent));
}

void Simulacion::memoryGaugeForInstruction()
{
    const int used = usedCells_ + m()->usedCells(0, Machine::MemorySize - 1) - m()->usedFrom(stackBase_);
    const int percent = clampPercent(used * 100 / Machine::MemorySize);
    m()->setMemGauge(percent, memoryGaugeColour(percent));
}

void Simulacion::idleRefresh()
{
    const int used = m()->usedCells(0, Machine::MemorySize - 1);
    const int percent = clampPercent(used * 100 / Machine::MemorySize);
    m()->setMemGauge(percent, memoryGaugeColour(percent));

    const int rows = m()->editorUsage.get().rows;
    const int editorPercent = rows > 1 ? m()->editorUsage.get().usedRows * 100 / (rows - 1) : 0;
    m()->editorUsage.edit([editorPercent](EditorUsage &u) {
        u.text = QStringLiteral("Uso de Memoria: ") + QString::number(editorPercent) + QLatin1Char('%');
    });
}

// ---------------------------------------------------------------- fetch, decode, dispatch

const QString &Simulacion::readMemory(int address) const
{
    if (address < 0 || address >= Machine::MemorySize)
        return emptyText();
    return m()->cell(address);
}

void Simulacion::fetch()
{
    const int pc = machine_.programCounter();
    fetchedAt_ = pc;
    handOff_.instructionStarts();
    if (animating()) {
        animatedFetch(pc);
        return;
    }
    if (pc >= 0 && pc < Machine::MemorySize - 1) {
        setReg(Machine::MAR, conv::address3(pc));
        setReg(Machine::MDR, m()->cell(pc));
        setReg(Machine::IR, reg(Machine::MDR));
        machine_.setProgramCounter(pc + 1);
        setReg(Machine::PC, conv::address3(pc + 1));
        return;
    }
    setReg(Machine::MAR, conv::addressRegisterText(pc));
    setReg(Machine::MDR, readMemory(pc));
    setReg(Machine::IR, reg(Machine::MDR));
    machine_.setProgramCounter(pc + 1);
    setReg(Machine::PC, conv::addressRegisterText(pc + 1));
}

void Simulacion::animatedFetch(int pc)
{
    // Nothing the fetch writes is changed by fetching again.
    const Restartable restartable(*this);
    if (animating()) {
        animationStep(narration(u"Leo en PC la proxima direccion a ejecutar: ", conv::addressRegisterText(pc)), Machine::PC,
                      readColour());
        narrate(QStringLiteral("Envio al MAR la proxima direccion de mem a leer."));
        colour(Machine::MAR, readColour());
    }
    setReg(Machine::MAR, conv::addressRegisterText(pc));
    if (animating()) {
        stepPause();
        colour(Machine::MAR, wincolour::BtnFace);
        if (machine_.settings.SeguirMemInst.load() && pc >= 0 && pc < Machine::MemorySize)
            m()->requestScroll(pc + 1, 2);
        narrate(QStringLiteral("Llevo al MDR el contenido de dicha dirección de memoria."));
        colour(Machine::MDR, readColour());
    }
    setReg(Machine::MDR, readMemory(pc));
    if (animating()) {
        stepPause();
        colour(Machine::MDR, wincolour::BtnFace);
        narrate(QStringLiteral("Le entrego al IR el dato para que lo decodifique e incremento el PC."));
        colour(Machine::IR, readColour());
    }
    setReg(Machine::IR, reg(Machine::MDR));
    machine_.setProgramCounter(pc + 1);
    setReg(Machine::PC, conv::addressRegisterText(pc + 1));
    if (animating()) {
        colour(Machine::PC, readColour());
        stepPause();
        colour(Machine::IR, wincolour::BtnFace);
        colour(Machine::PC, wincolour::BtnFace);
    }
}

const Simulacion::DispatchTable &Simulacion::dispatchTable()
{
    static const DispatchTable table = [] {
        DispatchTable t{};
        bindLoadStoreMove(t);
        bindStack(t);
        bindIncrementDecrement(t);
        bindArithmetic(t);
        bindFlagsAndJumps(t);
        bindKeyboardAndMonitor(t);
        bindIndexedTransfer(t);
        bindBitwiseLogic(t);
        bindShiftsRotations(t);
        bindFloatArithmetic(t);
        bindPorts(t);
        t[90] = &Simulacion::NOP;
        t[99] = &Simulacion::HLT;
        return t;
    }();
    return table;
}

void Simulacion::decode(const QString &ir, Decoded &d)
{
    d.text = ir.constData();
    d.size = ir.size();
    // Two digits are what cells almost always start with; anything else takes the full reading.
    d.twoDigits = ir.size() >= 2 && ir[0].isDigit() && ir[1].isDigit() && ir[0].unicode() < 128
                  && ir[1].unicode() < 128;
    d.code = d.twoDigits ? (ir[0].unicode() - u'0') * 10 + (ir[1].unicode() - u'0') : 0;
    const QStringView operand = QStringView(ir).mid(2, 3);
    d.operandShared = conv::sharedHexText(operand, &d.operand);
    d.jump = conv::lenientToInt(operand, 16);
    if (!d.operandShared)
        d.operand = d.jump;
    d.named = registerNamed(QStringView(ir).mid(2, 2));
}

const Simulacion::Decoded &Simulacion::decodeAgain()
{
    // IR changed within the instruction (someone wrote it during a pause): read it as it is.
    decode(reg(Machine::IR), decodedOther_);
    decodedOther_.epoch = decodeEpoch_;
    current_ = &decodedOther_;
    return decodedOther_;
}

void Simulacion::decodeAndDispatch()
{
    const QString &ir = reg(Machine::IR);
    const int at = fetchedAt_;
    // Only a shared text stays the same text for as long as it is kept.
    Decoded &d = conv::isUncounted(ir) && at >= 0 && at < Machine::MemorySize ? decodedCells_[size_t(at)]
                                                                               : decodedOther_;
    if (&d == &decodedOther_ || !isCurrent(d)) {
        decode(ir, d);
        d.epoch = decodeEpoch_;
    }
    current_ = &d;
    int32_t code = d.code;
    if (!d.twoDigits && !conv::strictToInt(QStringView(ir).left(2), code))
        throw std::runtime_error("operation code");
    const uint32_t index = uint32_t(code);
    const Body body = index < 100 ? dispatch_[index] : nullptr;
    if (body)
        (this->*body)();
    else
        invalidOperationCode();
}

// ---------------------------------------------------------------- conventions

void Simulacion::pause(int ms)
{
    hostCall([&] { host_.sleep(ms); });
}

HostAnswer Simulacion::ask(const HostQuestion &question, HostAnswer skipped)
{
    return hostCall(skipped, [&] { return host_.ask(question); });
}

void Simulacion::startAgainLater()
{
    machine_.setProgramCounter(fetchedAt_);
    setReg(Machine::PC, conv::addressRegisterText(fetchedAt_));
    machine_.putColoursAtRest(handOff_.devicesBeforeFlash());
    commandsTurn();
    // Left as an abandoned one: the counter stays where it is now.
    abandoning_ = true;
    throw InstructionAbandoned{};
}

void Simulacion::commandsTurn()
{
    finishing_ = false;
    // What the command writes goes over what the instruction wrote, and is what the engine
    // computes with next: written under the engine's own hold of the lock, it is taken in here
    // rather than counted as the engine's.
    publish();
    handOff_.runThen(*access_);
    takeIn();
}

bool Simulacion::askToIgnore(const QString &text, const QString &title)
{
    // Over a running program the question holds the run; a command given while it is open
    // (a pause, a reset, a new program) takes the run out of Asking, and then a Yes leaves it
    // where that command put it.
    const bool holds = machine_.moveRun({RunState::Running}, RunState::Asking);
    const Restartable restartable(*this);
    // The question comes before the instruction writes its result: an instruction that open
    // lets finish starts again instead. One whose question a command answered meanwhile goes on.
    const bool ignored = ask({text, title, HostIcon::Question, HostButtons::YesNo}, HostAnswer::Yes) == HostAnswer::Yes;
    if (holds && ignored)
        machine_.moveRun({RunState::Asking}, RunState::Running);
    return ignored;
}

void Simulacion::askToIgnoreOrStop(const QString &text, const QString &title, const ProgramError &error)
{
    if (!askToIgnore(text, title))
        programErrorStop(error.message, error.status, error.detail);
}

HostAnswer Simulacion::askOverRun(const HostQuestion &question, HostAnswer pauses, HostAnswer skipped)
{
    const bool holds = machine_.moveRun({RunState::Running}, RunState::Asking);
    const HostAnswer answer = ask(question, skipped);
    if (answer == pauses) {
        // The run button's pause, never its click: a run paused or stopped meanwhile stays so.
        hostCall([this] { host_.pauseRun(); });
        // The question is over: Asking never outlives it, even where a host paused nothing.
        machine_.moveRun({RunState::Asking}, RunState::Paused);
    } else if (holds) {
        machine_.moveRun({RunState::Asking}, RunState::Running);
    }
    return answer;
}

void Simulacion::followCell(int address)
{
    if (!machine_.settings.SeguirMem.load())
        return;
    // The grid has no row for such an address: the cycle's error handler stops the run.
    if (address < 0 || address >= Machine::MemorySize)
        throw std::out_of_range("grid row");
    m()->requestScroll(address + 1, 2);
}

void Simulacion::animatedMemoryHighlight(int address, bool write)
{
    machine_.setHighlightColour(write ? writeColour() : readColour());
    const CounterAt at(*this, address);
    followCell(address);
    stepPause();
}

void Simulacion::animatedMemoryAccess(int address, const QString &narration)
{
    const CounterAt at(*this, address);
    AnimateMemoryAccess(address, narration);
}

void Simulacion::writeMemory(int address, const QString &text)
{
    if (address < 0 || address >= Machine::MemorySize)
        throw std::out_of_range("memory address");
    m()->setCellAndDisplay(address, text);
    decodedCells_[size_t(address)].text = nullptr;
}

QStringView Simulacion::operandText() const
{
    return QStringView(reg(Machine::IR)).mid(2, 3);
}

QString Simulacion::addressText(QStringView text, int &value)
{
    if (const QString *shared = conv::sharedHexText(text, &value))
        return *shared;
    value = conv::lenientToInt(text, 16);
    return text.toString();
}

int32_t Simulacion::readTextValue(const QString &text, int base) const
{
    const int32_t value = conv::lenientToInt(text, base);
    if (conv::isUncounted(text))
        valueCacheFor(text) = {text.constData(), text.size(), base, value};
    return value;
}

// ---------------------------------------------------------------- engine services

void Simulacion::AnimateMemoryAccess(int address, const QString &narration)
{
    if (!animating())
        return;
    followCell(address);
    narrate(narration);
    stepPause();
    machine_.setHighlightColour(readColour());
}

void Simulacion::AskWatchAlert(int slot, WatchVariant variant, const QString &address,
                               const QString &oldValue, const QString &newValue)
{
    QString text;
    if (variant == WatchVariant::Changed) {
        text = QStringLiteral("El contenido de la dirección ") + address + QStringLiteral(", ha cambiado de ")
               + oldValue + QStringLiteral(" a ") + newValue
               + QStringLiteral("\n\nQué desea hacer?\n"
                                "Si: Continuar la Simulación pausando si este valor vuelve a cambiar.\n"
                                "No: si Continuar la Simulación pero no pausa mas si este valor cambia.\n"
                                "Cancelar: No continuar con la simulación.");
    } else {
        text = QStringLiteral("El contenido de la dirección ") + address + QStringLiteral(", es IGUAL al valor ")
               + newValue + QStringLiteral(" especificado por ud en la Posición de Vigilancia \"")
               + QString::number(slot)
               + QStringLiteral("\"\n\nQué desea hacer?\n"
                                "Si: Continuar la Simulación pausando si este valor vuelve a ser igual al especificado.\n"
                                "No: Si Continuar la Simulación pero sin pausar por comparar este valor.\n"
                                "Cancelar: No continuar con la simulación.");
    }
    // Cancel pauses a running program; a run that has already stopped stays stopped. An
    // instruction finishing for a command that ended its run asks nothing: it goes on as after
    // a Yes, which changes nothing.
    const HostAnswer answer = askOverRun({text, QStringLiteral("Vigilante de Memoria (Simulación en Pausa)"),
                                          HostIcon::Information, HostButtons::YesNoCancel},
                                         HostAnswer::Cancel, HostAnswer::Yes);
    if (answer == HostAnswer::No) {
        if (slot >= 1 && slot <= WatchSlots::Count)
            m()->watch.edit([&](WatchSlots &watch) {
                watch.edit(slot - 1, [variant](WatchSlot &w) {
                    if (variant == WatchVariant::Changed)
                        w.pauseOnChange = false;
                    else
                        w.pauseOnEqual = false;
                });
            });
    }
}

void Simulacion::ShowStatisticsModal()
{
    // Not for a run that a command has ended. An error while the window is shown is not the
    // program's.
    hostCall([this] { handOverGuard([this] { host_.showStatisticsModal(); }); });
}

void Simulacion::ShowDevicesModal()
{
    hostCall([this] { handOverGuard([this] { host_.showDevicesModal(); }); });
}

// ---------------------------------------------------------------- end of instruction

void Simulacion::endOfInstruction()
{
    if (m()->watch.get().anyArmed())
        watchChecks();
    countStatistic(StatInstruccion);
    if (machine_.statistics.unmarked().counts[StatInstruccion] >= instructionLimit_
        && RunFlag())
        host_.limitReached();
    speedMeter();
}

void Simulacion::watchChecks()
{
    for (int i = 0; i < WatchSlots::Count; ++i) {
        const WatchSlot &slot = m()->watch.get()[i];
        if (!slot.active || slot.address.isEmpty())
            continue;
        const int address = conv::lenientToInt(slot.address, 16);
        // A pasted address outside memory names no cell.
        if (address < 0 || address >= Machine::MemorySize)
            continue;
        if (m()->cell(address) == slot.current)
            continue;
        const QString addressText = slot.address;
        const QString oldValue = slot.current;
        const QString newValue = m()->cell(address);
        const bool changedAlert = slot.pauseOnChange;
        const bool equalAlert = !changedAlert && slot.pauseOnEqual && newValue == slot.compare;
        // The slot records the change before it asks: whatever happens while the alert is open
        // (a command that ends the run, the cell changed again), the next alert starts from
        // what this one said.
        m()->watch.edit([&](WatchSlots &watch) {
            watch.edit(i, [&](WatchSlot &w) {
                if (w.history.size() > 4)
                    w.history.removeAt(4);
                w.history.prepend(oldValue);
                w.current = newValue;
            });
        });
        if (changedAlert)
            AskWatchAlert(i + 1, WatchVariant::Changed, addressText, oldValue, newValue);
        else if (equalAlert)
            AskWatchAlert(i + 1, WatchVariant::Equal, addressText, QStringLiteral("0"), newValue);
    }
}

// The sum of the instructions' times is the time from the sample's start to its last
// instruction: the clock is read there (or where the lock went, see closeSample), and at the
// instruction that follows, whose own time the sample leaves out.
void Simulacion::sampleEnd(const SpeedBand &band)
{
    if (sampleCount_ < band.samples) {
        ++sampleCount_;
        readSampleClock();
        return;
    }
    lastTick_ = host_.tickCount();
    timedCount_ = 0;
    sampleCount_ = 0;
    const int32_t mean = tickSum_ / band.samples;
    if (tickSum_ == 0)
        tickSum_ = 1;
    const int64_t rate = band.unsignedDivision ? int64_t(band.dividend / uint32_t(tickSum_))
                                               : int64_t(int32_t(band.dividend) / tickSum_);
    tickSum_ = 0;
    // At top speed the figures hardly change between publications: format only what did.
    if (mean == publishedMean_ && rate == publishedRate_ && &band == publishedBand_)
        return;
    const bool newUnit = &band != publishedBand_;
    publishedMean_ = mean;
    publishedRate_ = rate;
    publishedBand_ = &band;
    const QString unit = QString::fromUtf16(band.unit);
    m()->statistics.edit([&](Statistics &s) {
        s.promInst = QString::number(mean);
        s.vel = QString::number(rate);
        if (newUnit && s.sigla != unit) {
            s.sigla = unit;
            s.siglaHint = QString::fromUtf16(band.hint);
        }
    });
}

void Simulacion::readSampleClock()
{
    const uint32_t now = host_.tickCount();
    tickSum_ += int32_t(now - lastTick_);
    lastTick_ = now;
    timedCount_ = sampleCount_;
}

// ---------------------------------------------------------------- stops

void Simulacion::NOP()
{
    if (!animating())
        return;
    narrate(QStringLiteral("NOP - No se realiza ninguna operación"));
    stepPause();
}

void Simulacion::HLT()
{
    narrate(QStringLiteral("El Programa ha Terminado."));
    m()->setStatus(0, QStringLiteral("Simulación Completa."));
    stopRun();
    m()->runControls_.edit([](RunControls &r) {
        r.listaEnabled = true;
        r.showStopped();
    });
    machine_.setProgramCounter(0);
    setReg(Machine::PC, QStringLiteral("000"));
    setReg(Machine::SP, QStringLiteral("-"));
    for (Machine::Reg f : {Machine::Z, Machine::N, Machine::C, Machine::O})
        setReg(f, QStringLiteral("0"));
    m()->statistics.edit([](Statistics &s) {
        s.aviso = QStringLiteral("ha terminado su ejecución con éxito, estas son las estadísticas del programa:");
    });
    if (machine_.settings.MostrarEstadisticas.load())
        ShowStatisticsModal();
}

void Simulacion::invalidOperationCode()
{
    if (machine_.settings.IgnorarErrores.load())
        return;
    if (askToIgnore(QStringLiteral("El Simulador acaba de encontrar un Codigo\nde Operación no Válido en su programa.\n\n"
                                   "Desea ignorarlo y seguir ejecutandolo??"),
                    QStringLiteral("Error en su Programa cargado")))
        return;
    // Whatever was pressed while the question was open, No stops the run.
    stopRun();
    m()->runControls_.edit([](RunControls &r) {
        r.valorInstEnabled = false;
        r.agregarEnabled = false;
        r.borrarEnabled = false;
        r.listaEnabled = false;
        r.runEnabled = false;
        r.menuEnabled = false;
        // The look of a pause, in the language the windows speak, though nothing resumes it.
        r.showPaused();
    });
    m()->setMessage(QStringLiteral("El Error esta en la Posición de memoria: ")
                        + conv::addressRegisterText(instructionAddress()),
                    m()->messageColour());
    m()->setStatus(0, QStringLiteral("Error ...."));
    narrate(QStringLiteral("Se leyo de memoria un Codigo de Operacion no reconocido."));
    setReg(Machine::SP, QStringLiteral("-"));
}

void Simulacion::stopRun()
{
    machine_.moveRun({RunState::Running, RunState::Paused, RunState::Asking}, RunState::Stopped);
}

void Simulacion::showRunStopped(bool deleteEnabled)
{
    m()->runControls_.edit([deleteEnabled](RunControls &r) {
        r.agregarEnabled = true;
        r.listaEnabled = true;
        r.runEnabled = true;
        r.menuEnabled = true;
        if (deleteEnabled)
            r.borrarEnabled = true;
        r.showStopped();
    });
}

void Simulacion::programErrorStop(const QString &message, const QString &status, const QString &detail)
{
    stopRun();
    showRunStopped(false);
    m()->setMessage(message, wincolour::Red);
    m()->setStatus(0, status);
    narrate(detail);
    machine_.setProgramCounter(0);
    setReg(Machine::SP, QStringLiteral("-"));
}

void Simulacion::blankCellStop()
{
    programErrorStop(QStringLiteral("Intento de ejecución de una posición de memoria en blanco en la Dir: ")
                         + conv::addressRegisterText(instructionAddress()),
                     QStringLiteral("Error ...."),
                     QStringLiteral("Su programa es erroneo o no tiene la instrucción 99 - HLT"));
}
