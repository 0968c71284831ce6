// Sending the memory-type editor to main memory and bringing memory back, with scripted answers
// in place of a person; and the example programs, from source text to memory.

#include "editor/EditorHost.h"
#include "editor/EditorModel.h"
#include "editor/SendToMemory.h"
#include "editor/SourceText.h"
#include "machine/CellDecoding.h"
#include "machine/Machine.h"

#include <QTest>

using Placed = QList<QPair<int, QString>>;
Q_DECLARE_METATYPE(Placed)

namespace {

struct Asked {
    QString text;
    QString title;
    EditorHost::Icon icon;
};

// Answers questions in order from a script; a question beyond the script is answered No and
// marked, so a test sees questions it did not expect.
class ScriptedEditorHost : public EditorHost {
public:
    QList<bool> answers;
    QList<Asked> asked;
    QList<int> shownRows;
    bool rawCells = true;
    bool unexpected = false;

    bool ask(const QString &text, const QString &title, Icon icon) override
    {
        asked.append({text, title, icon});
        if (answers.isEmpty()) {
            unexpected = true;
            return false;
        }
        return answers.takeFirst();
    }
    void showRow(int address) override { shownRows.append(address); }
    bool cellTextsShown() const override { return rawCells; }
};

const char16_t *const Examples[] = {
    // Program 1
    uR"ex(#Korvalen 1.4.3.0
;Bienvenido a Korvalen
;Aca podras ver algunos programas de ejemplo
;------
 ;Ejemplo 1:
 ;Cómo escribir un simple Programa!
 ;como ya te pudiste dar cuenta, los comentarios empiezan con ';'

   MSG "Hola mundo" ;Muestra un mensaje en Pantalla
   HLT              ;Termina el Programa

 ;Para ejecutar este programa, sigue los sgtes pasos:
 ;Envialo al editor 1 usando el Boton [<-] de la barra de herramientas
 ;Desde el editor 1, presiona el boton "Enviar a Memoria"
 ;En la ventana de Korvalen, Presiona ejecutar.
 ;Recuerda Mostrar la ventana de Dispositivos de Salida. Para poder ver la salida del programa.)ex",
    // Program 2
    uR"ex(#Korvalen 1.4.3.0
 ;Ejemplo 2:
 ;Cómo inicializar variables desde el código

   MSG 'Programa Ejemplo 2'  ;Muestro el mensaje en Pantalla
   MOV AX,D   ;Llevo el contenido de la direccion D al registro AX
   EAP 'El numero almacenado en D es:'   ;Escribo el mensaje y el Valor de AX en pantalla
   ADD E      ;le sumo al Contenido de AX el valor de la dir E, el resultado queda en AX
   EAP 'La suma de estos dos numeros es:' ;Muestro en pantalla el mensaje, y el valor de AX
   HLT        ;Termina el Programa

