// The handlers of the guards: questions, the stop with a message, a cleared monitor.

#include "engine/ExceptionPaths.h"

#include "machine/TextConv.h"

namespace {
// Last of the three detail texts that both questions hand to askToIgnoreOrStop.
const char16_t *const CheckInstruction = u"Verifique dicha instrucción, que no se haya modificado accidentalmente";
}

void Simulacion::countQuestion(const ShiftTexts &texts)
{
    // texts.question is spliced into the middle of the body, naming the shift whose "veces"
    // parameter failed.
    const QString text = conv::concat({u"El Simulador acaba de encontrar un error\nen el parámetro \"veces\"", texts.question,
                                       u"\nEste parámetro no es un entero válido.\nVerifique que su programa no se haya\n"
                                       u"modificado accidentalmente.\n\nDesea seguir ejecutando el programa??"});
    // texts.title titles the question, and texts.message comes first among the three texts passed
    // with it.
    askToIgnoreOrStop(text, QString::fromUtf16(texts.title),
                      {QString::fromUtf16(texts.message), QStringLiteral("Error...."), QString::fromUtf16(CheckInstruction)});
}

// The same question for IN and OUT. Only the instruction name in the body, the title and the first
// detail text differ between the two.
void Simulacion::portQuestion(PortInstruction which)
{
    const bool in = which == PortInstruction::In;
    const QString text = conv::concat({u"El Simulador acaba de encontrar un error\nen el parámetro \"puerto\" en la inst ",
                                       in ? u"IN" : u"OUT",
                                       u"\nEste parámetro no es un entero válido.\nVerifíque que su programa no se haya\n"
                                       u"modificado accidentalmente.\n\nDesea seguir ejecutando el programa??"});
    const QString title = in ? QStringLiteral("Puerto de entrada no Válido; Instrucción IN")
                             : QStringLiteral("Puerto de salida no Válido; Instrucción OUT");
    askToIgnoreOrStop(text, title,
                      {in ? QStringLiteral("Puerto no Valido para instrucción IN. (debe ser un entero)")
                          : QStringLiteral("Puerto no Valido para instrucción OUT. (debe ser un entero)"),
                       QStringLiteral("Error...."), QString::fromUtf16(CheckInstruction)});
}

// Reached from monitorGuard when appending to the monitor fails. The whole monitor is cleared
// inside a devices edit.
void Simulacion::clearMonitor()
{
    // The line that did not fit is not written again.
    m()->devices.edit([](Devices &d) { d.clearMonitor(); });
}
