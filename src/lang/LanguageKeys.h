#pragma once
// The texts a language file replaces, each with its section and key in the file and the built-in
// Spanish text shown when no file gives one. A control's label also names the control (its
// objectName) and the property the text goes into; relabelling applies those (lang/gui).

#include <QString>
#include <vector>

namespace lang {

struct Key {
    const char *section;
    const char *key;
    const char *builtIn; // UTF-8
    const char *object = nullptr;
    const char *property = nullptr;
};

// The current language file's text for `key`, or its built-in text.
QString text(const Key &key);

namespace keys {

// [menus]
inline constexpr Key RunMenu{"menus", "20", "&Ejecutar", "MenuEjecutar", "text"};

// [vtna_ppal], the main window
inline constexpr Key Title{"vtna_ppal", "tp", "Korvalen: Simulador de Procesador"};
inline constexpr Key CommentField{"vtna_ppal", "15", "Escriba el comentario acá", "CampoComentario", "text"};
inline constexpr Key RunButton{"vtna_ppal", "b2", "&Ejecutar", "BotonEjecutar", "text"};
inline constexpr Key AddressColumn{"vtna_ppal", "40", "Dirección"};
inline constexpr Key ValueColumn{"vtna_ppal", "41", "Valor"};

// [statusbar]
inline constexpr Key Stopped{"statusbar", "s1", "Simulación Detenida."};
inline constexpr Key Running{"statusbar", "s2", "Simulando . . ."};
inline constexpr Key NoProgram{"statusbar", "s4", "No Hay ningún Programa en Memoria"};

} // namespace keys

// Every key above, by section in the order the language file lists them.
const std::vector<const Key *> &table();

} // namespace lang
