// Fills the instruction reference page of the help manual from the instruction table, so the
// manual lists exactly the instructions, codes and operands the program knows.
//
//   korvalen-helpgen LANGUAGE TEMPLATE OUTPUT [LANGUAGE_FILE]
//
// LANGUAGE is "es" or "en"; the template's line holding only the marker below becomes the table.
// The descriptions are those the main window's instruction list shows: the language file's when
// one is given and present, else the built-in ones.

#include "lang/LanguageFile.h"
#include "machine/InstructionSet.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

// Compared with whole template lines, so the marker's line must hold nothing else; a trailing
// space or carriage return means it is not found. Only the first such line is replaced.
const QString Marker = QStringLiteral("<!-- instruction table -->");

// Headings and operand-form wording for one language. Spanish and English fill it by position, so
// a new field must go at the same place in both.
struct Words {
    QString code, mnemonic, operands, description, none, text, address, pair, reg, regOrAddress,
        destSource, destCount, regPort, portReg;
};

const Words Spanish = {
    QStringLiteral("Código"), QStringLiteral("Instrucción"), QStringLiteral("Operandos"),
    QStringLiteral("Descripción"), QStringLiteral("ninguno"),
    QStringLiteral("un texto, mostrado tal como se escribe (comillas incluidas)"),
    QStringLiteral("dirección"), QStringLiteral("dirección de un par de celdas"), QStringLiteral("registro"),
    QStringLiteral("registro o dirección"), QStringLiteral("destino,origen"), QStringLiteral("destino,veces"),
    QStringLiteral("registro,puerto"), QStringLiteral("puerto,registro")};

const Words English = {
    QStringLiteral("Code"), QStringLiteral("Instruction"), QStringLiteral("Operands"),
    QStringLiteral("Description"), QStringLiteral("none"), QStringLiteral("a text, shown as typed (quotes and all)"),
    QStringLiteral("address"), QStringLiteral("address of a pair of cells"), QStringLiteral("register"),
    QStringLiteral("register or address"), QStringLiteral("destination,source"),
    QStringLiteral("destination,count"), QStringLiteral("register,port"), QStringLiteral("port,register")};

// Returns the form's wording followed by whichever of AX, BX, CX and BP the instruction accepts,
// in that order. In English, a register form accepting AX and CX gives "register (AX, CX)".
QString formText(const isa::Instruction &instruction, const Words &w)
{
    using F = isa::OperandForm;
    QString form;
    switch (instruction.form) {
    case F::None: form = w.none; break;
    case F::Text: form = w.text; break;
    case F::Address: form = w.address; break;
    case F::AddressPair: form = w.pair; break;
    case F::Register: form = w.reg; break;
    case F::RegisterOrAddress: form = w.regOrAddress; break;
    case F::DestSource: form = w.destSource; break;
    case F::DestCount: form = w.destCount; break;
    case F::RegisterPort: form = w.regPort; break;
    case F::PortRegister: form = w.portReg; break;
    }
    QStringList registers;
    for (const QString &name : {QStringLiteral("AX"), QStringLiteral("BX"), QStringLiteral("CX"), QStringLiteral("BP")})
        if (instruction.acceptsRegister(name))
            registers << name;
    if (!registers.isEmpty())
        form += QStringLiteral(" (") + registers.join(QStringLiteral(", ")) + u')';
    return form;
}

QString table(const Words &w)
{
    // The header row comes first, then one row per instruction in table order, index 0 up to
    // InstructionCount − 1.
    QString html = QStringLiteral("<table class=\"instructions\">\n<tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th></tr>\n")
                       .arg(w.code, w.mnemonic, w.operands, w.description);
    for (int i = 0; i < isa::InstructionCount; ++i) {
        const isa::Instruction &instruction = *isa::instructionAt(i);
        // The mnemonic fills %2 twice: as the link text and in the anchor name i-<mnemonic>. The
        // multi-argument arg() substitutes in one pass, so a % sequence inside a description is
        // not replaced again. The form and description are HTML-escaped; the code text and
        // mnemonic go in as they are.
        html += QStringLiteral("<tr><td>%1</td><td><a href=\"#i-%2\">%2</a></td><td>%3</td><td>%4</td></tr>\n")
                    .arg(instruction.codeText, instruction.mnemonic, formText(instruction, w).toHtmlEscaped(),
                         isa::descriptionText(i).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

// Prints the message after the tool's name on standard error and returns 1, the exit status main()
// passes on.
int fail(const QString &message)
{
    std::fprintf(stderr, "korvalen-helpgen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5)
        return fail(QStringLiteral("usage: korvalen-helpgen es|en TEMPLATE OUTPUT [LANGUAGE_FILE]"));
    const QString language = QString::fromLocal8Bit(argv[1]);
    if (language != QStringLiteral("es") && language != QStringLiteral("en"))
        return fail(QStringLiteral("unknown language ") + language);
    const QString templatePath = QFile::decodeName(argv[2]);
    const QString outputPath = QFile::decodeName(argv[3]);
    // A fifth argument that names no existing file is ignored, leaving the built-in descriptions.
    // The load happens before table() builds the rows.
    if (argc == 5 && QFileInfo(QFile::decodeName(argv[4])).isFile())
        LanguageFile = LanguageTexts::load(QFile::decodeName(argv[4]));

    QFile in(templatePath);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + templatePath);
    // Read as UTF-8 and split on '\n' alone, so lines keep any carriage return. The join below
    // restores the same separators around the replaced line.
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    const qsizetype at = lines.indexOf(Marker);
    if (at < 0)
        return fail(templatePath + QStringLiteral(" has no line ") + Marker);
    lines[at] = table(language == QStringLiteral("es") ? Spanish : English);

    // QSaveFile writes to a temporary file, and commit() replaces OUTPUT only when everything was
    // written, so a failure leaves any earlier output as it was.
    QSaveFile out(outputPath);
    const QByteArray bytes = lines.join(u'\n').toUtf8();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(QStringLiteral("cannot write ") + outputPath);
    return 0;
}
