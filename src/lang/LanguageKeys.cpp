/*
 * Turns a Key into the text to show. Every lookup goes through langText with the key's section,
 * key and built-in text, so a missing language file or entry falls back to the built-in Spanish.
 * message adds the backslash-n conversion, but only for keys that ask for it. followedBy joins a
 * label to a value with exactly one blank. table builds, once, the list of all keys in the order
 * the language files list them.
 */
#include "lang/LanguageKeys.h"

#include "lang/LanguageFile.h"

namespace lang {

// Section and key are plain ASCII literals, so QLatin1String is enough for them. The built-in text
// holds accented letters such as "ó", so it must be decoded as UTF-8 to match how Key stores it.
QString text(const Key &key)
{
    return langText(QLatin1String(key.section), QLatin1String(key.key), QString::fromUtf8(key.builtIn));
}

QString DetectarNewLines(QStringView text)
{
    QString s;
    s.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The i + 1 < n test keeps a backslash in the last place from reading past the end; such a
        // backslash falls to the else branch and is copied.
        if (text[i] == u'\\' && i + 1 < n && text[i + 1] == u'n') {
            s.append(QLatin1Char('\n'));
            // Steps over the n as well, so the pair becomes one line feed and the n is not copied
            // after it.
            ++i;
        } else {
            s.append(text[i]);
        }
    }
    return s;
}

// Only keys with lineBreaks set are converted, so other keys keep a literal backslash-n from a
// language file. The built-in texts of the converted keys already hold real line feeds and no
// backslashes, so the conversion leaves them as they are.
QString message(const Key &key)
{
    const QString value = text(key);
    return key.lineBreaks ? DetectarNewLines(value) : value;
}

// Walks back over trailing characters up to code 32 (blanks, tabs, line feeds), keeps everything
// before them, then adds one blank and `what`. Leading blanks are left alone. Example: "Se ha
// Abierto el Archivo: " with "a.txt" drops the final blank and gives "Se ha Abierto el Archivo:
// a.txt". A text that is empty or all blanks gives "a.txt" alone.
QString followedBy(const QString &text, const QString &what)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 32)
        --end;
    return end == 0 ? what : text.left(end) + QLatin1Char(' ') + what;
}

// Looks up the key's text without line-break conversion, then joins it as above.
QString followedBy(const Key &key, const QString &what)
{
    return followedBy(text(key), what);
}

