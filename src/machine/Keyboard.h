#pragma once
// The device window's keyboard fields, shared by the window and the headless runner: the coupled
// decimal and binary fields that LDT reads, the float field of IN from port 1, the message line
// beneath them and "&Entrar Dato", which hands the value to the engine.
//
// A field's change runs its handler, and a handler that rewrites the other field runs that
// field's handler only when its text really changes, as an edit control does; the coupled fields
// rely on this. The button's enabled state lives in the machine's device model, where the engine
// also enables it at a request.

#include "machine/Machine.h"

#include <QString>
#include <cstdint>
#include <functional>

class Keyboard {
public:
    explicit Keyboard(Machine &machine);

    const QString &decimalText() const { return decimal_; }
    const QString &binaryText() const { return binary_; }
    const QString &floatText() const { return float_; }

    // A field's new text, typed or pasted; the same text again changes nothing.
    void setDecimalText(const QString &text);
    void setBinaryText(const QString &text);
    void setFloatText(const QString &text);

    // The fields' typing rules, shared with the window's key filters: a key goes in, is refused
    // with a beep, or is dropped silently; typing stops at the field's limit.
    enum class Key { Pass, Refuse, Drop };
    static constexpr int DecimalLimit = 5;
    static constexpr int FloatLimit = 15;
    static Key decimalKey(QChar c);
    // A "," becomes "."; a second separator is dropped.
    static Key floatKey(QChar &c, const QString &text);
    // `keys` typed one at a time at the end of the field, each through its rule and limit and
    // each running the field's change handling.
    void typeDecimal(const QString &keys);
    void typeFloat(const QString &keys);

    // The message line. Once a conversion has failed it is red for the rest of the run.
    const QString &message() const { return message_; }
    bool messageRed() const { return messageRed_; }

    bool okEnabled() const;

    enum class Entered {
        Accepted, // the register holds the value, it was handed over and the monitor shows the echo
        NotAsked, // neither LDT nor IN is executing: nothing is handed over
        Failed,   // the operation code or the float text cannot be read; nothing is handed over
    };
    // "&Entrar Dato". `requested` says whether a keyboard request of the engine waits for it;
    // without one the press is NotAsked, whatever IR holds. `handOver` runs under the machine's
    // lock, and under the same hold the register takes the value and the monitor its echo: it
    // lets the engine go on (the session's enterData), or says false when the request went
    // meanwhile, which makes the press NotAsked after all.
    // After Failed, `error` holds the text of the error box.
    using HandOver = std::function<bool()>;
    Entered enter(QString &error, bool requested, const HandOver &handOver);

    // The separator of real texts, as the session handed it to the machine ("," before that).
    QChar decimalSeparator() const;

private:
    Entered notAsked();
    void decimalChanged();
    void binaryChanged();
    void floatChanged();
    void fail(const QString &text);
    void setOkEnabled(bool enabled);
    // The IR operation code, strictly; false when its first two characters are no integer.
    bool irOperationCode(int32_t &code) const;
    // The value into `reg` with its echo, if `handOver` lets it in; the field that held it emptied.
    bool handIn(Machine::Reg reg, const QString &value, const QString &typed, const HandOver &handOver);

    Machine &machine_;
    QString decimal_;
    QString binary_;
    QString float_;
    QString message_;
    bool messageRed_ = false;
};
