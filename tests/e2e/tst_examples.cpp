// The example programs, assembled from their source files and run to their end through the
// runner, without windows and through them: the monitor must show what each program writes.

#include "RunnerProcess.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// Every expected monitor list starts with this line, both in console rows and in rows run through
// the windows.
const QString Header = QStringLiteral("Korvalen Version 1.4.3.0");
// Example 4 shows this prompt each time it asks whether to start again, and shows it once more
// after an answer that is neither 1 nor 2.
const QString Prompt4 = QStringLiteral("'Escriba  1: para SI ó 2: para NO'");

// Turns each input into a pair of arguments while keeping their order, so {"7", "3"} becomes
// --input 7 --input 3, and an empty list adds nothing.
QStringList inputArgs(const QStringList &inputs)
{
    QStringList args;
    for (const QString &i : inputs)
        args << QStringLiteral("--input") << i;
    return args;
}
} // namespace

// A data-driven test: runsToItsOutput_data adds one row per case, and QtTest calls runsToItsOutput
// once for each row; settings_ is a member, so its directory lasts for every row.
class TestExamples : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(settings_.isValid());
        // This is called once, before any row runs, so every run in the class shares the one
        // temporary settings directory.
        RunnerProcess::useOwnSettings(settings_);
        // Checking for the runner here fails the whole class at once, instead of failing every row
        // later.
        QVERIFY(QFile::exists(RunnerProcess::program()));
    }

    void runsToItsOutput_data();
    void runsToItsOutput();
};

