/*
 * Builds, on first use, one immutable table of instructions from a static row array, and answers
 * lookups by list position, by operation code and by mnemonic from it. Each Row gives a code,
 * mnemonic, operand form, register mask and the built-in display, list item and description texts.
 * Table's constructor turns each row into an Instruction with its two-digit code text, its fixed
 * cell for operandless forms and its language keys, and fills a code-to-index array. listItemText
 * and descriptionText fetch the current language's text through langText, with the built-in
 * Spanish text as fallback. keyTable splices one language key per list item and per description
 * into the language's own key list, just before lang::keys::instr::k0.
 */
#include "machine/InstructionSet.h"

#include "lang/LanguageFile.h"
#include "lang/LanguageKeys.h"

#include <QByteArray>
#include <array>
#include <deque>

namespace isa {

namespace {

using Form = OperandForm;
// Register masks for the rows. AXtoBP admits all four register names and AXtoCX admits all but BP.
// Rows whose forms take no register carry NoRegisters, so acceptsRegister refuses every name for
// them.
constexpr uint8_t AXtoBP = RegAX | RegBX | RegCX | RegBP;
constexpr uint8_t AXtoCX = RegAX | RegBX | RegCX;

// One instruction as written in the source table; Table's constructor turns its char16_t texts
// into QStrings.
struct Row {
    int code;
    const char16_t *mnemonic;
    Form form;
    uint8_t registers;
    const char16_t *display;
    const char16_t *listItem;
    const char16_t *description;
};

// In the order of the main window's instruction list. The list items of JC, JO and OR carry two
// blanks after the mnemonic, so that the operands line up with the three-letter ones.
constexpr Row Rows[InstructionCount] = {
    {1, u"LDA", Form::Address, NoRegisters, u" LDA   ", u"01 - LDA [Dirección Mem]",
     u"Cargue en AX el contenido de la dirección de Memoria"},
    {2, u"STA", Form::Address, NoRegisters, u" STA   ", u"02 - STA [Dirección Mem]",
     u"Guarde el contenido de AX en la dirección de Memoria"},
    {3, u"XAB", Form::None, NoRegisters, u" XAB", u"03 - XAB", u"Intercambia los valores de AX y BX"},
    {4, u"CLA", Form::None, NoRegisters, u" CLA", u"04 - CLA", u"Hace AX = 0"},
    {6, u"PUSH", Form::Register, AXtoBP, u" PUSH  ", u"06 - PUSH registro",
     u"Envia el valor del registro especificado a la pila."},
    {7, u"POP", Form::Register, AXtoBP, u" POP   ", u"07 - POP registro",
     u"Trae de la Pila el ultimo Valor llevado por PUSH (en SP-1; SP baja en 1) y lo graba en el reg "
     u"especificado."},
    {8, u"INC", Form::RegisterOrAddress, AXtoBP, u" INC   ", u"08 - INC [mem] ó [reg]",
     u"Incrementa en 1 el destino especificado."},
    {9, u"DEC", Form::RegisterOrAddress, AXtoBP, u" DEC   ", u"09 - DEC [mem] ó [reg]",
     u"Decrementa en 1 el destino especificado, Si el destino queda = 0, se vuelve Z = 1"},
    {10, u"MOV", Form::DestSource, AXtoBP, u" MOV  ", u"10 - MOV dest,orig",
     u"Copia el valor almacenado en el origen al destino."},
    {11, u"AND", Form::DestSource, AXtoCX, u" AND   ", u"11 - AND dest,orig",
     u"Y logico, hace un Y logico entre los dos operandos escribiendo el resultado en el destino."},
    {12, u"NOT", Form::RegisterOrAddress, AXtoCX, u" NOT   ", u"12 - NOT dest",
     u"NO logico, invierte los bits del operando formando el complemento del primero."},
    {13, u"OR", Form::DestSource, AXtoCX, u" OR    ", u"13 - OR  dest,orig",
     u"O inclusive logico, todo bit activo en cualquiera de los operandos sera activado en el destino."},
    {14, u"XOR", Form::DestSource, AXtoCX, u" XOR   ", u"14 - XOR dest,orig",
     u"O exclusivo, realiza un O exclusivo entre los operandos y almacena el resultado en destino."},
    {15, u"ROL", Form::DestCount, AXtoCX, u" ROL   ", u"15 - ROL dest,veces",
     u"Rota los bits a la izq n veces, Bits que salen por la izq reentran por la Der. "
     u"Carry F tiene el ultimo bit rotado."},
    {16, u"ROR", Form::DestCount, AXtoCX, u" ROR   ", u"16 - ROR dest,veces",
     u"Rota los bits a la der n veces, Bits que salen por la der reentran por la izq. CF guarda ult. bit rotado."},
    {17, u"SHL", Form::DestCount, AXtoCX, u" SHL   ", u"17 - SHL dest,veces",
     u"Desplaza los bits a la izq n veces, agregando ceros a la der, Carry Flag guarda ultimo bit desplazado."},
    {18, u"SHR", Form::DestCount, AXtoCX, u" SHR   ", u"18 - SHR dest,veces",
     u"Desplaza los bits a la Der n veces, agregando ceros a la izq, Carry Flag guarda ultimo bit desplazado."},
    {20, u"ADD", Form::Address, NoRegisters, u" ADD   ", u"20 - ADD [Dirección Mem]",
     u"AX = AX + el contenido de la dir de mem; si pasa de 16 bits, BX recibe los bits de más y O = 1"},
    {21, u"SUB", Form::Address, NoRegisters, u" SUB   ", u"21 - SUB [Dirección Mem]",
     u"AX = AX - el contenido de la dirección de memoria"},
    {22, u"MUL", Form::Address, NoRegisters, u" MUL   ", u"22 - MUL [Dirección Mem]",
     u"AX = AX * el contenido de la dir de mem; si pasa de 16 bits, BX recibe los bits de más y O = 1"},
    {23, u"DIV", Form::Address, NoRegisters, u" DIV   ", u"23 - DIV [Dirección Mem]",
     u"AX = AX / el contenido de la dir de mem, BX = el residuo (BX no entra en la división)."},
    {24, u"CLN", Form::None, NoRegisters, u" CLN", u"24 - CLN", u"Limpia el Negative Flag.  N = 0"},
    {25, u"CLC", Form::None, NoRegisters, u" CLC", u"25 - CLC", u"Limpia el Carry Flag.  C = 0"},
    {26, u"STC", Form::None, NoRegisters, u" STC", u"26 - STC", u"Pone el Carry Flag.  C = 1"},
    {27, u"CMC", Form::None, NoRegisters, u" CMC", u"27 - CMC",
     u"Complementa (invierte) el Carry Flag.  Si C = 1 vuelve C = 0 y viceversa."},
    {29, u"LOOP", Form::Address, NoRegisters, u" LOOP  ", u"29 - LOOP [Dirección Mem]",
     u"Decrementa CX y va a la Pos de memoria si CX no es cero."},
    {30, u"JMP", Form::Address, NoRegisters, u" JMP   ", u"30 - JMP [Dirección Mem]",
     u"Salto Incondicional. PC = dirección de memoria donde esta la sgte instrucción a ejecutar"},
    {31, u"JEQ", Form::Address, NoRegisters, u" JEQ   ", u"31 - JEQ [Dirección Mem]",
     u"Si Z = 1, PC = dirección de memoria."},
    {32, u"CMP", Form::Address, NoRegisters, u" CMP   ", u"32 - CMP [Dirección Mem]",
     u"Compara AX con [mem], si AX es mayor, Z=0 N=0, si es igual Z=1 N=0, si es menor Z=0 N=1"},
    {33, u"JME", Form::Address, NoRegisters, u" JME   ", u"33 - JME [Dirección Mem]",
     u"Si N = 1, PC = dirección de memoria"},
    {34, u"JMA", Form::Address, NoRegisters, u" JMA   ", u"34 - JMA [Dirección Mem]",
     u"Si Z = 0 y N = 0, PC = dirección de memoria"},
    {35, u"JC", Form::Address, NoRegisters, u" JC    ", u"35 - JC  [Dirección Mem]",
     u"Si C = 1, PC = dirección de memoria"},
    {36, u"JNC", Form::Address, NoRegisters, u" JNC   ", u"36 - JNC [Dirección Mem]",
     u"Si C = 0, PC = dirección de memoria"},
    {37, u"JO", Form::Address, NoRegisters, u" JO    ", u"37 - JO  [Dirección Mem]",
     u"Si O = 1, PC = dirección de memoria"},
    {38, u"JNO", Form::Address, NoRegisters, u" JNO   ", u"38 - JNO [Dirección Mem]",
     u"Si O = 0, PC = dirección de memoria"},
    {39, u"JNE", Form::Address, NoRegisters, u" JNE   ", u"39 - JNE [Dirección Mem]",
     u"Si Z = 0, PC = dirección de memoria"},
    {40, u"LDT", Form::Text, NoRegisters, u" LDT", u"40 - LDT",
     u"Lee un valor del Teclado y lo lleva al registro AX; Escriba un comentario."},
    {41, u"EAP", Form::Text, NoRegisters, u" EAP", u"41 - EAP",
     u"Escribe en Pantalla el contenido del registro AX"},
    {42, u"MSG", Form::Text, NoRegisters, u" MSG", u"42 - MSG \"mensaje\"",
     u"Escribe en Pantalla un comentario"},
    {50, u"LDB", Form::Address, NoRegisters, u" LDB   ", u"50 - LDB [Dirección Mem]",
     u"Cargue en AX el contenido de la [dir de Mem] + BX (en bin)"},
    {51, u"STB", Form::Address, NoRegisters, u" STB   ", u"51 - STB [Dirección Mem]",
     u"Guarda el contenido de AX en la [dir] + BX (en bin), ej: Digamos que BX=101 ; STB 3A guarda AX en 3F"},
    {55, u"LDF", Form::AddressPair, NoRegisters, u" LDF   ", u"55 - LDF [Dirección Mem]",
     u"Carga en BX y AX el número de 32bits almacenado en [mem] y mem+1, en BX quedan los bits mas sifnificativos"},
    {56, u"STF", Form::AddressPair, NoRegisters, u" STF   ", u"56 - STF [Dirección Mem]",
     u"Guarda el número de 32 bits almacenado en BX y AX en la [mem] y mem+1"},
    {60, u"ADDF", Form::AddressPair, NoRegisters, u" ADDF  ", u"60 - ADDF [Dirección Mem]",
     u"Suma números de 32 bits: En BX y AX, queda el resultado de la suma de estos mas el contenido de [mem] y mem+1"},
    {61, u"SUBF", Form::AddressPair, NoRegisters, u" SUBF  ", u"61 - SUBF [Dirección Mem]",
     u"Resta el numero de 32 bits: BX y AX = BX y AX - [mem]y mem+1 "},
    {62, u"MULF", Form::AddressPair, NoRegisters, u" MULF  ", u"62 - MULF [Dirección Mem]",
     u"BX y AX = BX y AX * [mem]y mem+1"},
    {63, u"DIVF", Form::AddressPair, NoRegisters, u" DIVF  ", u"63 - DIVF [Dirección Mem]",
     u"BX y AX = BX y AX / [mem]y mem+1,  en CX queda el residuo entero (hasta 65535; negativo: 32 bits, "
     u"compl. a 2)"},
    {64, u"ITOF", Form::None, NoRegisters, u" ITOF", u"64 - ITOF",
     u"Convierte el número entero (16bits) almacenado en AX en un numero Real (32bits), Resultado queda en BX y AX"},
    {65, u"FTOI", Form::None, NoRegisters, u" FTOI", u"65 - FTOI",
     u"Convierte un número Real(32bits) BX y AX en un entero (16bits), Resultado queda en AX."},
    {80, u"IN", Form::RegisterPort, AXtoCX, u" IN    ", u"80 - IN registro,puerto",
     u"Recibe en un registro, el valor retornado por el puerto especificado; del puerto 1, en BX y AX sea "
     u"cual sea el reg."},
    {81, u"OUT", Form::PortRegister, AXtoCX, u" OUT   ", u"81 - OUT puerto,registro",
     u"Envia al puerto especificado, el valor de un registro; al puerto 1, el real de BX y AX sea cual sea "
     u"el reg."},
    {90, u"NOP", Form::None, NoRegisters, u" NOP", u"90 - NOP",
     u"Esta operación no hace nada. Util para cuando se modifica la memoria para parchar codigo."},
    {99, u"HLT", Form::None, NoRegisters, u" HLT", u"99 - HLT", u"Terminar Programa"},
};

// Size of the code-to-index array. Codes index it directly, so every Row code must stay below 100;
// the highest in Rows is 99, HLT.
constexpr int CodeLimit = 100;

// The instruction rows in list order, plus a reverse index from operation code to list position.
struct Table {
    std::array<Instruction, InstructionCount> rows;
    std::array<int8_t, CodeLimit> byCode; // list index, or -1

