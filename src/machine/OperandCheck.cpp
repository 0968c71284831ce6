#include "machine/OperandCheck.h"

#include "lang/LanguageKeys.h"
#include "machine/InstructionSet.h"
#include "machine/TextConv.h"
#include "machine/WinColors.h"

namespace entry {

namespace {

using lang::Key;

constexpr Key E1{"vtna_ppal", "e1", "Introduzca un Registro: AX BX CX BP"};
constexpr Key E2{"vtna_ppal", "e2", "Introduzca un Registro Válido: AX BX CX BP"};
constexpr Key E3{"vtna_ppal", "e3", "Introduzca un Registro: AX BX CX BP, ó una Dir de mem desde 000 hasta "};
constexpr Key E4{"vtna_ppal", "e4",
                 "Registro no válido...Introduzca un Registro Válido: AX BX CX BP, o una Dir de Mem."};
constexpr Key E5{"vtna_ppal", "e5",
                 "Introduzca un destino y un origen, pueden ser registros o dir de memoria."};
constexpr Key E6{"vtna_ppal", "e6",
                 "Parámetro no válido, ejemplos: AX,CX ó 1F,BX ó 1,21 ó CX,1A  Separelos con una coma."};
constexpr Key E7{"vtna_ppal", "e7",
                 "No especificó una dirección o registro de Origen válido. Ejs: AX,BX ó 2F,1A ó BX,2F"};
constexpr Key E8{"vtna_ppal", "e8",
                 "No especificó una dirección o registro de Destino válido. Ejs: CX,BX ó 31F,1D ó CX,2E"};
constexpr Key E9{"vtna_ppal", "e9",
                 "Registro de Origen no válido... Introduzca un Reg Válido: AX BX CX BP, o una Dir de Mem."};
constexpr Key E10{"vtna_ppal", "e10",
                  "Registro de Destino no válido... Introduzca un Reg Válido: AX BX CX BP, o una Dir de Mem."};
constexpr Key E11{"vtna_ppal", "e11", "Introduzca un Registro: AX BX CX, ó una Dir de mem desde 000 hasta "};
constexpr Key E12{"vtna_ppal", "e12",
                  "Registro no válido...Introduzca un Registro Válido: AX BX CX, o una Dir de Mem."};
constexpr Key E13{"vtna_ppal", "e13",
                  "Entre un destino y número de veces, puede ser un registro o dir de memoria."};
constexpr Key E14{"vtna_ppal", "e14",
                  "Parámetro no válido, ejemplos: AX,4 ó 3B,14 ó 111,2  Separelos con una coma."};
constexpr Key E15{"vtna_ppal", "e15",
                  "No especifico un Número de veces a realizar la operación. Ejs: AX,4 ó 3B,14 ó BX,7"};
constexpr Key E16{"vtna_ppal", "e16", "Numero de veces muy grande. Ejs: AX,4 ó 3B,15 ó BX,7"};
constexpr Key E17{"vtna_ppal", "e17",
                  "No especificó una dirección o registro de Destino válido. Ejs: CX,1 ó 31F,14 ó CX,22"};
constexpr Key E19{"vtna_ppal", "e19", "Número de veces NO válido. Ejs: AX,3 ó 1C3,11 ó BX,2"};
constexpr Key E20{"vtna_ppal", "e20",
                  "Introduzca una Dirección de Memoria en Hexadecimal, el rango va desde 000 hasta "};
constexpr Key E21{"vtna_ppal", "e21", "Dir de Mem No Válida, Solo Hexa desde 000 hasta "};
constexpr Key E24{"vtna_ppal", "e24",
                  "Entre un destino y puerto de entrada, el destino es cualquier registro."};
constexpr Key E25{"vtna_ppal", "e25", "Parámetro no válido, ejemplos: AX,12 ó BX,1  Separelos con una coma."};
constexpr Key E26{"vtna_ppal", "e26", "No especifico un puerto. Ejs: AX,4 ó CX,14 ó BX,9"};
constexpr Key E27{"vtna_ppal", "e27", "Puerto muy grande. Ejs: AX,4 ó BX,1 ó CX,2"};
constexpr Key E28{"vtna_ppal", "e28",
                  "No especificó un registro de Destino válido. Ejs: CX,1 ó BX,14 ó CX,12"};
constexpr Key E29{"vtna_ppal", "e29", "Puerto NO válido. Ejs: AX,3 ó CX,11 ó BX,2"};
constexpr Key E30{"vtna_ppal", "e30",
                  "Entre un puerto de salida, y un origen, el origen es cualquier registro."};
constexpr Key E31{"vtna_ppal", "e31", "Parámetro no válido, ejemplos: 12,AX ó 1,BX  Separelos con una coma."};
constexpr Key E32{"vtna_ppal", "e32",
                  "No especificó un registro de origen válido. Ejs: 1,CX ó 14,BX ó 12,CX"};
constexpr Key E33{"vtna_ppal", "e33", "Puerto NO válido. Ejs: 3,AX ó 11,CX ó 2,BX"};
constexpr Key E34{"vtna_ppal", "e34", "Puerto muy grande. Ejs: 4,AX ó 1,BX ó 2,CX"};
constexpr Key E35{"vtna_ppal", "e35",
                  "No especificó un registro de Origen válido. Ejs: 1,CX ó 14,BX ó 12,CX"};

// The highest address of one cell, and of the first of two.
const QString LastAddress = QStringLiteral("FFF");
const QString LastPairAddress = QStringLiteral("FFE");

OperandVerdict refuse(const Key &key, const QString &tail = QString(), uint32_t colour = wincolor::Red)
{
    return {false, false, lang::text(key) + tail, colour};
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
    return s.size() == 2 && v != 0 && v <= 12;
}

bool strictRegisterTest(QStringView s)
{
    return registerTest(s) && s != u"AP" && s != u"CP";
}

bool namesRegister(QStringView s)
{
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
    p.oneComma = comma >= 0 && comma == t.lastIndexOf(u',');
    if (comma >= 0) {
        p.tailLength = t.size() - comma;
        p.first = QStringView(t).left(comma);
        p.second = QStringView(t).mid(comma + 1);
    }
    return p;
}

OperandVerdict checkRegister(const QString &t)
{
    if (t.isEmpty())
        return refuse(E1);
    const int v = hexValue(t);
    if (v == 0 || v > 12 || t.size() == 1)
        return refuse(E2);
    return {};
}

OperandVerdict checkRegisterOrAddress(const QString &t)
{
    if (t.isEmpty())
        return refuse(E3, LastAddress);
    if (!namesRegister(t))
        return {};
    if (!strictRegisterTest(t))
        return refuse(E4);
    return {};
}

OperandVerdict checkPair(const QString &t)
{
    if (t.isEmpty())
        return refuse(E5);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(E6);
    if (p.tailLength == 1 || p.tailLength > 4)
        return refuse(E7);
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(E8);
    if (namesRegister(p.second) && !strictRegisterTest(p.second))
        return refuse(E9);
    if (namesRegister(p.first) && !strictRegisterTest(p.first))
        return refuse(E10);
    return {};
}

OperandVerdict checkNot(const QString &t)
{
    if (t.isEmpty())
        return refuse(E11, LastAddress);
    if (!t.contains(u'X'))
        return {};
    const int v = hexValue(t);
    if (v == 0 || v > 12 || t.size() != 2)
        return refuse(E12);
    return {};
}

OperandVerdict checkCount(const QString &t)
{
    if (t.isEmpty())
        return refuse(E13);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(E14);
    if (p.tailLength == 1)
        return refuse(E15);
    if (p.tailLength > 3)
        return refuse(E16);
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(E17);
    if (!isInteger(p.second))
        return refuse(E19);
    if (p.first.contains(u'X') && !registerTest(p.first))
        return refuse(E10);
    return {};
}

OperandVerdict checkAddress(const QString &t, const QString &last)
{
    if (t.isEmpty())
        return refuse(E20, last);
    if (hexValue(t) > hexValue(last) || t.contains(u'X'))
        return refuse(E21, last, wincolor::Magenta);
    return {};
}

OperandVerdict checkIn(const QString &t)
{
    if (t.isEmpty())
        return refuse(E24);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(E25);
    if (p.tailLength == 1)
        return refuse(E26);
    if (p.tailLength > 3)
        return refuse(E27);
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(E28);
    if (!isInteger(p.second))
        return refuse(E29);
    if (!registerTest(p.first))
        return refuse(E28);
    return {};
}

OperandVerdict checkOut(const QString &t)
{
    if (t.isEmpty())
        return refuse(E30);
    const Parts p = split(t);
    if (!p.oneComma)
        return refuse(E31);
    if (p.tailLength == 1)
        return refuse(E32);
    if (p.tailLength == 2 || p.tailLength > 3)
        return {false, true, QString(), wincolor::Red};
    if (p.first.isEmpty() || p.first.size() > 3)
        return refuse(E33);
    int32_t port = 0;
    if (!conv::strictToInt(p.first, port))
        return refuse(E33);
    if (port > 99)
        return refuse(E34);
    if (!registerTest(p.second))
        return refuse(E35);
    return {};
}

bool inRange(char16_t u, char16_t low, char16_t high)
{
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
    return Group::NoSelection;
}

int operandLimit(int listIndex)
{
    switch (groupAt(listIndex)) {
    case Group::Register:
        return 2;
    case Group::Pair:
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
    if (inRange(u, 1, 30))
        return true;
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
    case Group::NoOperand:
    case Group::Text:
        break;
    }
    return {};
}

} // namespace entry
