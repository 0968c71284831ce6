/*
 * Checks the operand text typed for an instruction chosen by its list index. groupAt maps the
 * instruction's operand form to a Group; operandLimit gives each group's longest text,
 * operandKeyPasses filters single keystrokes, and ChequearValorInst runs the whole text through
 * one check per group. Each check returns a default verdict to accept, or a refusal carrying a
 * language message, an optional tail and a colour. Rules are tested in a fixed order, so the first
 * one that fails chooses the message.
 */
#include "machine/OperandCheck.h"

#include "lang/LanguageKeys.h"
#include "machine/InstructionSet.h"
#include "machine/TextConv.h"
#include "machine/WinColours.h"

namespace entry {

namespace {

using lang::Key;
namespace msg = lang::keys::vtna_ppal;

// The highest address of one cell, and of the first of two.
const QString LastAddress = QStringLiteral("FFF");
const QString LastPairAddress = QStringLiteral("FFE");

// Both flags false; the message is the key's text alone, or followed by the tail when one is
// given.
OperandVerdict refuse(const Key &key, const QString &tail = QString(), uint32_t colour = wincolour::Red)
{
    return {false, false, tail.isEmpty() ? lang::text(key) : lang::followedBy(key, tail), colour};
}

int hexValue(QStringView s)
{
    return conv::lenientToInt(s, 16);
}

// Two characters naming a register by their hexadecimal value (AX is 10, BP 11, CX 12): AP and
// CP pass too, DX and SP do not.
bool registerTest(QStringView s)
{
    const int v = hexValue(s);
    // The length must be exactly two and the value 1 to 12: "0C" passes, "0D" does not.
    return s.size() == 2 && v != 0 && v <= 12;
}

bool strictRegisterTest(QStringView s)
{
    return registerTest(s) && s != u"AP" && s != u"CP";
}

bool namesRegister(QStringView s)
{
    // Any X or P counts as naming a register; texts of hex digits alone skip the register tests.
    return s.contains(u'X') || s.contains(u'P');
}

bool isInteger(QStringView s)
{
    int32_t value = 0;
    return conv::strictToInt(s, value);
}

// An operand of two parts: first part, comma, second part.
struct Parts {
    bool oneComma = false;
    qsizetype tailLength = 0; // the comma and what follows it
    QStringView first, second;
};

Parts split(const QString &t)
{
    Parts p;
    const qsizetype comma = t.indexOf(u',');
    // True only when the first comma is also the last: "A,B,C" fails.
    p.oneComma = comma >= 0 && comma == t.lastIndexOf(u',');
    if (comma >= 0) {
        // The tail includes the comma: for "AX,BX" the comma is at 2, so the tail is 3; with no
        // comma every part stays empty.
        p.tailLength = t.size() - comma;
        p.first = QStringView(t).left(comma);
        p.second = QStringView(t).mid(comma + 1);
    }
    return p;
}

OperandVerdict checkRegister(const QString &t)
{
    if (t.isEmpty())
        return refuse(msg::e1);
    const int v = hexValue(t);
    // A single character is refused even when its value is in range.
    if (v == 0 || v > 12 || t.size() == 1)
        return refuse(msg::e2);
    return {};
}

OperandVerdict checkRegisterOrAddress(const QString &t)
{
    if (t.isEmpty())
        return refuse(msg::e3, LastAddress);
    // Texts naming no register are accepted without any range check.
    if (!namesRegister(t))
        return {};
    if (!strictRegisterTest(t))
        return refuse(msg::e4);
    return {};
}

OperandVerdict checkPair(const QString &t)
{
    if (t.isEmpty())
        return refuse(msg::e5);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(msg::e6);
    // A tail of 1 is a comma with nothing after it; over 4 means a second part longer than three
    // characters.
    if (p.tailLength == 1 || p.tailLength > 4)
        return refuse(msg::e7);
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(msg::e8);
    // The second part is tested before the first, so with both wrong the second's message shows.
    if (namesRegister(p.second) && !strictRegisterTest(p.second))
        return refuse(msg::e9);
    if (namesRegister(p.first) && !strictRegisterTest(p.first))
        return refuse(msg::e10);
    return {};
}

OperandVerdict checkNot(const QString &t)
{
    if (t.isEmpty())
        return refuse(msg::e11, LastAddress);
    // Only texts with an X are tested; those must be exactly two characters.
    if (!t.contains(u'X'))
        return {};
    const int v = hexValue(t);
    if (v == 0 || v > 12 || t.size() != 2)
        return refuse(msg::e12);
    return {};
}

OperandVerdict checkCount(const QString &t)
{
    if (t.isEmpty())
        return refuse(msg::e13);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(msg::e14);
    if (p.tailLength == 1)
        return refuse(msg::e15);
    // A tail over 3 means the count has more than two characters.
    if (p.tailLength > 3)
        return refuse(msg::e16);
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(msg::e17);
    if (!isInteger(p.second))
        return refuse(msg::e19);
    // Only an X calls for the register test here, and it is the loose one, so AP or CP would not
    // be refused.
    if (p.first.contains(u'X') && !registerTest(p.first))
        return refuse(msg::e10);
    return {};
}

OperandVerdict checkAddress(const QString &t, const QString &last)
{
    if (t.isEmpty())
        return refuse(msg::e20, last);
    // "FFF" against "FFE" is 4095 above 4094 and is refused, so a two-cell operand cannot start at
    // the last cell.
    if (hexValue(t) > hexValue(last) || t.contains(u'X'))
        return refuse(msg::e21, last, wincolour::Magenta);
    return {};
}

OperandVerdict checkIn(const QString &t)
{
    if (t.isEmpty())
        return refuse(msg::e24);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(msg::e25);
    if (p.tailLength == 1)
        return refuse(msg::e26);
    if (p.tailLength > 3)
        return refuse(msg::e27);
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(msg::e28);
    if (!isInteger(p.second))
        return refuse(msg::e29);
    // The register is the first part; e28 is reused when it fails the register test.
    if (!registerTest(p.first))
        return refuse(msg::e28);
    return {};
}

OperandVerdict checkOut(const QString &t)
{
    if (t.isEmpty())
        return refuse(msg::e30);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(msg::e31);
    if (p.tailLength == 1)
        return refuse(msg::e32);
    // Unlike the other refusals, this verdict sets its second flag and carries no message.
    if (p.tailLength == 2 || p.tailLength > 3)
        return {false, true, QString(), wincolour::Red};
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(msg::e33);
    int32_t port = 0;
    if (!conv::strictToInt(p.first, port))
        return refuse(msg::e33);
    // The port must parse strictly as an integer and be at most 99.
    if (port > 99)
        return refuse(msg::e34);
    if (!registerTest(p.second))
        return refuse(msg::e35);
    return {};
}

bool inRange(char16_t u, char16_t low, char16_t high)
{
    // Both ends are inclusive.
    return u >= low && u <= high;
}

} // namespace

Group groupAt(int listIndex)
{
    const isa::Instruction *instruction = isa::instructionAt(listIndex);
    if (!instruction)
        return Group::NoSelection;
    using Form = isa::OperandForm;
    switch (instruction->form) {
    case Form::None:
        return Group::NoOperand;
    case Form::Text:
        return Group::Text;
    case Form::Register:
        return Group::Register;
    case Form::RegisterOrAddress:
        // NOT shares the register-or-address form but gets its own group and check.
        return instruction->mnemonic == u"NOT" ? Group::Not : Group::RegisterOrAddress;
    case Form::DestSource:
        return Group::Pair;
    case Form::DestCount:
        return Group::Count;
    case Form::Address:
        return Group::Address;
    case Form::AddressPair:
        return Group::AddressPair;
    case Form::RegisterPort:
        return Group::In;
    case Form::PortRegister:
        return Group::Out;
    }
    // Reached only for a form value the switch does not list.
    return Group::NoSelection;
}

int operandLimit(int listIndex)
{
    switch (groupAt(listIndex)) {
    case Group::Register:
        return 2;
    case Group::Pair:
        // Three characters, a comma and three more; Count allows two after the comma, In and Out
        // five in all, and the rest three hex digits.
        return 7;
    case Group::Count:
        return 6;
    case Group::In:
    case Group::Out:
        return 5;
    default:
        return 3;
    }
}

bool operandKeyPasses(int listIndex, QChar typed)
{
    const char16_t u = typed.unicode();
    // Codes 1 to 30 always pass, so control keys such as backspace reach the field.
    if (inRange(u, 1, 30))
        return true;
    // Lower-case letters are folded to upper case before the tests.
    const char16_t c = inRange(u, u'a', u'z') ? char16_t(u - u'a' + u'A') : u;
    const bool digit = inRange(c, u'0', u'9');
    const bool hexLetter = inRange(c, u'A', u'F');
    const bool x = c == u'X', p = c == u'P', comma = c == u',';
    switch (groupAt(listIndex)) {
    case Group::Register:
        return inRange(c, u'A', u'C') || p || x;
    case Group::RegisterOrAddress:
        return digit || hexLetter || p || x;
    case Group::Pair:
        return digit || hexLetter || comma || p || x;
    case Group::Not:
        return digit || hexLetter || x;
    case Group::Count:
        return digit || hexLetter || comma || x;
    case Group::In:
    case Group::Out:
        return digit || inRange(c, u'A', u'C') || comma || x;
    default:
        return digit || hexLetter;
    }
}

OperandVerdict ChequearValorInst(int listIndex, const QString &operand)
{
    switch (groupAt(listIndex)) {
    case Group::Register:
        return checkRegister(operand);
    case Group::RegisterOrAddress:
        return checkRegisterOrAddress(operand);
    case Group::Pair:
        return checkPair(operand);
    case Group::Not:
        return checkNot(operand);
    case Group::Count:
        return checkCount(operand);
    case Group::Address:
        return checkAddress(operand, LastAddress);
    case Group::AddressPair:
        return checkAddress(operand, LastPairAddress);
    case Group::In:
        return checkIn(operand);
    case Group::Out:
        return checkOut(operand);
    case Group::NoSelection:
    // Instructions with no operand, a text operand or no selection are accepted without checks.
    case Group::NoOperand:
    case Group::Text:
        break;
    }
    return {};
}

} // namespace entry
