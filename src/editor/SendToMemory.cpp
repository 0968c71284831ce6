/*
 * Moves a program between the editor model and machine memory. sendToMemory checks cell 000 under
 * the lock and asks before going on. It then assembles every row through ErroresEditor1, which
 * stores each row's result in the model. Only with no error does it write every cell, message text
 * and mnemonic text inside one replaceProgram call. memoryToEditor reads the cells back as
 * mnemonic lines under a single lock and replaces the editor's sources. Every question goes
 * through EditorHost, so a window or a script answers it.
 */
#include "editor/SendToMemory.h"

#include "editor/Assembler.h"
#include "editor/EditorHost.h"
#include "machine/CellDecoding.h"
#include "machine/Machine.h"
#include "machine/TextConv.h"

namespace sendmem {

namespace {

const QString Warning = QStringLiteral("Advertencia");

// Matches Error1, Error2 and any other result that holds the word.
bool isError(const QString &result)
{
    return result.contains(QLatin1String("Error"));
}

// Walks the rows in error in address order, one question each, until the person says No.
void reviewErrors(const EditorModel &editor, int errors, EditorHost &host)
{
    // k numbers the rows in error as they are met, giving titles such as "Error Numero: 2 de 5",
    // where 5 is the total from the assembly.
    int k = 0;
    for (int address = 0; address < EditorModel::Rows; ++address) {
        const QString &result = editor.result(address);
        QString what;
        if (result.contains(assembler::Error1))
            what = QStringLiteral("INSTRUCCION NO VALIDA en la Dir:");
        else if (result.contains(assembler::Error2))
            what = QStringLiteral("PARAMETRO NO VALIDO para la inst en la Dir:");
        else
            continue;
        ++k;
        host.showRow(address);
        const QString title = QStringLiteral("Error Numero: %1 de %2").arg(k).arg(errors);
        const QString text = what + QStringLiteral("\n\n") + conv::address3(address)
                             + QStringLiteral("\n\nVer Siguiente Error?");
        if (!host.ask(text, title, EditorHost::Icon::Question))
            return;
    }
}

} // namespace

int ErroresEditor1(EditorModel &editor, EditorModel::Texts &textOperands)
{
    // Results start empty at every address, so none of the model's old results survives. Each
    // CheckInst1 call fills or empties its row's message text.
    EditorModel::Texts results = EditorModel::emptyTexts();
    textOperands = EditorModel::emptyTexts();
    int errors = 0;
    for (int address = 0; address < EditorModel::Rows; ++address) {
        results[address] = assembler::CheckInst1(editor.source(address), textOperands[address]);
        errors += int(isError(results[address]));
    }
    editor.setResults(results);
    return errors;
}

Outcome sendToMemory(EditorModel &editor, Machine &machine, EditorHost &host)
{
    // Only cell 000 is checked: a program that leaves it empty is overwritten without a question.
    bool programAtZero = false;
    {
        Machine::Access m(machine);
        programAtZero = !m->cell(0).isEmpty();
    }
    if (programAtZero
        && !host.ask(QStringLiteral("Ya existe un Programa en Memoria Principal\nSobrescribir con este?"), Warning,
                     EditorHost::Icon::Question))
        return Outcome::Declined;

    // The message texts wait here with the cells: a send that stops on an error must not leave
    // old instructions beside new messages.
    EditorModel::Texts textOperands;
    // Runs after the question, so a declined send leaves the model's results as they were.
    const int errors = ErroresEditor1(editor, textOperands);
    if (errors > 0) {
        const QString title = QString::number(errors)
                              + (errors == 1 ? QStringLiteral(" Error Encontrado!!")
                                             : QStringLiteral(" Errores Encontrados!!"));
        if (host.ask(QStringLiteral("Desea ver los Errores?"), title, EditorHost::Icon::Error))
            reviewErrors(editor, errors, host);
        // Whether or not the review is seen, nothing has been written to memory.
        return Outcome::Errors;
    }

    // Read once, before replaceProgram takes the lock, so every address follows the same choice.
    const bool keepMnemonics = host.cellTextsShown();
    host.replaceProgram(machine, [&](Machine::Access &m) {
        for (int address = 0; address < EditorModel::Rows; ++address) {
            const QString &cell = editor.result(address);
            m->setCell(address, cell);
            m->setTextOperand(address, textOperands[address]);
            // The mnemonic column is rebuilt in the same step, so no view shows it half old.
            if (!keepMnemonics)
                m->setDisplay(address, isa::ConviertaInst(cell));
        }
        // The status texts change in the same hold as the cells, so the success message never
        // appears beside the old program.
        m->setStatus(1, QStringLiteral("*"));
        m->setStatus(2, QStringLiteral("Se Recibió el Programa del Editor Interno CON EXITO."));
    });
    return Outcome::Sent;
}

bool memoryToEditor(EditorModel &editor, Machine &machine, EditorHost &host)
{
    if (!editor.source(0).isEmpty()
        && !host.ask(QStringLiteral("Hay un Programa en el Editor 1\nSobrescribir con el de La Memoria de Korvalen?"),
                     Warning, EditorHost::Icon::Question))
        return false;

    EditorModel::Texts lines = EditorModel::emptyTexts();
    {
        // The mnemonic column is rebuilt and read under one lock, so a running program cannot
        // change a cell between the two.
        Machine::Access m(machine);
        for (int address = 0; address < EditorModel::Rows; ++address) {
            // Each cell's mnemonic text also refreshes the memory grid's column, in the same pass.
            QString line = isa::ConviertaInst(m->cell(address));
            m->setDisplay(address, line);
            // A line containing EAP, LDT or MSG anywhere gets a blank and that cell's stored
            // message text appended.
            if (line.contains(QLatin1String("EAP")) || line.contains(QLatin1String("LDT"))
                || line.contains(QLatin1String("MSG")))
                line += QLatin1Char(' ') + m->row(address).textOperand;
            lines[address] = line;
        }
    }
    // setSources keeps the results and recounts the used rows.
    editor.setSources(lines);
    return true;
}

} // namespace sendmem
