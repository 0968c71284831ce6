// Language files: parsed whole, then read as the windows read them.

#include "FuzzSupport.h"

#include "lang/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const std::unique_ptr<LanguageTexts> texts = LanguageTexts::parse(fuzz::bytes(data, size));
    const QString fallback = QStringLiteral("Ejecutar");
    for (const char *section : {"vtna_ppal", "menus", "statusbar", ""}) {
        for (const char *key : {"b2", "20", "s13", "40", ""})
            texts->read(QString::fromLatin1(section), QString::fromLatin1(key), fallback);
    }
    return 0;
}