 ;A continuacion inicializare estas variables a partir de la Pos D
#D
1101  ; Es el numero 13, los numeros se escriben en binario
10101 ; Es el numero 21 y esta inicializado en la dir E, no hay necesidad de especificarlo, pues esta consecutivo a D)ex",
    // Program 3
    uR"ex(#Korvalen 1.4.3.0
 ;Ejemplo 3:
 ;Cómo pedirle datos al Usuario...

 ;Este programa muestra cómo pedir datos al usuario

   MSG 'Programa Ejemplo 3'  ;Muestro el mensaje en Pantalla
   MSG 'Pedire dos numeros y realizare las operaciones aritmeticas basicas'
   LDT 'Entre el Primer numero' ;Leo del teclado un numero que pedire al usuario, este luego sera llevado a AX
   MOV 1C,AX   ;guardo el primer numero en 1C
   LDT 'Entre el Segundo Numero'
   MOV 1D,AX   ;Guardo el segundo numero en 1D
   ADD 1C      ;AX = AX + 1C
   EAP 'Suma:' ;Muestro el Valor de AX en pantalla
   MOV AX,1C   ;AX = contenido de 1C  o sea cargo en AX el primer numero
   SUB 1D      ;AX = AX - 1D
   EAP 'Resta:'
   MOV AX,1C   ;cargo en AX el primer numero
   MUL 1D      ;AX = AX * 1D   Multiplicacion
   EAP 'Mult:' ;Muestro el Valor de AX en pantalla
   MOV AX,1C   ;AX = contenido de 1C  o sea cargo en AX el primer numero
   DIV 1D      ;AX = AX / 1D  en BX queda el residuo
   EAP 'Div:' ;Muestro el Valor de AX en pantalla
   HLT        ;Fin del Programa)ex",
    // Program 4
    uR"ex(#Korvalen 1.4.3.0
 ;Ejemplo 4:
 ;Cómo Tomar decisiones...

   MSG 'Programa Ejemplo 4'  ;Muestro el mensaje en Pantalla
   MSG 'Toma de Decisiones'
   LDT 'Entre un numero' ;Leo del teclado un numero que pedire al usuario, este luego sera llevado a AX
   MOV 18,AX   ;guardo el primer numero en la dir 18
   LDT 'Entre otro numero'
   CMP 18      ;Comparo el contenido de AX con al dir 18 (los flags de control se modifican de acuerdo al resultado)
   JMA A       ;Salto la ejecucion a la dir A en caso de que el numero en AX haya sido mayor (esta decision se toma leyendo los flags de control)
   JEQ C       ;Salto la ejecucion a la dir C en caso de que el numero en AX haya sido igual con el que se comparó (esta decision se toma leyendo los flags de control)
   ;si llega hasta aca, es porque ni el segundo numero era mayor que el primero o igual
   MSG 'El primer numero fue Mayor'
   JMP D       ;Realizo salto incondicional, voy a la dir D a preguntar si desea volver a empezar

   ;aca viene cuando el segundo numero es el mayor
   ;Nota: puedes ir enviando el programa al Editor 1 (tipo mem) para saber a que dir corresponden tus saltos.
   MSG 'El segundo numero fue Mayor'
   JMP D

   ;aca viene cuando ambos numeros sean iguales
   MSG 'Los numeros son iguales'
   ;aca no hay necesidad de hacer salto incondicional, el programa sigue su flujo

   ;Aqui vengo a preguntar si se desea volver a empezar
   MSG 'Desea volver a empezar?'
   LDT 'Escriba  1: para SI ó 2: para NO'
   CMP 19   ;comparo con el numero 2 que esta en la pos 19
   JME 2    ;Si es menor es porque escribio 1, entonces saltaré al ppio del programa
   JEQ 14   ;Si es igual a 2, entonces voy y Termino el Programa
   MSG 'Opcion no valida' ;Si puso otra opcion
   JMP E    ;Vuelvo a preguntar
   HLT      ;Fin del Programa

 ;Aca inicializo el numero 2 para comparar en la pregunta final
