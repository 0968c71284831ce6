// AND, OR, XOR and NOT: the rightmost 16 characters of two texts (one for NOT) taken as bits.

#include "engine/Simulacion.h"

#include "machine/TextConv.h"

#include <stdexcept>

namespace {
// The rightmost 16 characters as a mask of their "1"s and one of their "0"s; the padding in
// front of a shorter text is "0".
struct Bits {
    // Bit i is set when the character i places from the right is "1"; for a text read from its
    // characters, bits 16 and up stay clear.
    uint32_t ones = 0;
    // Bit i is set for a "0". A character that is neither leaves bit i clear in both masks, and
    // the XOR in logicOperation then counts that place as differing.
    uint32_t zeros = 0;
};

Bits bitsOf(const QString &text)
{
    int32_t word = 0;
    // When conv::binaryWordValue accepts the text, the word it yields gives the ones, and their
    // complement within the low 16 bits gives the zeros. No place is left unclassified then.
    if (conv::binaryWordValue(text, word))
        return {uint32_t(word), ~uint32_t(word) & 0xFFFFu};
    Bits b;
    const qsizetype size = text.size();
    for (int i = 0; i < 16; ++i) {
        // i counts from the right. For "101": i = 0 reads '1', i = 1 reads '0', i = 2 reads '1',
        // and i = 3 to 15 read the padding '0'. That gives ones = 0x0005 and zeros = 0xFFFA.
        const QChar c = i < size ? text[size - 1 - i] : QChar(u'0');
        if (c == u'1')
            b.ones |= 1u << i;
        else if (c == u'0')
            b.zeros |= 1u << i;
    }
    return b;
}

} // namespace

// Fills dispatch slots 11 to 14 of this group, with NOT at 12 between AND and OR.
void Simulacion::bindBitwiseLogic(DispatchTable &t)
{
    t[11] = &Simulacion::AND;
    t[12] = &Simulacion::NOT;
    t[13] = &Simulacion::OR;
    t[14] = &Simulacion::XOR;
}

// A register name fills reg. Any other text is taken as an address: addressText gives mar and
// writes the address into o.address.
Simulacion::BitOperand Simulacion::bitOperand(QStringView text)
{
    BitOperand o;
    o.text = text;
    o.named = namesRegister(text, false);
    if (o.named)
        o.reg = registerNamed(text);
    else
        o.mar = addressText(text, o.address);
    return o;
}

// Z is always written. Only a set Z is flashed, for a third of the step delay, and then returned
// to the Group colour.
void Simulacion::zeroFlagStep(bool zero)
{
    setFlag(Machine::Z, zero);
    if (zero && animating()) {
        colour(Machine::Z, writeColour());
        pause(machine_.StepDelay.load() / 3);
        colour(Machine::Z, Group);
    }
}

void Simulacion::AND()
{
    // The four texts are, in order: the narration tails for the source read from a register, the
    // source read from a cell, the destination read from a register, and the destination read from
    // a cell.
    static const LogicTexts texts{
        u" para hacerle un Y logico con lo que esta en ", u" de memoria el valor a hacerle el Y LOGICO con ",
        u", el segundo parametro para hacerle un Y logico con ",
        u" de memoria el valor a hacerle el Y LOGICO con el valor "};
    logicOperation(Logic::And, texts);
}

void Simulacion::OR()
{
    static const LogicTexts texts{
        u" para hacerle un \"O inclusive lógico\" con lo que esta en ",
        u" de memoria el valor a hacerle el \"O inclusive logico\" con ",
        u", el segundo parametro para hacerle un \"O inclusive lógico\" con ",
        u" de memoria el valor a hacerle el O INCLUSIVE LOGICO con el valor "};
    logicOperation(Logic::Or, texts);
}

void Simulacion::XOR()
{
    static const LogicTexts texts{
        u" para hacerle un \"O exclusivo\" con lo que esta en ", u" de memoria el valor a hacerle el \"O exclusivo\" con ",
        u", el segundo parametro para hacerle un \"O exclusivo\" con ",
        u" de memoria el valor a hacerle el O exclusivo con el valor "};
    logicOperation(Logic::Xor, texts);
}

void Simulacion::logicOperation(Logic op, const LogicTexts &texts)
{
    // A copy: the views below must outlive any change to IR while the engine pauses.
    const QString ir = reg(Machine::IR);
    const qsizetype comma = ir.indexOf(QLatin1Char(','));
    // Without a comma IR cannot be split into destination and source, so the instruction fails
    // with an exception.
    if (comma < 0)
        throw std::runtime_error("logic without a comma");
    // The first two characters of IR are skipped. For an IR of "xxAX,BX" the comma is at 4, giving
    // "AX" as the destination and "BX" as the source.
    const BitOperand destination = bitOperand(QStringView(ir).mid(2, comma - 2));
    const BitOperand source = bitOperand(QStringView(ir).mid(comma + 1));

    // The source is read first so that its value s can be quoted in the destination's narration.
    const QString s = readBitOperand(source, narration(u"Leo ", source.text, texts.sourceRegister, destination.text),
                                     narration(u"Leo de la Pos ", source.text, texts.sourceCell, destination.text));
    const QString d = readBitOperand(destination, narration(u"Leo ", destination.text, texts.destinationRegister, s),
                                     narration(u"Leo de la Pos ", destination.text, texts.destinationCell, s));
    // a comes from the destination and b from the source; the result then replaces the
    // destination.
    const Bits a = bitsOf(d), b = bitsOf(s);
    uint32_t bits = 0;
    switch (op) {
    case Logic::And:
        // AND and OR look only at the ones masks, so any character other than "1" acts as a 0.
        bits = a.ones & b.ones;
        break;
    case Logic::Or:
        bits = a.ones | b.ones;
        break;
    case Logic::Xor:
        // "1" unless both are "1" or both are "0"; any other character differs from both.
        bits = ~((a.ones & b.ones) | (a.zeros & b.zeros)) & 0xFFFFu;
        break;
    }
    // The uint16_t cast keeps only the low 16 bits for the written word.
    const QString &result = conv::binaryWord(uint16_t(bits));
    writeBitOperand(destination, result, narration(u"Escribo ", result, u" en ", destination.text));
    // Z is set exactly when bits is zero; no other flag is touched here.
    zeroFlagStep(bits == 0);
    countStatistic(StatLogicBits);
}

void Simulacion::NOT()
{
    const QString ir = reg(Machine::IR);
    // NOT's single operand is everything after the first two characters of IR.
    const BitOperand operand = bitOperand(QStringView(ir).mid(2));
    const QString value = readBitOperand(operand, narration(u"Leo ", operand.text, u" Para hacer el NOT con el mismo."),
                                         narration(u"Leo de la Pos ", operand.text,
                                                   u" de memoria el valor Para hacer el NOT con el mismo."));
    // Only the ones mask is inverted, so every character other than "1", padding included, becomes
    // "1". For example, "101" gives 0xFFFA.
    const uint32_t bits = ~bitsOf(value).ones & 0xFFFFu;
    const QString &result = conv::binaryWord(uint16_t(bits));
    writeBitOperand(operand, result, narration(u"Escribo ", result, u" en ", operand.text));
    zeroFlagStep(bits == 0);
    countStatistic(StatLogicBits);
}
