/*
 * Maps each command to the base name of a built-in picture and builds an icon from its 16- and
 * 32-pixel files. registerPictures registers the resource data once per process, and commandIcon
 * calls it before every lookup, so callers need no set-up order. commandPixmap renders that icon
 * at a requested square size.
 */
#include "platform/gui/CommandPictures.h"

// Q_INIT_RESOURCE must be used outside any namespace.
void registerPictures()
{
    // A function-local static is initialised only on the first call, so the resources are
    // registered once however often registerPictures runs; later calls only read the flag.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace {

// :/pictures/commands/<name>-16.png and -32.png
const char *fileName(CommandPicture picture)
{
    // Some enumerators share a generic drawing: ToTextEditor shows "next", ToMemoryEditor
    // "previous", and Run and Pause the green and red flags.
    switch (picture) {
    case CommandPicture::Clear: return "clear";
    case CommandPicture::ToTextEditor: return "next";
    case CommandPicture::ToMemoryEditor: return "previous";
    case CommandPicture::FromMemory: return "from-memory";
    case CommandPicture::ToMemory: return "to-memory";
    case CommandPicture::Open: return "open";
    case CommandPicture::Save: return "save";
    case CommandPicture::Print: return "print";
    case CommandPicture::Cut: return "cut";
    case CommandPicture::Copy: return "copy";
    case CommandPicture::Paste: return "paste";
    case CommandPicture::Undo: return "undo";
    case CommandPicture::Redo: return "redo";
    case CommandPicture::Options: return "options";
    case CommandPicture::Examples: return "examples";
    case CommandPicture::About: return "about";
    case CommandPicture::Exit: return "exit";
    case CommandPicture::ModifyMemory: return "modify-memory";
    case CommandPicture::BaseConverter: return "base-converter";
    case CommandPicture::Statistics: return "statistics";
    case CommandPicture::MemoryWatcher: return "memory-watcher";
    case CommandPicture::Editor: return "editor";
    case CommandPicture::Run: return "flag-green";
    case CommandPicture::Pause: return "flag-red";
    }
    return "";
}

} // namespace

QIcon commandIcon(CommandPicture picture)
{
    // Registering here lets a window ask for an icon before anything else has touched the
    // resources.
    registerPictures();
    QIcon icon;
    // A 2x screen takes the 32-pixel picture for a 16-pixel button.
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/pictures/commands/%1-%2.png").arg(QLatin1String(fileName(picture))).arg(size),
                     QSize(size, size));
    return icon;
}

QPixmap commandPixmap(CommandPicture picture, int size)
{
    // QIcon chooses between the two added files for the requested size, so a size of 16 or 32 gets
    // the matching file.
    return commandIcon(picture).pixmap(QSize(size, size));
}