#19
10  ;El numero 2
)ex",
    // Program 5
    uR"ex(#Korvalen 1.4.3.0
 ;Ejemplo 5:
 ;Operaciones con numeros de punto flotante...

   MSG 'Programa Ejemplo 5'  ;Muestro el mensaje en Pantalla
   MSG 'Numeros IEEE 754' ;Son numeros de punto flotante o enteros desde -2GB hasta 2GB
   MSG 'Entre el primer numero..(puede ser negativo)'  ;Muestra un mensaje en la pantalla
   IN    AX,1              ; Lee del Puerto 1 (El teclado, puerto 1 para leer numeros flotantes) (Para estos numeros se usa esta instruccion y no LDT)
   STF   1A                ; Almaceno el numero de 32 bits en 1A y 1B, en 1A quedan los 16 bits mas significativos y en 1B los 16 menos significativos
   MSG 'Entre el sgdo numero:' ;Puede ser un entero muy grande tambien, positivo, negativo, o de punto flotante
   IN    AX,1
   STF   1C
   MSG 'Suma:'
   ADDF  1A                ;Suma para numeros IEEE 754 de 32 bits   Sumo BX y AX con 1A y 1B, resultado queda en BX y AX
   OUT   1,AX              ;El equivalente a EAP pero para estos numeros,  Escribo en pantalla el numero formado por los 32 bits de BX y AX
   LDF   1A                ;Cargo en los registros BX y AX el numero almacenado en 1A y 1B, en BX quedan los 16 bits mas significativos, y en AX los 16 bits menos significativos
   SUBF  1C                ;Resta de numeros de punto flotante, Tambien despues de esta instruccion se pueden usar saltos condicionales, porque es como una CMP para estos numeros
   MSG 'Resta:'
   OUT   1,AX
   LDF   1A
   MULF  1C
   MSG 'Mult:'
   OUT   1,AX
   LDF   1A
   DIVF  1C
   MSG 'Div:'
   OUT   1,AX
   HLT                     ;Fin del Programa)ex",
    // Program 6
    uR"ex(#Korvalen 1.4.3.0
 ;Ejemplo 6:
 ;Ejemplo de un Programa sencillo que halla la raiz cuadrada de un numero

;El algoritmo para hallar la Raiz cuadrada de un numero, es el siguiente:

;   leo numero                              //Al que le voy a sacar la raiz.
;   y=1                                     //inicializo y en 1
;   raiz = 2                                //inicializo raiz en 2
;   mq (y != raiz) ó (y != raiz+1) haga     //Hago un Bucle que no termine hasta que 'y' sea diferente de raiz o raiz+1
;       raiz = y
;       y = ( y + ( numero / y )) / 2
;   fin mq
;   imprimo raiz

;Ahora lo programaremos en Assembler asi:
;Grabare las variables en memoria asi:
; 2A   numero
; 2C   raiz
; 2E   y

   MSG 'Programa Ejemplo 6'
   MSG 'Entre un numero para Calcularle la Raiz Cuadrada'
   IN AX,1               ;Leo el numero al que le calculare la Raiz Cuadrada
   STF 2A                ;Grabo el numero en la dir 2A y 2B
   LDF 30                ;Cargo el numero 1 en los registros
   STF 2E                ;y = 1
   LDF 32                ;Cargo el numero 2 en los registros
   STF 2C                ;raiz = 2

   ;Aca comienza el Bucle MQ
   LDF 2E                ;Cargo y en los registros
   SUBF 2C               ;Comparo 'y' con Raiz  (Nota, puedo usar SUBF para las comparaciones con numeros IEEE 754)
   JEQ 17                  ;Si son iguales, salto al fin del ciclo
   LDF 2C                ;Cargo Raiz en registros
   ADDF 30               ;Le sumo 1
   SUBF 2E               ;Comparo Raiz+1 con 'y'    (con la resta en los registros de control quedan los resultados, para luego tomar la decision)
   JEQ 17                 ;si raiz+1 es igual a 'y', salto al fin del ciclo
    ;terminada la condicion, ejecuto lo que esta dentro del bucle MQ
   LDF 2E                ;Cargo 'y' en registros
   STF 2C                ;raiz = y
   LDF 2A                ;Cargo en registros, numero
   DIVF 2E               ;Registros = numero / y
   ADDF 2E               ;Registros = Registros + y
   DIVF 32               ;Registros = Registros / 2
   STF 2E                ;y = al valor de los registros BX y AX
   JMP 8                 ;Vuelvo al Ppio del Ciclo  (FIN CICLO)

   LDF 2C                ;Cargo el valor de raiz en registros BX y AX
   MSG 'La Raiz es:'
   OUT 1,AX              ;Muestro la raiz calculada
   HLT                   ;Termina el programa


  ;Inicializo las constantes 1 y 2 en IEEE 754