namespace {

// Grouped by section in the same order as the declarations, with the menus' "20b" and "20c" after
// "713". The StoppedOnPause key reuses statusbar "s1" and is left out, so each section and key
// pair appears once here.
std::vector<const Key *> makeTable()
{
    using namespace keys;
    std::vector<const Key *> all = {
        &menus::k1, &menus::k2, &menus::k3, &menus::k4, &menus::k5, &menus::k6, &menus::k7, &menus::k10,
        &menus::k11, &menus::k12, &menus::k13, &menus::k14, &menus::k20, &menus::k21, &menus::k22, &menus::k30,
        &menus::k31, &menus::k32, &menus::k33, &menus::k40, &menus::k41, &menus::k42, &menus::k50, &menus::k51,
        &menus::k60, &menus::k61, &menus::k70, &menus::k701, &menus::k708, &menus::k709, &menus::k713, &menus::k20b,
        &menus::k20c,
        &toolbar::k1, &toolbar::k1hint, &toolbar::k2hint, &toolbar::k3hint, &toolbar::k4hint, &toolbar::k5hint,
        &toolbar::k6, &toolbar::k6hint, &toolbar::k7, &toolbar::k7hint, &toolbar::k8, &toolbar::k8hint,
        &vtna_ppal::tp, &vtna_ppal::k1, &vtna_ppal::k1h, &vtna_ppal::k2, &vtna_ppal::k2h, &vtna_ppal::k3,
        &vtna_ppal::k3h, &vtna_ppal::k4, &vtna_ppal::k4h, &vtna_ppal::k5, &vtna_ppal::k5h, &vtna_ppal::k6,
        &vtna_ppal::k6h, &vtna_ppal::k7, &vtna_ppal::k7h1, &vtna_ppal::k7h2, &vtna_ppal::k11, &vtna_ppal::k11h,
        &vtna_ppal::k12, &vtna_ppal::k12h, &vtna_ppal::k13, &vtna_ppal::k13h, &vtna_ppal::k15, &vtna_ppal::k16,
        &vtna_ppal::k17, &vtna_ppal::k18h, &vtna_ppal::k19h, &vtna_ppal::k20h, &vtna_ppal::k21h, &vtna_ppal::k22h,
        &vtna_ppal::k23h, &vtna_ppal::k24h, &vtna_ppal::k30, &vtna_ppal::k31, &vtna_ppal::k32, &vtna_ppal::k33,
        &vtna_ppal::k34, &vtna_ppal::k35, &vtna_ppal::k36, &vtna_ppal::k40, &vtna_ppal::k41, &vtna_ppal::b0,
        &vtna_ppal::b0h, &vtna_ppal::b01h, &vtna_ppal::b02h, &vtna_ppal::b1, &vtna_ppal::b1h, &vtna_ppal::b2,
        &vtna_ppal::b3, &vtna_ppal::b3h, &vtna_ppal::b4, &vtna_ppal::b4h, &vtna_ppal::b5, &vtna_ppal::g1,
        &vtna_ppal::g2, &vtna_ppal::g3, &vtna_ppal::g4, &vtna_ppal::g4h1, &vtna_ppal::g4h2, &vtna_ppal::g5,
        &vtna_ppal::g5h1, &vtna_ppal::g5h2, &vtna_ppal::g5h3, &vtna_ppal::g5h4, &vtna_ppal::g6, &vtna_ppal::g6h1,
        &vtna_ppal::g6h2, &vtna_ppal::g7, &vtna_ppal::g7h1, &vtna_ppal::g7h2, &vtna_ppal::g8h1, &vtna_ppal::g9h1,
        &vtna_ppal::g9h2, &vtna_ppal::b2b, &vtna_ppal::b2c, &vtna_ppal::t3, &vtna_ppal::e1, &vtna_ppal::e2,
        &vtna_ppal::e3, &vtna_ppal::e4, &vtna_ppal::e5, &vtna_ppal::e6, &vtna_ppal::e7, &vtna_ppal::e8,
        &vtna_ppal::e9, &vtna_ppal::e10, &vtna_ppal::e11, &vtna_ppal::e12, &vtna_ppal::e13, &vtna_ppal::e14,
        &vtna_ppal::e15, &vtna_ppal::e16, &vtna_ppal::e17, &vtna_ppal::e18, &vtna_ppal::e19, &vtna_ppal::e20,
        &vtna_ppal::e21, &vtna_ppal::e22, &vtna_ppal::e23, &vtna_ppal::e24, &vtna_ppal::e25, &vtna_ppal::e26,
        &vtna_ppal::e27, &vtna_ppal::e28, &vtna_ppal::e29, &vtna_ppal::e30, &vtna_ppal::e31, &vtna_ppal::e32,
        &vtna_ppal::e33, &vtna_ppal::e34, &vtna_ppal::e35,
        &statusbar::s1, &statusbar::s2, &statusbar::s4, &statusbar::s5, &statusbar::s6, &statusbar::s7,
        &statusbar::s8, &statusbar::s9, &statusbar::s10, &statusbar::s11, &statusbar::s12, &statusbar::s13,
        &instr::k0,
        &mens_main::v1t, &mens_main::v1, &mens_main::v2t, &mens_main::v3t, &mens_main::v3, &mens_main::v4,
        &mens_main::v5t, &mens_main::v5, &mens_main::v6, &mens_main::v7, &mens_main::v8, &mens_main::v9t,
        &mens_main::v9, &mens_main::v10t, &mens_main::v11, &mens_main::v12t, &mens_main::v12, &mens_main::v13t,
        &mens_main::v13, &mens_main::v14, &mens_main::v15, &mens_main::v16t, &mens_main::v16, &mens_main::v17t,
        &mens_main::v17, &mens_main::v18, &mens_main::r1t, &mens_main::r1, &mens_main::r2, &mens_main::r3,
        &mens_main::r4, &mens_main::r5, &mens_main::r6, &mens_main::r7, &mens_main::r8, &mens_main::f1,
        &mens_main::f2, &mens_main::f3, &mens_main::f4, &mens_main::f5, &mens_main::f6, &mens_main::f7,
        &mens_main::x1, &mens_main::h1t, &mens_main::h1, &mens_main::h2t, &mens_main::h2,
        &vtna_estadis::t2, &vtna_estadis::t3,
    };
    return all;
}

} // namespace

// The function-local static is built on the first call only; since C++11 that first build is
// thread-safe. The returned reference stays valid for the whole run. The keys are inline
// variables, so each pointer names the one object that every translation unit shares.
const std::vector<const Key *> &table()
{
    static const std::vector<const Key *> all = makeTable();
    return all;
}

} // namespace lang
