#pragma once
// The registry keys the program keeps its settings under, and the value names that more than
// one part of it reads or writes. A value one file alone uses stays named there.

#include <QString>

namespace regkey {

inline const QString Product = QStringLiteral("SOFTWARE\\Brask Software\\Ostravel de Quimbrasena");
inline const QString Options = Product + QStringLiteral("\\Opciones");
// The system's number format; the registry answers it from the system locale.
inline const QString International = QStringLiteral("Control Panel\\International");

// Under Product: its default value holds FirstRunMarker once the program has started.
inline const QString FirstRunMarker = QStringLiteral("BRASK");
inline const QString StartCount = QStringLiteral("-Numero de Ejecuciones-");

// Under Options: 1 Spanish, 2 English, 3 the other language.
inline const QString Language = QStringLiteral("Idioma");
// Under Options: the animation's colours (Windows colour values) and the device window's
// monitor (capacity in lines, font-size position), stored by the options dialog.
inline const QString ReadColour = QStringLiteral("Color Lectura");
inline const QString WriteColour = QStringLiteral("Color Escritura");
inline const QString MonitorLines = QStringLiteral("Num Lineas en Pantalla");
inline const QString MonitorFontSize = QStringLiteral("Tamano fuente");

// Under International.
inline const QString DecimalSeparator = QStringLiteral("sDecimal");
inline const QString Country = QStringLiteral("sCountry");

} // namespace regkey
