#include "editor/Assembler.h"

#include "machine/InstructionSet.h"
#include "machine/TextConv.h"

namespace assembler {

const QString Error1 = QStringLiteral("Error 1");
const QString Error2 = QStringLiteral("Error 2");

namespace {

using isa::OperandForm;

constexpr QChar Blank = u' ';
constexpr int32_t HighestAddress = 0xFFF;
constexpr int32_t HighestFloatAddress = 0xFFE; // a float takes this cell and the next
constexpr int32_t DataWordHexLimit = 0x1000;
constexpr int32_t HighestBinaryWord = 0xFFFF;
constexpr int32_t LargestCount = 99; // shift counts and port numbers
constexpr int32_t LargestRegisterValue = 12;
constexpr int LongestDataWord = 16;

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == Blank)
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == Blank)
        text.chop(1);
    return text;
}

int32_t hexValue(QStringView text)
{
    return conv::lenientToInt(text, 16);
}

bool sizeWithin(QStringView text, int shortest, int longest)
{
    return text.size() >= shortest && text.size() <= longest;
}

bool holdsX(QStringView text)
{
    return text.contains(u'X');
}

bool holdsXorP(QStringView text)
{
    return text.contains(u'X') || text.contains(u'P');
}

// Two characters whose hexadecimal reading is not 0 and at most 12: AX, BX, CX and BP, and with
// them texts such as 1X, 0C or -5, which the machine reads the same way.
bool registerTest(QStringView text)
{
    if (text.size() != 2)
        return false;
    const int32_t value = hexValue(text);
    return value != 0 && value <= LargestRegisterValue;
}

// The register test without AP and CP, which read as 10 and 12 but name no register.
bool strictRegisterTest(QStringView text)
{
    return registerTest(text) && text != u"AP" && text != u"CP";
}

// A shift count or a port: what the machine's strict conversion accepts, at most 99.
bool smallInteger(QStringView text)
{
    int32_t value = 0;
    return conv::strictToInt(text, value) && value <= LargestCount;
}

// Exactly one comma, with each side within its lengths (and so never empty).
bool splitPair(QStringView operand, int longestFirst, int shortestSecond, int longestSecond, QStringView &first,
               QStringView &second)
{
    const qsizetype comma = operand.indexOf(u',');
    if (comma < 0 || operand.indexOf(u',', comma + 1) >= 0)
        return false;
    first = operand.left(comma);
    second = operand.mid(comma + 1);
    return sizeWithin(first, 1, longestFirst) && sizeWithin(second, shortestSecond, longestSecond);
}

bool addressRule(QStringView operand)
{
    if (!sizeWithin(operand, 1, 3) || holdsX(operand))
        return false;
    const int32_t value = hexValue(operand);
    if (value > HighestAddress)
        return false;
    // A text without hexadecimal digits also reads as 0; only the written zeros mean address 0.
    return value != 0 || operand == u"0" || operand == u"00" || operand == u"000";
}

bool floatAddressRule(QStringView operand)
{
    return sizeWithin(operand, 1, 3) && !holdsX(operand) && hexValue(operand) <= HighestFloatAddress;
}

// An operand with X (or P) is a register and must name one; any other is an address that the
// machine reads when it executes.
bool registerOrAddressRule(QStringView operand, bool looksAtP)
{
    if (looksAtP)
        return !holdsXorP(operand) || strictRegisterTest(operand);
    return !holdsX(operand) || registerTest(operand);
}

bool destSourceRule(QStringView operand)
{
    QStringView destination, source;
    if (!splitPair(operand, 3, 1, 3, destination, source))
        return false;
    return (!holdsXorP(destination) || strictRegisterTest(destination))
        && (!holdsXorP(source) || strictRegisterTest(source));
}

bool destCountRule(QStringView operand)
{
    QStringView destination, count;
    if (!splitPair(operand, 3, 1, 2, destination, count))
        return false;
    return smallInteger(count) && (!holdsX(destination) || registerTest(destination));
}

bool registerPortRule(QStringView operand)
{
    QStringView reg, port;
    return splitPair(operand, 3, 1, 2, reg, port) && smallInteger(port) && registerTest(reg);
}

bool portRegisterRule(QStringView operand)
{
    QStringView port, reg;
    return splitPair(operand, 3, 2, 2, port, reg) && smallInteger(port) && registerTest(reg);
}

bool operandRule(const isa::Instruction &instruction, QStringView operand)
{
    switch (instruction.form) {
    case OperandForm::Address:
        return addressRule(operand);
    case OperandForm::AddressPair:
        return floatAddressRule(operand);
    case OperandForm::Register:
        return registerTest(operand);
    case OperandForm::RegisterOrAddress:
        // INC and DEC take BP and so look for its P; NOT takes no BP and looks for X alone.
        return registerOrAddressRule(operand, instruction.acceptsRegister(u"BP"));
    case OperandForm::DestSource:
        return destSourceRule(operand);
    case OperandForm::DestCount:
        return destCountRule(operand);
    case OperandForm::RegisterPort:
        return registerPortRule(operand);
    case OperandForm::PortRegister:
        return portRegisterRule(operand);
    case OperandForm::None:
    case OperandForm::Text:
        break;
    }
    return true;
}

bool beginsWithDigitAbove1(QChar c)
{
    return (c >= u'2' && c <= u'9') || (c >= u'A' && c <= u'F');
}

// A first word that is no mnemonic: a binary word, or an address-sized hexadecimal number.
QString dataWord(const QString &word)
{
    static const QString sixteenZeros(LongestDataWord, u'0');
    if (word == u"0" || word == sixteenZeros)
        return word;
    if (word.size() > 3 && beginsWithDigitAbove1(word.front()))
        return Error1;
    if (CheckDirHexaInvalida(word))
        return Error1;
    const int32_t hex = hexValue(word);
    if (hex >= 1 && hex < DataWordHexLimit)
        return word;
    // Only the run of 0s and 1s at the start counts, so 1FFF passes with the value 1.
    const int32_t binary = conv::lenientToInt(word, 2);
    if (binary >= 1 && binary <= HighestBinaryWord)
        return word;
    return Error1;
}

} // namespace

bool CheckDirHexaInvalida(QStringView text)
{
    if (text.size() > LongestDataWord)
        return true;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return true;
    }
    return false;
}

QString CheckInst1(QStringView line, QString &textOperand)
{
    textOperand.clear();
    const qsizetype semicolon = line.indexOf(u';');
    if (semicolon >= 0)
        line = line.left(semicolon);
    line = trimBlanks(line);
    if (line.isEmpty())
        return QString();

    const qsizetype blank = line.indexOf(Blank);
    const QString firstWord = conv::upper1252(blank < 0 ? line : line.left(blank));
    const isa::Instruction *instruction = isa::instructionByMnemonic(firstWord);
    if (!instruction)
        return dataWord(firstWord);

    if (instruction->form == OperandForm::Text) {
        // The message keeps its case and the blanks between the mnemonic's blank and its text.
        if (blank >= 0)
            textOperand = line.mid(blank + 1).toString();
        return instruction->cellText();
    }
    if (!instruction->takesOperand())
        return instruction->cellText();

    if (blank < 0)
        return Error2;
    QStringView rest = line.mid(blank + 1);
    while (!rest.isEmpty() && rest.front() == Blank)
        rest = rest.mid(1);
    const QString operand = conv::upper1252(rest);
    if (operand.contains(Blank) || !operandRule(*instruction, operand))
        return Error2;
    return instruction->cellText(operand);
}

} // namespace assembler
