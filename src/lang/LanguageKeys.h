/*
 * A catalogue of replaceable texts, each a constexpr Key that holds only string pointers. The
 * whole catalogue therefore lives in static storage and needs no construction at run time. Callers
 * pass a Key to text, message or followedBy, which look it up in the current LanguageFile and fall
 * back to the key's builtIn. The nested namespaces under keys mirror the file sections. The
 * aliases at the end give the main window's common keys short names, and table lists the keys in
 * file order.
 */
#pragma once
// Every text a language file can replace, each with its section and key in the file and the
// built-in Spanish text shown when no file gives one. A label applied at a language change also
// names the control (its objectName) and the property the text goes into; relabelling applies
// those (lang/gui). Labels applied at a change by the main window's own code (the caption, the
// grid headers, the run captions, the status panels, the instruction list) name no control.

#include <QString>
#include <vector>

namespace lang {

// An aggregate with defaulted trailing members. Most keys give three fields (no control) or five
// (control and property). To set lineBreaks, object and property must be spelled out as nullptr
// first, as the mens_main messages do.
struct Key {
    // A section name as written between brackets in a language file. It is ASCII, because text
    // passes it as Latin-1, and the file compares it without regard to case.
    const char *section;
    // A string, not a number: keys such as "20b", "1hint" and "g5h1" share a section with "1" and
    // "20".
    const char *key;
    // Decoded with QString::fromUtf8, so a non-UTF-8 literal here would show garbled accents.
    const char *builtIn; // UTF-8
    // Null for texts the main window's own code applies; relabelling then has no control to look
    // up.
    const char *object = nullptr;
    // The Qt property the text goes into, such as "text" for actions, labels and buttons, "title"
    // for menus and group boxes, and "toolTip" for hints.
    const char *property = nullptr;
    // A message whose pair backslash, n in a language file is a line break when shown.
    bool lineBreaks = false;
};

// The current language file's text for `key`, or its built-in text, unchanged.
QString text(const Key &key);
// The same, with the line breaks of a message marked so.
QString message(const Key &key);

// A text and what follows it (a path, a name, a number) with one blank between them, whatever
// blanks the text ends with: a language file's values lose theirs, the built-in texts keep
// theirs. An empty text gives what follows alone.
QString followedBy(const QString &text, const QString &what);
// The same with the current language file's text for `key`.
QString followedBy(const Key &key, const QString &what);

// A backslash followed by a lower-case "n" becomes one line feed; everything else is copied
// (a backslash before any other character, or at the end, stays).
QString DetectarNewLines(QStringView text);

namespace keys {

// [menus]: captions of the main menu; "20b" and "20c" are the run item's running and paused captions.
namespace menus {
// The & marks the mnemonic letter of a Qt caption. A language file's value needs its own & to keep
// a shortcut on that menu.
inline constexpr Key k1{"menus", "1", "&Archivo", "MenuArchivo", "title"};
inline constexpr Key k2{"menus", "2", "&Simulación", "MenuSimulacion", "title"};
inline constexpr Key k3{"menus", "3", "&Utilidades", "MenuUtils", "title"};
inline constexpr Key k4{"menus", "4", "&Ver", "MenuVer", "title"};
inline constexpr Key k5{"menus", "5", "&Opciones", "MenuOpciones", "title"};
inline constexpr Key k6{"menus", "6", "A&yuda", "MenuAyuda", "title"};
inline constexpr Key k7{"menus", "7", "&Dispositivos", "MenuDisp", "title"};
inline constexpr Key k10{"menus", "10", "&Nuevo Programa", "FileNewItem", "text"};
inline constexpr Key k11{"menus", "11", "&Abrir Programa...", "FileOpenItem", "text"};
inline constexpr Key k12{"menus", "12", "&Guardar Programa", "FileSaveItem", "text"};
inline constexpr Key k13{"menus", "13", "Guardar Programa &Como...", "FileSaveAsItem", "text"};
inline constexpr Key k14{"menus", "14", "&Salir", "FileExitItem", "text"};
// No control: the run item's caption changes among this key, "20b" and "20c" as the simulation
// state changes, so the main window's code sets it (RunMenu below).
inline constexpr Key k20{"menus", "20", "&Ejecutar"};
inline constexpr Key k21{"menus", "21", "Es&tadísticas...", "MenuEstadisticas", "text"};
inline constexpr Key k22{"menus", "22", "&Reiniciar Registros", "ReiniciarRegs", "text"};
inline constexpr Key k30{"menus", "30", "&Modificar una Posición de Memoria", "ModificarunaPosicindeMemoria1", "text"};
inline constexpr Key k31{"menus", "31", "&Vigilante de Memoria...", "VigiladorDeMem", "text"};
inline constexpr Key k32{"menus", "32", "Conversión de &bases...", "conversiondebases", "text"};
inline constexpr Key k33{"menus", "33", "&Editor Interno...", "EditorInterno", "text"};
inline constexpr Key k40{"menus", "40", "Korvalen Siempre &Visible", "KorvalensiempreVisible", "text"};
inline constexpr Key k41{"menus", "41", "&Barra de Herramientas", "VerBarraHerramientas", "text"};
inline constexpr Key k42{"menus", "42", "Ba&rra de Estado", "VerBarraEstado", "text"};
inline constexpr Key k50{"menus", "50", "&Configurar Korvalen...", "ConfKorvalen", "text"};
// "title", not "text", because this caption heads a submenu rather than an action.
inline constexpr Key k51{"menus", "51", "&Seleccionar Idioma", "SeleccionarIdioma1", "title"};
inline constexpr Key k60{"menus", "60", "&Acerca de...", "HelpAboutItem", "text"};
inline constexpr Key k61{"menus", "61", "Co&ntenido...", "HelpContenido", "text"};
inline constexpr Key k70{"menus", "70", "- Puertos E/S: -", "puertos", "text"};
inline constexpr Key k701{"menus", "701", "1 - Teclado y Pantalla (E y S) ...", "Pantallayteclado", "text"};
inline constexpr Key k708{"menus", "708", "8 - Reloj (E)", "Reloj", "text"};
inline constexpr Key k709{"menus", "709", "9 - Switches (E) ...", "Switches", "text"};
inline constexpr Key k713{"menus", "713", "13 - PC Speaker (S)", "PCSpeaker", "text"};
// Like "20", these have no control; they are applied to the same item as k20.
inline constexpr Key k20b{"menus", "20b", "&Pausar Simulación"};
inline constexpr Key k20c{"menus", "20c", "&Reanudar Simulación"};
} // namespace menus

// [toolbar]: captions and hints of the tool buttons.
namespace toolbar {
// One button can take two keys, one for its text and one for its hint, both naming the same
// object, here BotonAbrir.
inline constexpr Key k1{"toolbar", "1", "Abrir un Programa", "BotonAbrir", "text"};
inline constexpr Key k1hint{"toolbar", "1hint", "Abrir un archivo con Instrucciones", "BotonAbrir", "toolTip"};
inline constexpr Key k2hint{"toolbar", "2hint", "Mostrar estadísticas de la Simulación", "BotonEstadist", "toolTip"};
inline constexpr Key k3hint{"toolbar", "3hint", "Modificar una Posición de Memoria", "BotonModificaMem", "toolTip"};
inline constexpr Key k4hint{"toolbar", "4hint", "Vigilante de Memoria", "BotonVigilanteMem", "toolTip"};
inline constexpr Key k5hint{"toolbar", "5hint", "Conversión de Bases", "BotonConvBases", "toolTip"};
// k6 and k6hint both target BotonAcercaDe but set different properties, so neither replaces the
// other.
inline constexpr Key k6{"toolbar", "6", "Acerca de..", "BotonAcercaDe", "text"};
inline constexpr Key k6hint{"toolbar", "6hint", "Acerca de Este Programa|", "BotonAcercaDe", "toolTip"};
inline constexpr Key k7{"toolbar", "7", "Salir", "BotonSalir", "text"};
inline constexpr Key k7hint{"toolbar", "7hint", "Sale del Simulador", "BotonSalir", "toolTip"};
inline constexpr Key k8{"toolbar", "8", "Editor", "BotonEditor", "text"};
inline constexpr Key k8hint{"toolbar", "8hint", "Editor Interno para Escribir programas", "BotonEditor", "toolTip"};
} // namespace toolbar

// [vtna_ppal]: the window caption, the main window's captions and hints, the grid headers, the run
// button's captions and the manual entry's messages.
namespace vtna_ppal {
// The window caption has no control to name; the main window's code applies it (Title below).
inline constexpr Key tp{"vtna_ppal", "tp", "Korvalen: Simulador de Procesador"};
// The caption and hint go on the label PCtitulo, while the hint for the value beside it is k18h on
// PCvalor.
inline constexpr Key k1{"vtna_ppal", "1", "PC", "PCtitulo", "text"};
inline constexpr Key k1h{"vtna_ppal", "1h", "Program Counter ó Instruction Pointer, Contiene el desplazamiento relativo en el segmento de código donde se está ejecutando el programa actual.", "PCtitulo", "toolTip"};
inline constexpr Key k2{"vtna_ppal", "2", "MAR", "MAR", "text"};
inline constexpr Key k2h{"vtna_ppal", "2h", "Memory Address Register", "MAR", "toolTip"};
inline constexpr Key k3{"vtna_ppal", "3", "MDR", "MDR", "text"};
inline constexpr Key k3h{"vtna_ppal", "3h", "Memory Data Register", "MDR", "toolTip"};
inline constexpr Key k4{"vtna_ppal", "4", "IR", "IR", "text"};
inline constexpr Key k4h{"vtna_ppal", "4h", "Instruction Register", "IR", "toolTip"};
inline constexpr Key k5{"vtna_ppal", "5", "BP", "BP", "text"};
inline constexpr Key k5h{"vtna_ppal", "5h", "Base Pointer (Puntero de base de la Pila)", "BP", "toolTip"};
inline constexpr Key k6{"vtna_ppal", "6", "SP", "SP", "text"};
inline constexpr Key k6h{"vtna_ppal", "6h", "Stack Pointer (Puntero de Pila)", "SP", "toolTip"};
inline constexpr Key k7{"vtna_ppal", "7", "ALU", "ALU", "text"};
inline constexpr Key k7h1{"vtna_ppal", "7h1", "Arithmetic Logic Unit", "ALU", "toolTip"};
// Same built-in text as k7h1 but a different key and control (ALUvalor), so a language file can
// word the two hints apart.
inline constexpr Key k7h2{"vtna_ppal", "7h2", "Arithmetic Logic Unit", "ALUvalor", "toolTip"};
inline constexpr Key k11{"vtna_ppal", "11", "AX", "AX", "text"};
inline constexpr Key k11h{"vtna_ppal", "11h", "Registro AX (Acumulador)", "AX", "toolTip"};
inline constexpr Key k12{"vtna_ppal", "12", "BX", "BX", "text"};
inline constexpr Key k12h{"vtna_ppal", "12h", "Registro BX (base)", "BX", "toolTip"};
inline constexpr Key k13{"vtna_ppal", "13", "CX", "CX", "text"};
inline constexpr Key k13h{"vtna_ppal", "13h", "Registro CX (contador)", "CX", "toolTip"};
// A placeholder text in the comment field; g5h4 sets the same control's hint, and CommentField
// below names this key.
inline constexpr Key k15{"vtna_ppal", "15", "Escriba el comentario acá", "CampoComentario", "text"};
inline constexpr Key k16{"vtna_ppal", "16", "Min", "BarraVelMin", "text"};
inline constexpr Key k17{"vtna_ppal", "17", "Max", "BarraVelMax", "text"};
inline constexpr Key k18h{"vtna_ppal", "18h", "Contiene información de la proxima dirección de memoria a ejecutar", "PCvalor", "toolTip"};
inline constexpr Key k19h{"vtna_ppal", "19h", "Aca se Decodifica e interpreta la Instrucción", "IRvalor", "toolTip"};
inline constexpr Key k20h{"vtna_ppal", "20h", "Se Vuelve 1 si el resultado de la operacion = 0.  Si esta Depurando su programa le puede dar Doble Click para un cambio forzado.", "Zvalor", "toolTip"};
inline constexpr Key k21h{"vtna_ppal", "21h", "1 si el resultado de la ultima Operacion = numero negativo", "Nvalor", "toolTip"};
inline constexpr Key k22h{"vtna_ppal", "22h", "1 si hay Acarreo", "Cvalor", "toolTip"};
inline constexpr Key k23h{"vtna_ppal", "23h", "1 si se produce overflow", "Ovalor", "toolTip"};
inline constexpr Key k24h{"vtna_ppal", "24h", "Puede cambiar este valor desde un programa, asi: MOV BP, direccion de mem que contenga la direccion.", "BPvalor", "toolTip"};
// Seven one-letter keys, one per label from LabelMem1 to LabelMem7; read in order, the built-in
// letters spell "Memoria". A language file replaces them one letter at a time.
inline constexpr Key k30{"vtna_ppal", "30", "M", "LabelMem1", "text"};
inline constexpr Key k31{"vtna_ppal", "31", "e", "LabelMem2", "text"};
inline constexpr Key k32{"vtna_ppal", "32", "m", "LabelMem3", "text"};
inline constexpr Key k33{"vtna_ppal", "33", "o", "LabelMem4", "text"};
inline constexpr Key k34{"vtna_ppal", "34", "r", "LabelMem5", "text"};
inline constexpr Key k35{"vtna_ppal", "35", "i", "LabelMem6", "text"};
inline constexpr Key k36{"vtna_ppal", "36", "a", "LabelMem7", "text"};
// Headers of the memory grid's two columns; they have no control because the main window's code
// sets them (AddressColumn and ValueColumn below).
inline constexpr Key k40{"vtna_ppal", "40", "Dirección"};
inline constexpr Key k41{"vtna_ppal", "41", "Valor"};
inline constexpr Key b0{"vtna_ppal", "b0", "Cod", "MostrarInst", "text"};
inline constexpr Key b0h{"vtna_ppal", "b0h", "Ver o no, Instrucciones Por Codigo de Op", "MostrarInst", "toolTip"};
inline constexpr Key b01h{"vtna_ppal", "b01h", "(AutoScroll) Mostrar posición de memoria a la que se accede durante la simulación (Instrucciones)", "SeguirMemInst", "toolTip"};
inline constexpr Key b02h{"vtna_ppal", "b02h", "(AutoScroll) Mostrar posición de memoria a la que se accede durante la simulación (Variables)", "SeguirMem", "toolTip"};
inline constexpr Key b1{"vtna_ppal", "b1", "A&nimación", "Animacion", "text"};
// b1h and g7h1 both set the toolTip of Animacion, with the same built-in text. When both are
// applied, whichever comes later replaces the other.
inline constexpr Key b1h{"vtna_ppal", "b1h", "Desactiva la animación de la simulación para una ejecución mas rápida en caso de que el programa sea muy largo y se tenga un adaptador de grafico lento.", "Animacion", "toolTip"};
// The run button's caption changes with the simulation state among b2, b2b and b2c, so it names no
// control (RunButton below).
inline constexpr Key b2{"vtna_ppal", "b2", "&Ejecutar"};
inline constexpr Key b3{"vtna_ppal", "b3", "O&k", "BotonAgregarInst", "text"};
inline constexpr Key b3h{"vtna_ppal", "b3h", "Cargar Instrucción en Memoria", "BotonAgregarInst", "toolTip"};
inline constexpr Key b4{"vtna_ppal", "b4", "&Borrar", "BotonBorrarInst", "text"};
inline constexpr Key b4h{"vtna_ppal", "b4h", "Borra la Ultima Instrucción de la Memoria", "BotonBorrarInst", "toolTip"};
inline constexpr Key b5{"vtna_ppal", "b5", "&Mostrar", "BotonMostrar", "text"};
// Group box captions use "title", the property QGroupBox shows in its frame.
inline constexpr Key g1{"vtna_ppal", "g1", "Registros Generales", "RegistrosGenerales", "title"};
inline constexpr Key g2{"vtna_ppal", "g2", "Pila ó Stack", "PilaoStack", "title"};
inline constexpr Key g3{"vtna_ppal", "g3", "Registros de Control", "RegistrosControl", "title"};
inline constexpr Key g4{"vtna_ppal", "g4", "Uso de Memoria y Pila", "MemoriaIndicadores", "title"};
inline constexpr Key g4h1{"vtna_ppal", "g4h1", "Indica el Porcentaje de uso de la memoria Simulada", "UsoDeMem", "toolTip"};
inline constexpr Key g4h2{"vtna_ppal", "g4h2", "Indica el Porcentaje de uso del espacio actual reservado para la pila", "UsoDePila", "toolTip"};
inline constexpr Key g5{"vtna_ppal", "g5", "Entrada de Instrucciones Manualmente", "CuadroEntDatos", "title"};
inline constexpr Key g5h1{"vtna_ppal", "g5h1", "Lista de Instrucciones (Cod Op - Instruccion [Parametros])", "ListaDeOp", "toolTip"};
inline constexpr Key g5h2{"vtna_ppal", "g5h2", "Escribir instrucciones manualmente a Partir de esta Direccion de Memoria", "ProxDirAModificar", "toolTip"};
inline constexpr Key g5h3{"vtna_ppal", "g5h3", "Escriba aca los parametros de la Instruccion. Dirección de Memoria (en Hex) o registros.", "ValorInst", "toolTip"};
inline constexpr Key g5h4{"vtna_ppal", "g5h4", "Lo que escriba acá se mostrará en la pantalla para esta instrucción en tiempo de ejecución.", "CampoComentario", "toolTip"};
inline constexpr Key g6{"vtna_ppal", "g6", "Dispositivos de E/S", "DispositES", "title"};
inline constexpr Key g6h1{"vtna_ppal", "g6h1", "Dispositivo de Salida (Pantalla)", "ImagenPantalla", "toolTip"};
inline constexpr Key g6h2{"vtna_ppal", "g6h2", "Dispositivo de Entrada (Teclado)", "ImagenTeclado", "toolTip"};
inline constexpr Key g7{"vtna_ppal", "g7", "Control de la Simulación", "ControlSimul", "title"};
inline constexpr Key g7h1{"vtna_ppal", "g7h1", "Desactiva la animación de la simulación para una ejecución mas rápida en caso de que el programa sea muy largo y se tenga un adaptador de grafico lento.", "Animacion", "toolTip"};
inline constexpr Key g7h2{"vtna_ppal", "g7h2", "Velocidad de Simulación", "BarraVelocidad", "toolTip"};
inline constexpr Key g8h1{"vtna_ppal", "g8h1", "Registros del Procesador", "ProgramIcon", "toolTip"};
inline constexpr Key g9h1{"vtna_ppal", "g9h1", "Contenido de la Memoria", "TablaMemoria", "toolTip"};
inline constexpr Key g9h2{"vtna_ppal", "g9h2", "Memoria", "ImagenMemoria", "toolTip"};
// The paused and resumed captions of the run button, counterparts of b2.
inline constexpr Key b2b{"vtna_ppal", "b2b", "&Pausar"};
inline constexpr Key b2c{"vtna_ppal", "b2c", "&Reanudar"};
// Kept for the language files that hold it; the statistics notice reads [vtna_estadis] "t3".
inline constexpr Key t3{"vtna_ppal", "t3", "mostrará acá sus estadistícas después o durante su ejecución."};
// Messages for the manual entry's parameter checks; none names a control, because the code that
// checks the parameters shows them.
inline constexpr Key e1{"vtna_ppal", "e1", "Introduzca un Registro: AX BX CX BP"};
inline constexpr Key e2{"vtna_ppal", "e2", "Introduzca un Registro Válido: AX BX CX BP"};
// Ends in "hasta " so the highest address can follow; with followedBy the result has one blank
// before the address whether or not a language file keeps the trailing blank.
inline constexpr Key e3{"vtna_ppal", "e3", "Introduzca un Registro: AX BX CX BP, ó una Dir de mem desde 000 hasta "};
inline constexpr Key e4{"vtna_ppal", "e4", "Registro no válido...Introduzca un Registro Válido: AX BX CX BP, o una Dir de Mem."};
inline constexpr Key e5{"vtna_ppal", "e5", "Introduzca un destino y un origen, pueden ser registros o dir de memoria."};
inline constexpr Key e6{"vtna_ppal", "e6", "Parámetro no válido, ejemplos: AX,CX ó 1F,BX ó 1,21 ó CX,1A  Separelos con una coma."};
inline constexpr Key e7{"vtna_ppal", "e7", "No especificó una dirección o registro de Origen válido. Ejs: AX,BX ó 2F,1A ó BX,2F"};
inline constexpr Key e8{"vtna_ppal", "e8", "No especificó una dirección o registro de Destino válido. Ejs: CX,BX ó 31F,1D ó CX,2E"};
inline constexpr Key e9{"vtna_ppal", "e9", "Registro de Origen no válido... Introduzca un Reg Válido: AX BX CX BP, o una Dir de Mem."};
inline constexpr Key e10{"vtna_ppal", "e10", "Registro de Destino no válido... Introduzca un Reg Válido: AX BX CX BP, o una Dir de Mem."};
// Like e3, but the register list leaves out BP; e20 and e21 also end in "hasta " for the same
// joining.
inline constexpr Key e11{"vtna_ppal", "e11", "Introduzca un Registro: AX BX CX, ó una Dir de mem desde 000 hasta "};
inline constexpr Key e12{"vtna_ppal", "e12", "Registro no válido...Introduzca un Registro Válido: AX BX CX, o una Dir de Mem."};
inline constexpr Key e13{"vtna_ppal", "e13", "Entre un destino y número de veces, puede ser un registro o dir de memoria."};
inline constexpr Key e14{"vtna_ppal", "e14", "Parámetro no válido, ejemplos: AX,4 ó 3B,14 ó 111,2  Separelos con una coma."};
inline constexpr Key e15{"vtna_ppal", "e15", "No especifico un Número de veces a realizar la operación. Ejs: AX,4 ó 3B,14 ó BX,7"};
inline constexpr Key e16{"vtna_ppal", "e16", "Numero de veces muy grande. Ejs: AX,4 ó 3B,15 ó BX,7"};
inline constexpr Key e17{"vtna_ppal", "e17", "No especificó una dirección o registro de Destino válido. Ejs: CX,1 ó 31F,14 ó CX,22"};
inline constexpr Key e18{"vtna_ppal", "e18", "El Número de veces Esta muy Grande."};
inline constexpr Key e19{"vtna_ppal", "e19", "Número de veces NO válido. Ejs: AX,3 ó 1C3,11 ó BX,2"};
inline constexpr Key e20{"vtna_ppal", "e20", "Introduzca una Dirección de Memoria en Hexadecimal, el rango va desde 000 hasta "};
inline constexpr Key e21{"vtna_ppal", "e21", "Dir de Mem No Válida, Solo Hexa desde 000 hasta "};
inline constexpr Key e22{"vtna_ppal", "e22", "No hay nada que Borrar!!"};
inline constexpr Key e23{"vtna_ppal", "e23", "Valor Hexa no Válido, entre valores solo entre 0-9 y A-F"};
inline constexpr Key e24{"vtna_ppal", "e24", "Entre un destino y puerto de entrada, el destino es cualquier registro."};
inline constexpr Key e25{"vtna_ppal", "e25", "Parámetro no válido, ejemplos: AX,12 ó BX,1  Separelos con una coma."};
inline constexpr Key e26{"vtna_ppal", "e26", "No especifico un puerto. Ejs: AX,4 ó CX,14 ó BX,9"};
inline constexpr Key e27{"vtna_ppal", "e27", "Puerto muy grande. Ejs: AX,4 ó BX,1 ó CX,2"};
inline constexpr Key e28{"vtna_ppal", "e28", "No especificó un registro de Destino válido. Ejs: CX,1 ó BX,14 ó CX,12"};
inline constexpr Key e29{"vtna_ppal", "e29", "Puerto NO válido. Ejs: AX,3 ó CX,11 ó BX,2"};
inline constexpr Key e30{"vtna_ppal", "e30", "Entre un puerto de salida, y un origen, el origen es cualquier registro."};
inline constexpr Key e31{"vtna_ppal", "e31", "Parámetro no válido, ejemplos: 12,AX ó 1,BX  Separelos con una coma."};
inline constexpr Key e32{"vtna_ppal", "e32", "No especificó un registro de origen válido. Ejs: 1,CX ó 14,BX ó 12,CX"};
inline constexpr Key e33{"vtna_ppal", "e33", "Puerto NO válido. Ejs: 3,AX ó 11,CX ó 2,BX"};
inline constexpr Key e34{"vtna_ppal", "e34", "Puerto muy grande. Ejs: 4,AX ó 1,BX ó 2,CX"};
inline constexpr Key e35{"vtna_ppal", "e35", "No especificó un registro de Origen válido. Ejs: 1,CX ó 14,BX ó 12,CX"};
} // namespace vtna_ppal

// [statusbar]: texts of the status bar.
namespace statusbar {
// Has a final point; StoppedOnPause reads the same "s1" entry but falls back to a built-in text
// without it.
inline constexpr Key s1{"statusbar", "s1", "Simulación Detenida."};
inline constexpr Key s2{"statusbar", "s2", "Simulando . . ."};
inline constexpr Key s4{"statusbar", "s4", "No Hay ningún Programa en Memoria"};
// s5 to s9 end in ": " and are followed by a path or an instruction; followedBy keeps exactly one
// blank after the colon.
inline constexpr Key s5{"statusbar", "s5", "Error al Intentar Abrir: "};
inline constexpr Key s6{"statusbar", "s6", "Se ha Importado el Archivo de Version Anterior: "};
inline constexpr Key s7{"statusbar", "s7", "Se ha Abierto el Archivo: "};
inline constexpr Key s8{"statusbar", "s8", "Se Guardo Su Programa con Exito en: "};
inline constexpr Key s9{"statusbar", "s9", "Se añadió la instrucción: "};
inline constexpr Key s10{"statusbar", "s10", "(Programa Cargado en Memoria)"};
inline constexpr Key s11{"statusbar", "s11", "SE LLENO LA MEMORIA"};
inline constexpr Key s12{"statusbar", "s12", "Se Borró la Ultima Instrucción"};
inline constexpr Key s13{"statusbar", "s13", "El Programa se esta Ejecutando sin Animación"};
} // namespace statusbar

// [instr]: besides the instruction list's items and descriptions, which the instruction set holds.
namespace instr {
// The only [instr] text in this catalogue; the list's items belong to the instruction set's own
// table.
inline constexpr Key k0{"instr", "0", "Debe Seleccionar una Instrucción."};
} // namespace instr

// [mens_main]: texts and titles of the main window's message boxes and file dialogs.
namespace mens_main {
// A key ending in "t" is the title of the message box whose text is the same key without the "t"
// (v1t with v1), where both exist.
inline constexpr Key v1t{"mens_main", "v1t", "Nuevo Programa?"};
inline constexpr Key v1{"mens_main", "v1", "Desea Borrar el Contenido de la Memoria?"};
inline constexpr Key v2t{"mens_main", "v2t", "Cargar un Programa desde un Archivo"};
inline constexpr Key v3t{"mens_main", "v3t", "Archivo a Cargar"};
inline constexpr Key v3{"mens_main", "v3", "No se pudo abrir el archivo."};
// lineBreaks is set, so a language file can write backslash-n for each line break; the built-in
// already holds real line feeds.
inline constexpr Key v4{"mens_main", "v4", "Este archivo de una version Anterior, Parece estar Malo,\nSe detecto un final no esperado.", nullptr, nullptr, true};
inline constexpr Key v5t{"mens_main", "v5t", "Versión No Compatible"};
inline constexpr Key v5{"mens_main", "v5", "Desea Intentar Abrir el archivo de Todas Formas?"};
inline constexpr Key v6{"mens_main", "v6", "El archivo Parece estar Malo,\nSe detecto un final no esperado.", nullptr, nullptr, true};
inline constexpr Key v7{"mens_main", "v7", "Versión de archivo no reconocida por el Simulador.\nVisite la página Web para descargar la última versión de Korvalen.", nullptr, nullptr, true};
inline constexpr Key v8{"mens_main", "v8", "NO es un archivo Válido Para Abrir en este Simulador."};
inline constexpr Key v9t{"mens_main", "v9t", "Archivo a grabar"};
inline constexpr Key v9{"mens_main", "v9", "No se pudo abrir el archivo de salida."};
inline constexpr Key v10t{"mens_main", "v10t", "Guardar el Programa en un Archivo"};
inline constexpr Key v11{"mens_main", "v11", "No hay ningun Programa en Memoria Para Grabar."};
inline constexpr Key v12t{"mens_main", "v12t", "Advertencia"};
// Ends in a line feed. The box shows it as a trailing empty line, because message does not trim.
inline constexpr Key v12{"mens_main", "v12", "Actualmente usted esta usando fuentes grandes en Windows.\n\nLo cual puede hacer que no se vean bien los campos en el programa.\n", nullptr, nullptr, true};
inline constexpr Key v13t{"mens_main", "v13t", "Cambiar Resolución?"};
inline constexpr Key v13{"mens_main", "v13", "Este programa no se visualiza bien en una resolución de no menos de 800x600\nDesea cambiar la resolución a 800x600?", nullptr, nullptr, true};
inline constexpr Key v14{"mens_main", "v14", "Necesita reiniciar Windows"};
inline constexpr Key v15{"mens_main", "v15", "Modo no Soportado."};
inline constexpr Key v16t{"mens_main", "v16t", "Atención"};
// Several line feeds build a short list inside one message; a language file writes each one as
// backslash-n.
inline constexpr Key v16{"mens_main", "v16", "No hay ningun Programa en la Memoria!!\n\nIntroduzca uno:\n-instrucción por instrucción.\n-Escriba uno Usando el Editor\n-o Abra uno desde un archivo.", nullptr, nullptr, true};
inline constexpr Key v17t{"mens_main", "v17t", "Mensaje de Korvalen"};
inline constexpr Key v17{"mens_main", "v17", "El Programa en Memoria ha Cambiado\n\nDesea Guardarlo??", nullptr, nullptr, true};
inline constexpr Key v18{"mens_main", "v18", "Detener Simulación para abrir otro programa?"};
// The settings file's messages: %1 a value's name (quoted, or "r8" for a key's unnamed value),
// %2 a key, %3 the file.
inline constexpr Key r1t{"mens_main", "r1t", "Configuración no leída"};
// Here %1 and %2 stand where the unread file and the copy it was set aside as are named, not for a
// value and a key. A translation must keep each number in its place, since that number decides
// which argument lands there.
inline constexpr Key r1{"mens_main", "r1", "No se pudo leer el archivo de configuración\n%1\n\nSe guardó aparte como\n%2\n\nKorvalen sigue con la configuración por defecto.", nullptr, nullptr, true};
inline constexpr Key r2{"mens_main", "r2", "El valor %1 de la clave \"%2\" en %3 no es un texto."};
inline constexpr Key r3{"mens_main", "r3", "El valor %1 de la clave \"%2\" en %3 no es un número entero."};
inline constexpr Key r4{"mens_main", "r4", "Falta el valor %1 en la clave \"%2\" de %3."};
// Uses only %3; r6 uses %1 and %3, and r7 uses %2 and %3.
inline constexpr Key r5{"mens_main", "r5", "No se puede leer el archivo de configuración %3; no se guardará nada en él."};
inline constexpr Key r6{"mens_main", "r6", "No se pudo guardar el valor %1 en el archivo de configuración %3."};
inline constexpr Key r7{"mens_main", "r7", "No se pudo abrir la clave \"%2\" en %3."};
// A name put in place of %1 when the value has none.
inline constexpr Key r8{"mens_main", "r8", "(predeterminado)"};
// Why a file the person named could not be read, said after "v3".
inline constexpr Key f1{"mens_main", "f1", "El archivo no existe."};
inline constexpr Key f2{"mens_main", "f2", "La carpeta del archivo no existe."};
inline constexpr Key f3{"mens_main", "f3", "No es un archivo."};
inline constexpr Key f4{"mens_main", "f4", "No tiene permiso para leer el archivo."};
inline constexpr Key f5{"mens_main", "f5", "No se pudo leer el archivo."};
// The 4 MB figure is only part of the message text; this entry does not set the limit.
inline constexpr Key f6{"mens_main", "f6", "El archivo es demasiado grande: el editor admite hasta 4 MB."};
inline constexpr Key f7{"mens_main", "f7", "El archivo contiene un byte nulo: no es un texto que el editor pueda mostrar entero."};
// An error that ended the windows and says nothing of itself.
inline constexpr Key x1{"mens_main", "x1", "Un error de tipo desconocido detuvo Korvalen."};
// The help command's messages, each followed by the manual's path on a line of its own: none
// there, or the desktop could not open it.
inline constexpr Key h1t{"mens_main", "h1t", "Ayuda"};
inline constexpr Key h1{"mens_main", "h1", "No se encontró el archivo de ayuda:"};
// Same built-in title as h1t but its own key, so the two boxes can be titled differently.
inline constexpr Key h2t{"mens_main", "h2t", "Ayuda"};
inline constexpr Key h2{"mens_main", "h2", "No se pudo abrir el archivo de ayuda:"};
} // namespace mens_main

// [vtna_estadis]: two labels of the statistics window.
namespace vtna_estadis {
// The two labels' built-in texts read as one sentence split across them, with t2 first; vtna_ppal
// "t3" holds the same wording as t3 here.
inline constexpr Key t2{"vtna_estadis", "t2", "El Programa en Memoria"};
inline constexpr Key t3{"vtna_estadis", "t3", "mostrará acá sus estadistícas después o durante su ejecución."};
} // namespace vtna_estadis

// The names the main window's code uses most.
inline constexpr const Key &RunMenu = menus::k20;
// Each alias is a constexpr reference bound to the key above it, not a copy, so it has the same
// address and any change to that key shows through the alias.
inline constexpr const Key &Title = vtna_ppal::tp;
inline constexpr const Key &CommentField = vtna_ppal::k15;
inline constexpr const Key &RunButton = vtna_ppal::b2;
inline constexpr const Key &AddressColumn = vtna_ppal::k40;
inline constexpr const Key &ValueColumn = vtna_ppal::k41;
// s1 with its final point; the pause's second reading of "s1" is a separate Key with its own
// built-in text.
inline constexpr const Key &Stopped = statusbar::s1;
inline constexpr const Key &Running = statusbar::s2;
inline constexpr const Key &NoProgram = statusbar::s4;

// The pause reads "s1" with a built-in text of its own, without the final point.
inline constexpr Key StoppedOnPause{"statusbar", "s1", "Simulación Detenida"};

} // namespace keys

// Every key above (but the pause's second reading of "s1"), by section in the order the language
// files list them. The instruction list's items and descriptions belong to the instruction set,
// which gives the whole table with them (isa::keyTable).
const std::vector<const Key *> &table();

} // namespace lang
