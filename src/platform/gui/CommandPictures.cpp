#include "platform/gui/CommandPictures.h"

// Q_INIT_RESOURCE must be used outside any namespace.
void registerPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace {

struct Source {
    const char *themeName;
    const char *ownName; // :/pictures/commands/<ownName>-16.png and -32.png
};

Source source(CommandPicture picture)
{
    switch (picture) {
    case CommandPicture::Clear: return {"edit-clear", "clear"};
    case CommandPicture::ToTextEditor: return {"go-next", "next"};
    case CommandPicture::ToMemoryEditor: return {"go-previous", "previous"};
    case CommandPicture::FromMemory: return {"go-down", "from-memory"};
    case CommandPicture::ToMemory: return {"document-send", "to-memory"};
    case CommandPicture::Open: return {"document-open", "open"};
    case CommandPicture::Save: return {"document-save", "save"};
    case CommandPicture::Print: return {"document-print", "print"};
    case CommandPicture::Cut: return {"edit-cut", "cut"};
    case CommandPicture::Copy: return {"edit-copy", "copy"};
    case CommandPicture::Paste: return {"edit-paste", "paste"};
    case CommandPicture::Undo: return {"edit-undo", "undo"};
    case CommandPicture::Redo: return {"edit-redo", "redo"};
    case CommandPicture::Options: return {"preferences-system", "options"};
    case CommandPicture::Examples: return {"accessories-dictionary", "examples"};
    }
    return {"", ""};
}

} // namespace

QIcon commandIcon(CommandPicture picture)
{
    registerPictures();
    const Source from = source(picture);
    QIcon own;
    // A 2x screen takes the 32-pixel picture for a 16-pixel button.
    for (int size : {16, 32})
        own.addFile(QStringLiteral(":/pictures/commands/%1-%2.png").arg(QLatin1String(from.ownName)).arg(size),
                    QSize(size, size));
    // Without a desktop Qt sets no theme (offscreen) or only hicolor (X11), which holds none of
    // these names: the own picture shows.
    return QIcon::fromTheme(QLatin1String(from.themeName), own);
}
