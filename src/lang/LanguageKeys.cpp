#include "lang/LanguageKeys.h"

#include "lang/LanguageFile.h"

namespace lang {

QString text(const Key &key)
{
    return langText(QLatin1String(key.section), QLatin1String(key.key), QString::fromUtf8(key.builtIn));
}

const std::vector<const Key *> &table()
{
    static const std::vector<const Key *> all = {
        &keys::RunMenu,
        &keys::Title, &keys::CommentField, &keys::RunButton, &keys::AddressColumn, &keys::ValueColumn,
        &keys::Stopped, &keys::Running, &keys::NoProgram,
    };
    return all;
}

} // namespace lang
