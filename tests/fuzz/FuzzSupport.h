#pragma once
// What every fuzz target shares: the Qt application object, a private temporary folder, the
// input as Windows-1252 text (as every file the program reads), and a check that ends the run
// so that libFuzzer keeps the input.

#include "platform/Cp1252.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString text(const uint8_t *data, size_t size)
{
    return cp1252::decode(bytes(data, size));
}

// The application object and the temporary folder live for the whole fuzzing process.
inline QTemporaryDir &setUp()
{
    static int argc = 1;
    static char name[] = "korvalen-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::abort();
    }
    return dir;
}

// A broken promise of the code under test.
inline void expect(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