#30
0011111110000000    ;Inicializo el Numero 1 en la dir 30 y 31
0000000000000000
0100000000000000    ;numero 2 en la dir 32 y 33
0000000000000000)ex",
};

} // namespace

class TestSendToMemory : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<EditorModel> editor_;
    ScriptedEditorHost host_;

    void putEditor(const Placed &rows)
    {
        for (const auto &r : rows)
            editor_->setSource(r.first, r.second);
    }
    // Memory rows as (address, cell, text operand); the display text is the cell text.
    void putMemory(int address, const QString &cell, const QString &text = QString())
    {
        Machine::Access m(*machine_);
        m->setCellAndDisplay(address, cell);
        m->setTextOperand(address, text);
    }
    MemoryRow memory(int address)
    {
        Machine::Access m(*machine_);
        return m->row(address);
    }
    Placed usedMemory()
    {
        Placed used;
        Machine::Access m(*machine_);
        for (int a = 0; a < Machine::MemorySize; ++a) {
            if (!m->cell(a).isEmpty())
                used.append({a, m->cell(a)});
        }
        return used;
    }
    QString status(int panel)
    {
        Machine::Access m(*machine_);
        return m->status(panel);
    }

private Q_SLOTS:
    void init()
    {
        machine_ = std::make_unique<Machine>();
        editor_ = std::make_unique<EditorModel>(*machine_);
        host_ = ScriptedEditorHost();
    }

    void sendWritesEveryAddress()
    {
        putMemory(0x100, QStringLiteral("99000"), QStringLiteral("old"));
        putEditor({{0, "msg 'Hola'"}, {1, "  ;only a comment"}, {2, "   "}, {3, "HLT"}, {5, "101"}});
        // A running program does not stop the send.
        machine_->RunFlag = 1;

        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QVERIFY(host_.asked.isEmpty());
        QCOMPARE(usedMemory(), (Placed{{0, "42000"}, {3, "99000"}, {5, "101"}}));
        QCOMPARE(memory(0).textOperand, QStringLiteral("'Hola'"));
        QCOMPARE(memory(0x100).textOperand, QString());
        QCOMPARE(editor_->result(0), QStringLiteral("42000"));
        QCOMPARE(editor_->result(1), QString());
        QCOMPARE(status(1), QStringLiteral("*"));
        QCOMPARE(status(2), QStringLiteral("Se Recibió el Programa del Editor Interno CON EXITO."));
    }

    void sendAndTheMnemonicColumn_data()
    {
        QTest::addColumn<bool>("rawCells");
        QTest::addColumn<QString>("display");
        QTest::newRow("Cod down keeps the old column") << true << QStringLiteral("old display");
        QTest::newRow("Cod up rebuilds it") << false << QStringLiteral(" LDA   1F");
    }

    void sendAndTheMnemonicColumn()
    {
        QFETCH(bool, rawCells);
        QFETCH(QString, display);
        {
            Machine::Access m(*machine_);
            m->setDisplay(0, QStringLiteral("old display"));
        }
        putEditor({{0, "LDA 1F"}});
        host_.rawCells = rawCells;
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QCOMPARE(memory(0).display, display);
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void overwriteQuestion()
    {
        QFETCH(bool, yes);
        putMemory(0, QStringLiteral("99000"));
        putMemory(1, QStringLiteral("40000"), QStringLiteral("old text"));
        putEditor({{0, "LDA 1"}, {1, "LDT new text"}});
        host_.answers = {yes};

        const sendmem::Outcome outcome = sendmem::sendToMemory(*editor_, *machine_, host_);
        QCOMPARE(host_.asked.size(), 1);
        QCOMPARE(host_.asked[0].text, QStringLiteral("Ya existe un Programa en Memoria Principal\nSobrescribir con este?"));
        QCOMPARE(host_.asked[0].title, QStringLiteral("Advertencia"));
        QCOMPARE(host_.asked[0].icon, EditorHost::Icon::Question);
        if (yes) {
            QCOMPARE(outcome, sendmem::Outcome::Sent);
            QCOMPARE(usedMemory(), (Placed{{0, "011"}, {1, "40000"}}));
            QCOMPARE(memory(1).textOperand, QStringLiteral("new text"));
        } else {
            QCOMPARE(outcome, sendmem::Outcome::Declined);
            QCOMPARE(usedMemory(), (Placed{{0, "99000"}, {1, "40000"}}));
            QCOMPARE(memory(1).textOperand, QStringLiteral("old text"));
            QCOMPARE(editor_->result(0), QString());
        }
    }

    void errors_data()
    {
        QTest::addColumn<Placed>("rows");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("review");
        QTest::addColumn<QList<int>>("shown");

        const Placed one{{0, "MSG new"}, {0x1A, "LDAX 5"}};
        const Placed three{{0, "MSG new"}, {1, "LDAX 5"}, {3, "PUSH DX"}, {4, "HLT"}, {0x1A, "2FFF"}};
        const QString invalid = QStringLiteral("INSTRUCCION NO VALIDA en la Dir:\n\n%1\n\nVer Siguiente Error?");
        const QString operand = QStringLiteral("PARAMETRO NO VALIDO para la inst en la Dir:\n\n%1\n\nVer Siguiente Error?");

        QTest::newRow("one error, no review") << one << QList<bool>{false} << QStringLiteral("1 Error Encontrado!!")
                                              << QStringList() << QList<int>();
        QTest::newRow("one error reviewed")
            << one << QList<bool>{true, true} << QStringLiteral("1 Error Encontrado!!")
            << QStringList{QStringLiteral("Error Numero: 1 de 1|") + invalid.arg(QStringLiteral("01A"))}
            << QList<int>{0x1A};
        QTest::newRow("three errors reviewed to the end")
            << three << QList<bool>{true, true, true, true} << QStringLiteral("3 Errores Encontrados!!")
            << QStringList{QStringLiteral("Error Numero: 1 de 3|") + invalid.arg(QStringLiteral("001")),
                           QStringLiteral("Error Numero: 2 de 3|") + operand.arg(QStringLiteral("003")),
                           QStringLiteral("Error Numero: 3 de 3|") + invalid.arg(QStringLiteral("01A"))}
            << QList<int>{1, 3, 0x1A};
        QTest::newRow("No ends the review")
            << three << QList<bool>{true, false} << QStringLiteral("3 Errores Encontrados!!")
            << QStringList{QStringLiteral("Error Numero: 1 de 3|") + invalid.arg(QStringLiteral("001"))}
            << QList<int>{1};
    }

    void errors()
    {
        QFETCH(Placed, rows);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, title);
        QFETCH(QStringList, review);
        QFETCH(QList<int>, shown);
        putMemory(0x100, QStringLiteral("42000"), QStringLiteral("old message"));
        putEditor(rows);
        host_.answers = answers;

        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Errors);
        QVERIFY(!host_.unexpected);
        QCOMPARE(host_.asked.size(), 1 + review.size());
        QCOMPARE(host_.asked[0].text, QStringLiteral("Desea ver los Errores?"));
        QCOMPARE(host_.asked[0].title, title);
        QCOMPARE(host_.asked[0].icon, EditorHost::Icon::Error);
        for (int i = 0; i < review.size(); ++i) {
            QCOMPARE(host_.asked[i + 1].title + QLatin1Char('|') + host_.asked[i + 1].text, review[i]);
            QCOMPARE(host_.asked[i + 1].icon, EditorHost::Icon::Question);
        }
        QCOMPARE(host_.shownRows, shown);
        // Memory is untouched, its message texts included.
        QCOMPARE(usedMemory(), (Placed{{0x100, "42000"}}));
        QCOMPARE(memory(0).textOperand, QString());
        QCOMPARE(memory(0x100).textOperand, QStringLiteral("old message"));
        QCOMPARE(status(1), QStringLiteral("-"));
        // The marks stay in the editor's hidden results.
        QCOMPARE(editor_->result(0), QStringLiteral("42000"));
        QCOMPARE(editor_->result(rows[1].first), QStringLiteral("Error 1"));
    }

    void emptyEditorEmptiesMemory()
    {
        putMemory(0, QStringLiteral("011F"));
        putMemory(0xFFF, QStringLiteral("101"), QStringLiteral("x"));
        host_.answers = {true};
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QCOMPARE(usedMemory(), Placed());
        QCOMPARE(memory(0xFFF).textOperand, QString());
    }

    void memoryBackToTheEditor()
    {
        putMemory(0, QStringLiteral("41000"), QStringLiteral("Hola"));
        putMemory(1, QStringLiteral("40000"));
        putMemory(2, QStringLiteral("42000"), QStringLiteral("  dos  blancos"));
        putMemory(3, QStringLiteral("011F"), QStringLiteral("ignored"));
        putMemory(4, QStringLiteral("0000000000000101"));
        putMemory(5, QStringLiteral("99000"));
        // Row 000 of the editor is empty: no question, and every row is replaced.
        putEditor({{7, "LDA 5"}});
        {
            Machine::Access m(*machine_);
            m->setDisplay(3, QStringLiteral("stale"));
        }

        QVERIFY(sendmem::memoryToEditor(*editor_, *machine_, host_));
        QVERIFY(host_.asked.isEmpty());
        QCOMPARE(editor_->source(0), QStringLiteral(" EAP Hola"));
        QCOMPARE(editor_->source(1), QStringLiteral(" LDT "));
        QCOMPARE(editor_->source(2), QStringLiteral(" MSG   dos  blancos"));
        QCOMPARE(editor_->source(3), QStringLiteral(" LDA   1F"));
        QCOMPARE(editor_->source(4), QStringLiteral("0000000000000101"));
        QCOMPARE(editor_->source(5), QStringLiteral(" HLT"));
        QCOMPARE(editor_->source(7), QString());
        QCOMPARE(editor_->usedRows(), 6);
        // The mnemonic column was rebuilt on the way, whatever "Cod" shows.
        QCOMPARE(memory(3).display, QStringLiteral(" LDA   1F"));

        // What comes back assembles into the same memory.
        host_.answers = {true};
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QCOMPARE(usedMemory(), (Placed{{0, "41000"}, {1, "40000"}, {2, "42000"}, {3, "011F"}, {4, "0000000000000101"}, {5, "99000"}}));
        QCOMPARE(memory(0).textOperand, QStringLiteral("Hola"));
        QCOMPARE(memory(2).textOperand, QStringLiteral("  dos  blancos"));
    }

    void memoryBackAsksForTheEditorsProgram_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void memoryBackAsksForTheEditorsProgram()
    {
        QFETCH(bool, yes);
        putMemory(0, QStringLiteral("99000"));
        putEditor({{0, "LDA 5"}});
        editor_->setResults(QStringList{QStringLiteral("015")});
        host_.answers = {yes};

        QCOMPARE(sendmem::memoryToEditor(*editor_, *machine_, host_), yes);
        QCOMPARE(host_.asked.size(), 1);
        QCOMPARE(host_.asked[0].text,
                 QStringLiteral("Hay un Programa en el Editor 1\nSobrescribir con el de La Memoria de Korvalen?"));
        QCOMPARE(host_.asked[0].title, QStringLiteral("Advertencia"));
        QCOMPARE(editor_->source(0), yes ? QStringLiteral(" HLT") : QStringLiteral("LDA 5"));
        QCOMPARE(editor_->result(0), QStringLiteral("015"));
    }

    void usageReachesTheMachine()
    {
        auto used = [this] {
            Machine::Access m(*machine_);
            return QPair<int, int>(m->editorUsage.get().rows, m->editorUsage.get().usedRows);
        };
        QCOMPARE(used(), (QPair<int, int>(4097, 0)));
        for (int a = 0; a < 41; ++a)
            editor_->setSource(a * 100, QStringLiteral("HLT"));
        QCOMPARE(used(), (QPair<int, int>(4097, 41)));
        editor_->setSource(0, QStringLiteral("NOP"));
        editor_->setSource(100, QString());
        QCOMPARE(used(), (QPair<int, int>(4097, 40)));
        editor_->setSources(QStringList(EditorModel::Rows, QStringLiteral("0")));
        QCOMPARE(used(), (QPair<int, int>(4097, 4096)));
        editor_->clear();
        QCOMPARE(used(), (QPair<int, int>(4097, 0)));
    }

    void examples_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<Placed>("cells");
        QTest::addColumn<Placed>("texts");

        auto span = [](int first, int last) {
            QList<int> a;
            for (int i = first; i <= last; ++i)
                a.append(i);
            return a;
        };
        QTest::newRow("1 Hola mundo") << 1 << 16 << span(0, 1) << Placed{{0, "42000"}, {1, "99000"}}
                                      << Placed{{0, "\"Hola mundo\""}};
        QTest::newRow("2 variables") << 2 << 15 << span(0, 5) + span(0xD, 0xE)
                                     << Placed{{1, "10AX,D"}, {3, "20E"}, {0xD, "1101"}, {0xE, "10101"}}
                                     << Placed{{2, "'El numero almacenado en D es:'"}};
        QTest::newRow("3 pedir datos") << 3 << 24 << span(0, 0x11) << Placed{{3, "101C,AX"}, {0xF, "231D"}, {0x10, "41000"}}
                                       << Placed{{2, "'Entre el Primer numero'"}};
        QTest::newRow("4 decisiones") << 4 << 39 << span(0, 0x14) + span(0x19, 0x19)
                                      << Placed{{6, "34A"}, {7, "31C"}, {0x10, "332"}, {0x11, "3114"},
                                                {0x13, "30E"}, {0x14, "99000"}, {0x19, "10"}}
                                      << Placed{{0xE, QStringLiteral("'Escriba  1: para SI ó 2: para NO'")}};
        QTest::newRow("5 punto flotante") << 5 << 28 << span(0, 0x17)
                                          << Placed{{3, "80AX,1"}, {4, "561A"}, {0xA, "811,AX"}, {0x17, "99000"}}
                                          << Placed{{0xD, "'Resta:'"}};
        QTest::newRow("6 raiz cuadrada") << 6 << 60 << span(0, 0x1A) + span(0x30, 0x33)
                                         << Placed{{0xA, "3117"}, {0x16, "308"}, {0x30, "0011111110000000"},
                                                   {0x31, "0000000000000000"}, {0x32, "0100000000000000"},
                                                   {0x33, "0000000000000000"}}
                                         << Placed{{0x18, "'La Raiz es:'"}};
    }

    void examples()
    {
        QFETCH(int, number);
        QFETCH(int, lineCount);
        QFETCH(QList<int>, addresses);
        QFETCH(Placed, cells);
        QFETCH(Placed, texts);
        const QStringList lines = source::splitLines(QString::fromUtf16(Examples[number - 1]));
        QCOMPARE(lines.size(), lineCount);

        QVERIFY(source::sourceToEditor(lines, *editor_, host_));
        QCOMPARE(sendmem::sendToMemory(*editor_, *machine_, host_), sendmem::Outcome::Sent);
        QVERIFY(host_.asked.isEmpty());

        QList<int> used;
        for (const auto &c : usedMemory())
            used.append(c.first);
        QCOMPARE(used, addresses);
        for (const auto &c : cells)
            QCOMPARE(memory(c.first).cell, c.second);
        for (const auto &t : texts)
            QCOMPARE(memory(t.first).textOperand, t.second);
    }
};

QTEST_GUILESS_MAIN(TestSendToMemory)
#include "tst_sendtomemory.moc"