void TestExamples::runsToItsOutput_data()
{
    // Columns: the example's file name, the inputs fed in order, whether to run through the
    // windows, and the exact monitor lines expected.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("gui");
    QTest::addColumn<QStringList>("monitor");

    const QStringList hola{Header, QStringLiteral("\"Hola mundo\"")};
    const QStringList variables{Header, "'Programa Ejemplo 2'", "'El numero almacenado en D es:'", "13",
                                "'La suma de estos dos numeros es:'", "34"};
    // Builds example 3's expected output from the two numbers entered and four results given in
    // the order sum, difference, product, quotient; results must hold four entries.
    auto pedir = [](const QString &first, const QString &second, const QStringList &results) {
        return QStringList{Header, "'Programa Ejemplo 3'",
                           "'Pedire dos numeros y realizare las operaciones aritmeticas basicas'",
                           "'Entre el Primer numero'", first, "'Entre el Segundo Numero'", second,
                           "'Suma:'", results[0], "'Resta:'", results[1], "'Mult:'", results[2],
                           "'Div:'", results[3]};
    };
    // A smaller minuend leaves the magnitude with N set: EAP shows the sign.
    const QStringList pedir73 = pedir("7", "3", {"10", "4", "21", "2"});
    // The division shown is whole-number division: 3 divided by 7 shows 0, while 7 divided by 3
    // shows 2.
    const QStringList pedir37 = pedir("3", "7", {"10", "-4", "21", "0"});
    // 5 is greater than 3, and the answer 2 ends the program after a single pass.
    const QStringList decisionesPrimero{Header, "'Programa Ejemplo 4'", "'Toma de Decisiones'", "'Entre un numero'", "5",
                                        "'Entre otro numero'", "3", "'El primer numero fue Mayor'",
                                        "'Desea volver a empezar?'", Prompt4, "2"};
    // Second greater, an answer out of range, start again, equal numbers, end.
    const QStringList decisionesTodas{Header, "'Programa Ejemplo 4'", "'Toma de Decisiones'", "'Entre un numero'", "4",
                                      "'Entre otro numero'", "9", "'El segundo numero fue Mayor'",
                                      "'Desea volver a empezar?'", Prompt4, "7", "'Opcion no valida'", Prompt4, "1",
                                      "'Entre un numero'", "6", "'Entre otro numero'", "6",
                                      "'Los numeros son iguales'", "'Desea volver a empezar?'", Prompt4, "2"};
    // The inputs in the order decisionesTodas consumes them: 4 and 9, then 7 out of range, then 1
    // to restart, then 6 and 6, then 2 to end.
    const QStringList todas{"4", "9", "7", "1", "6", "6", "2"};
    // Inputs are typed with a dot, but results are shown with a comma: 2.5 and 4 give 6,5, -1,5,
    // 10 and 0,625.
    auto flotante = [](const QString &first, const QString &second, const QStringList &results) {
        return QStringList{Header, "'Programa Ejemplo 5'", "'Numeros IEEE 754'",
                           "'Entre el primer numero..(puede ser negativo)'", first, "'Entre el sgdo numero:'", second,
                           "'Suma:'", results[0], "'Resta:'", results[1], "'Mult:'", results[2],
                           "'Div:'", results[3]};
    };
    const QStringList flotante25 = flotante("2.5", "4", {"6,5", "-1,5", "10", "0,625"});
    // -3 plus 0.5 is -2,5, minus is -3,5, times is -1,5, and -3 divided by 0.5 is -6.
    const QStringList flotanteNegativo = flotante("-3", "0.5", {"-2,5", "-3,5", "-1,5", "-6"});
    auto raiz = [](const QString &number, const QString &root) {
        return QStringList{Header, "'Programa Ejemplo 6'", "'Entre un numero para Calcularle la Raiz Cuadrada'",
                           number, "'La Raiz es:'", root};
    };

    QTest::newRow("1 hola mundo") << "hola-mundo.asm" << QStringList() << false << hola;
    QTest::newRow("2 iniciar variables") << "iniciar-variables.asm" << QStringList() << false << variables;
    QTest::newRow("3 pedir datos 7 3") << "pedir-datos.asm" << QStringList{"7", "3"} << false << pedir73;
    QTest::newRow("3 pedir datos 3 7") << "pedir-datos.asm" << QStringList{"3", "7"} << false << pedir37;
    QTest::newRow("4 decisiones, primero mayor") << "tomar-decisiones.asm" << QStringList{"5", "3", "2"} << false
                                                 << decisionesPrimero;
    QTest::newRow("4 decisiones, cada camino") << "tomar-decisiones.asm" << todas << false << decisionesTodas;
    QTest::newRow("5 punto flotante 2.5 4") << "punto-flotante.asm" << QStringList{"2.5", "4"} << false << flotante25;
    QTest::newRow("5 punto flotante -3 0.5") << "punto-flotante.asm" << QStringList{"-3", "0.5"} << false
                                              << flotanteNegativo;
    QTest::newRow("6 raiz cuadrada 16") << "raiz-cuadrada.asm" << QStringList{"16"} << false << raiz("16", "4");
    // The root is compared as the literal text the monitor shows, so any change in precision or
    // number formatting fails this row.
    QTest::newRow("6 raiz cuadrada 2") << "raiz-cuadrada.asm" << QStringList{"2"} << false << raiz("2", "1,41421353816986");
    // Through the windows: the monitor's header comes from the About box, each input goes
    // through the device window's own field and button.
    QTest::newRow("1 hola mundo, ventanas") << "hola-mundo.asm" << QStringList() << true << hola;
    // Window rows reuse the console expectations, so both ways of running must produce identical
    // monitor lines.
    QTest::newRow("3 pedir datos 3 7, ventanas") << "pedir-datos.asm" << QStringList{"3", "7"} << true << pedir37;
    QTest::newRow("5 punto flotante 2.5 4, ventanas") << "punto-flotante.asm" << QStringList{"2.5", "4"} << true
                                                      << flotante25;
    QTest::newRow("6 raiz cuadrada 16, ventanas") << "raiz-cuadrada.asm" << QStringList{"16"} << true
                                                  << raiz("16", "4");
    QTest::newRow("4 decisiones, cada camino, ventanas") << "tomar-decisiones.asm" << todas << true << decisionesTodas;
}

// Builds the arguments as inputs, then --gui if requested, then the example's path, runs the
// runner once, and checks completion, output, exit code and the final stderr line.
void TestExamples::runsToItsOutput()
{
    QFETCH(QString, file);
    QFETCH(QStringList, inputs);
    QFETCH(bool, gui);
    QFETCH(QStringList, monitor);
    QStringList args = inputArgs(inputs);
    if (gui)
        args << QStringLiteral("--gui");
    args << RunnerProcess::example(file);
    const RunnerResult r = RunnerProcess::run(args);
    // Checked first, so a run that did not finish fails here rather than in the output comparison.
    QVERIFY(r.finished);
    QCOMPARE(r.out, monitor);
    QCOMPARE(r.exitCode, 0);
    // Static, so it is built once for all rows; a line such as instructions=120 seconds=0.004
    // rate=30000 matches, and seconds need exactly three decimals.
    static const QRegularExpression rate(QStringLiteral("^instructions=\\d+ seconds=\\d+\\.\\d{3} rate=\\d+$"));
    // If the line does not match, the whole of stderr becomes the failure message.
    QVERIFY2(rate.match(r.lastErrLine()).hasMatch(), qPrintable(r.err.join(QLatin1Char('\n'))));
}

// The test process itself needs no GUI; any windows belong to the runner started with --gui.
QTEST_GUILESS_MAIN(TestExamples)
#include "tst_examples.moc"