    Table()
    {
        // Codes that no row uses, such as 5, 19 or 28, stay -1, which instructionByCode turns into
        // null.
        byCode.fill(-1);
        for (int i = 0; i < InstructionCount; ++i) {
            const Row &r = Rows[i];
            // Pads the code to width 2 with zeros: code 1 gives "01" and code 42 gives "42".
            const QString codeText = QStringLiteral("%1").arg(r.code, 2, 10, QLatin1Char('0'));
            // The language keys have no leading zero: code 1 gives list key "1" and description
            // key "1i".
            const QString key = QString::number(r.code);
            // Same test as Instruction::takesOperand, made before the Instruction exists so that
            // fixedCell can be set. None and Text rows get the code plus "000" (XAB gives
            // "03000"); the other rows get an empty text.
            const bool takesOperand = r.form != Form::None && r.form != Form::Text;
            rows[i] = Instruction{r.code,
                                  i,
                                  codeText,
                                  QString::fromUtf16(r.mnemonic),
                                  r.form,
                                  r.registers,
                                  takesOperand ? QString() : codeText + QStringLiteral("000"),
                                  QString::fromUtf16(r.display),
                                  key,
                                  key + QLatin1Char('i'),
                                  QString::fromUtf16(r.listItem),
                                  QString::fromUtf16(r.description)};
            // If two rows shared a code, only the later one would be reachable by code.
            byCode[r.code] = int8_t(i);
        }
    }
};

// Function-local static, built on the first lookup and never rebuilt, so pointers into rows stay
// valid for the rest of the program.
const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

// Maps the name to its RegisterSet bit and tests it against the instruction's mask. An unknown or
// lower-case name leaves bit at NoRegisters, so the AND gives 0 and the answer is false. Example:
// BP for AND (mask AXtoCX = 7) gives 8 & 7 = 0, so false.
bool Instruction::acceptsRegister(QStringView name) const
{
    uint8_t bit = NoRegisters;
    if (name == u"AX")
        bit = RegAX;
    else if (name == u"BX")
        bit = RegBX;
    else if (name == u"CX")
        bit = RegCX;
    else if (name == u"BP")
        bit = RegBP;
    return (registers & bit) != 0;
}

// Operandless instructions return their precomputed fixedCell and ignore operand. The others get
// the two-digit code followed by the operand exactly as written, with no check here: LDA with "3A"
// gives "013A".
QString Instruction::cellText(QStringView operand) const
{
    if (!takesOperand())
        return fixedCell;
    QString cell;
    cell.reserve(codeText.size() + operand.size());
    cell.append(codeText);
    cell.append(operand);
    return cell;
}

// Out-of-range positions return null instead of reading past the rows array.
const Instruction *instructionAt(int listIndex)
{
    if (listIndex < 0 || listIndex >= InstructionCount)
        return nullptr;
    return &table().rows[listIndex];
}

// Two guards: the range check keeps the array index in 0..99, and the -1 entries mark unused
// codes.
const Instruction *instructionByCode(int code)
{
    if (code < 0 || code >= CodeLimit)
        return nullptr;
    const Table &t = table();
    const int index = t.byCode[code];
    return index < 0 ? nullptr : &t.rows[index];
}

// Linear search over the rows in list order with an exact, case-sensitive comparison, so "lda"
// finds nothing.
const Instruction *instructionByMnemonic(QStringView mnemonic)
{
    for (const Instruction &instruction : table().rows) {
        if (instruction.mnemonic == mnemonic)
            return &instruction;
    }
    return nullptr;
}

QString listItemText(int listIndex)
{
    const Instruction *instruction = instructionAt(listIndex);
    // Looks up section "instr" under the list key, with the built-in Spanish item as fallback. An
    // invalid position gives an empty text without asking the language file.
    return instruction ? langText(QStringLiteral("instr"), instruction->listKey, instruction->builtinListItem)
                       : QString();
}

QString descriptionText(int listIndex)
{
    const Instruction *instruction = instructionAt(listIndex);
    // Same lookup as listItemText, but under the "i" key, with the built-in description as
    // fallback.
    return instruction
        ? langText(QStringLiteral("instr"), instruction->descriptionKey, instruction->builtinDescription)
        : QString();
}

// Built once by an immediately invoked lambda that initialises a function-local static. The Keys
// are built here from plain char pointers, so the UTF-8 copies go into a static deque, which keeps
// element addresses stable as it grows. The Keys themselves live in a second deque for the same
// reason.
const std::vector<const lang::Key *> &keyTable()
{
    static const std::vector<const lang::Key *> all = [] {
        // The keys need texts that live as long as the table: kept here, built once.
        static std::deque<QByteArray> texts;
        static std::deque<lang::Key> instructionKeys;
        std::vector<const lang::Key *> keys;
        for (const lang::Key *key : lang::table()) {
            // The instruction keys go in just before k0, which the push below then adds after
            // them. If the language table lacked k0, no instruction key would be added.
            if (key == &lang::keys::instr::k0) {
                for (const Instruction &instruction : table().rows) {
                    // Two keys per instruction, list item first and then description: LDA yields
                    // "1" and "1i". The vector therefore grows by 2 × InstructionCount entries.
                    const std::pair<const QString *, const QString *> pairs[] = {
                        {&instruction.listKey, &instruction.builtinListItem},
                        {&instruction.descriptionKey, &instruction.builtinDescription}};
                    for (const auto &[name, builtIn] : pairs) {
                        // emplace_back returns a reference to the stored QByteArray. Its constData
                        // stays valid because the static deque never removes elements.
                        const char *nameText = texts.emplace_back(name->toUtf8()).constData();
                        const char *builtInText = texts.emplace_back(builtIn->toUtf8()).constData();
                        keys.push_back(&instructionKeys.emplace_back(lang::Key{"instr", nameText, builtInText}));
                    }
                }
            }
            // Every key of the language's own table is kept, in its original order.
            keys.push_back(key);
        }
        return keys;
    }();
    return all;
}

} // namespace isa
