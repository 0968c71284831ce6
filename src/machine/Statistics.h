#pragma once
// What the statistics window shows: the counts the engine keeps, the speed figures and the texts
// around them.

#include <QString>
#include <array>
#include <cstdint>

// Categories counted by the statistics window, in its order.
enum StatCategory {
    StatInstruccion, StatSaltoCond, StatSaltoIncond, StatPush, StatPop, StatComparacion,
    StatLogicBits, StatMatematica, StatDesplaBits, StatEntrada, StatSalida, StatCount
};

struct Statistics {
    std::array<int32_t, StatCount> counts{};
    QString vel = QStringLiteral("0");      // measured instruction rate
    QString promInst = QStringLiteral("0"); // mean time of one instruction, ms
    QString sigla = QStringLiteral("Hz");   // unit of the rate
    QString siglaHint = QStringLiteral("Hertz (ciclos por segundo)");
    QString nombreProg = QStringLiteral("El Programa en Memoria");
    QString aviso = QStringLiteral("mostrará acá sus estadistícas después o durante su ejecución.");
};
