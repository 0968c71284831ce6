/*
 * Emulates a registry with two roots in a UTF-8 text file. One process-wide Store keeps a parsed
 * copy; every Registry call locks its mutex and calls sync, which rereads the file when the path
 * named by the environment or the file's stamp changed, then reads or changes the copy. Each
 * change rewrites the whole file through QSaveFile and rolls the copy back when saving fails. A
 * file with lines but no readable header is renamed aside so the next write starts afresh; one
 * that cannot be opened or read marks the store unreadable and refuses writes. Keys and value
 * names match without regard to case but keep the case first written.
 */
#include "platform/Registry.h"

#include "platform/RegistryKeys.h"
#include "platform/SystemLocale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QStringList>

#include <array>
#include <mutex>
#include <optional>
#include <utility>

#include <sys/stat.h>

// The store file, UTF-8:
//   [CurrentUser "SOFTWARE\Brask Software\Ostravel de Quimbrasena"]
//   "" = text "BRASK"
//   "Color Lectura" = integer 16776960
// Inside quotes "%" escapes what would break the line: %25 "%", %22 a quote, %XX a control
// character, %uXXXX a lone surrogate. Everything else, backslashes included, stands as it is.

namespace {

const QChar Separator = u'\\';

// Lowers each UTF-16 unit on its own, so a character outside the Basic Multilingual Plane keeps
// its case; folded texts are map keys and must fold alike every time.
QString foldCase(const QString &s)
{
    QString folded = s;
    for (QChar &c : folded)
        c = c.toLower();
    return folded;
}

QString normalisedPath(const QString &key)
{
    return key.split(Separator, Qt::SkipEmptyParts).join(Separator);
}

struct Value {
    QString name; // as first written
    bool isInteger = false;
    QString text;
    int32_t integer = 0;
};

struct Key {
    QString path; // as first written
    // Keyed by folded name, so "Color" and "COLOR" are one value.
    QMap<QString, Value> values; // by folded name
};

using KeyMap = QMap<QString, Key>; // by folded path

// What sync compares to tell whether the file changed under it; device and inode also catch a file
// replaced by rename with the same size and time.
struct FileStamp {
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && regular == o.regular && device == o.device
            && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.regular = S_ISREG(st.st_mode);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    // Nanoseconds, so two writes within the same second can still differ by time.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

const char *rootWord(int root)
{
    // Any root other than ClassesRoot is written as CurrentUser.
    return root == int(RegRoot::ClassesRoot) ? "ClassesRoot" : "CurrentUser";
}

QString quoted(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole; only a lone half gets %uXXXX, so a lone 0xD800
        // becomes %uD800.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += c;
            out += s.at(++i);
        } else if (c.isSurrogate()) {
            out += QStringLiteral("%u") + QString::number(u, 16).toUpper().rightJustified(4, u'0');
        } else if (u < 0x20 || u == 0x7F || u == u'%' || u == u'"') {
            // A tab becomes %09, "%" becomes %25 and a quote %22.
            out += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads hex digits [pos, pos + count) of `s`; -1 when they are not all there.
int hexAt(QStringView s, qsizetype pos, int count)
{
    // For example "%4" at the end of a line: pos + 2 passes the size and -1 comes back.
    if (pos + count > s.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hexValue(s.at(pos + i));
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Reads a quoted text starting at `pos`, leaving `pos` after its closing quote.
bool readQuoted(QStringView line, qsizetype &pos, QString &out)
{
    out.clear();
    if (pos >= line.size() || line.at(pos) != u'"')
        return false;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == u'"') {
            ++pos;
            return true;
        }
        if (c == u'%') {
            // "%" with two hex digits gives that unit; otherwise "%u" with four; anything else,
            // such as a lone "%" or bad digits, keeps the "%" as a literal character.
            int code = hexAt(line, pos + 1, 2);
            if (code >= 0) {
                out += QChar(char16_t(code));
                pos += 2;
                continue;
            }
            if (pos + 1 < line.size() && line.at(pos + 1) == u'u'
                && (code = hexAt(line, pos + 2, 4)) >= 0) {
                out += QChar(char16_t(code));
                pos += 5;
                continue;
            }
        }
        out += c;
    }
    // No closing quote: false, with `out` holding what was read so far.
    return false;
}

void skipBlanks(QStringView line, qsizetype &pos)
{
    while (pos < line.size() && (line.at(pos) == u' ' || line.at(pos) == u'\t'))
        ++pos;
}

QStringView readWord(QStringView line, qsizetype &pos)
{
    const qsizetype start = pos;
    // Only letters, so a word stops at a blank, a quote or a digit.
    while (pos < line.size() && line.at(pos).isLetter())
        ++pos;
    return line.mid(start, pos - start);
}

class Store {
public:
    static Store &instance()
    {
        // A function-local static, created on first use with thread-safe initialisation; every
        // Registry object shares it.
        static Store store;
        return store;
    }

    std::mutex mutex;

    // Brings the copy in memory up to date with the file now named by the environment.
    void sync()
    {
        const QString current = Registry::storePath();
        const FileStamp stamp = stampOf(current);
        // The reread is skipped only when the copy came from this same path and the stamp is
        // unchanged; otherwise the copy is dropped and the file read again.
        if (loaded_ && current == path_ && stamp == stamp_)
            return;
        path_ = current;
        stamp_ = stamp;
        loaded_ = true;
        unreadable_ = false;
        roots_ = {};
        // A missing file is an empty, writable store; the first save creates it.
        if (!stamp.exists)
            return;
        QFile file(path_);
        // A folder or other non-regular file, or one that cannot be opened, makes the store
        // unreadable, so writes throw instead of replacing it.
        if (!stamp.regular || !file.open(QIODevice::ReadOnly)) {
            unreadable_ = true;
            return;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            unreadable_ = true;
            return;
        }
        // fromUtf8 turns invalid byte sequences into replacement characters rather than failing.
        if (!parse(QString::fromUtf8(bytes)))
            setAside();
    }

    std::optional<SetAsideStore> takeSetAside()
    {
        // The set-aside report is given once: exchange leaves nullopt behind.
        return std::exchange(setAside_, std::nullopt);
    }

    bool unreadable() const { return unreadable_; }

    // True the first time for a store file, false after.
    bool firstTellingOfUnreadable()
    {
        // Compared by path, so switching to another unreadable store file is told again.
        if (toldUnreadable_ == path_)
            return false;
        toldUnreadable_ = path_;
        return true;
    }

    const Key *findKey(int root, const QString &path) const
    {
        // The lookup is by the exact folded path, unlike hasKey, which also accepts keys below it.
        auto it = roots_[root].constFind(foldCase(path));
        return it == roots_[root].cend() ? nullptr : &*it;
    }

    bool hasKey(int root, const QString &path) const
    {
        // An empty path is the root itself; other keys exist when stored or when some stored key
        // lies below them, since keys above stored ones are not kept.
        return path.isEmpty() || keyAtOrBelow(roots_[root], foldCase(path)) != nullptr;
    }

    // Creates the key, and so the keys above it; `path` is normalised.
    bool createKey(int root, const QString &path)
    {
        if (unreadable_)
            return false;
        // A copy, so a failed save leaves memory matching the file.
        const KeyMap before = roots_[root];
        ensureKey(roots_[root], path);
        if (save())
            return true;
        roots_[root] = before;
        return false;
    }

    void setValue(int root, const QString &path, const QString &name, const Value &value)
    {
        if (unreadable_)
            throw RegistryError(RegistryError::Kind::StoreUnreadable, path, name, path_);
        const QString folded = foldCase(name);
        // Windows write back what they have just read: only a change is worth a save.
        if (const Key *existing = findKey(root, path)) {
            const auto same = existing->values.constFind(folded);
            if (same != existing->values.cend() && same->isInteger == value.isInteger
                && (value.isInteger ? same->integer == value.integer : same->text == value.text))
                return;
        }
        const KeyMap before = roots_[root];
        Key &key = ensureKey(roots_[root], path);
        auto it = key.values.find(folded);
        if (it == key.values.end()) {
            key.values.insert(folded, value);
        } else {
            // The stored name keeps its first-written case; only the type and content change.
            const QString firstName = it->name;
            *it = value;
            it->name = firstName;
        }
        if (!save()) {
            roots_[root] = before;
            // Thrown after the rollback, so the memory copy still equals the file.
            throw RegistryError(RegistryError::Kind::NotSaved, path, name, path_);
        }
    }

private:
    // Only keys that were named are kept; the keys above them exist through them (hasKey), so
    // a path of many parts costs its own length and not that of every leading part.
    static Key &ensureKey(KeyMap &keys, const QString &path)
    {
        const QString folded = foldCase(path);
        auto it = keys.find(folded);
        if (it == keys.end())
            it = keys.insert(folded, Key{withStoredCase(keys, path, folded), {}});
        return *it;
    }

    // True when some key lies below `folded` (a path without its trailing separator).
    static bool hasSubkey(const KeyMap &keys, const QString &folded)
    {
        // The trailing separator keeps "a\bc" from counting as below "a\b": lowerBound finds the
        // first key not before "a\b\" and startsWith checks that it lies below.
        const QString prefix = folded + Separator;
        const auto next = keys.lowerBound(prefix);
        return next != keys.cend() && next.key().startsWith(prefix);
    }

    // A stored key at or below `folded`, or null.
    static const Key *keyAtOrBelow(const KeyMap &keys, const QString &folded)
    {
        const auto it = keys.constFind(folded);
        if (it != keys.cend())
            return &*it;
        const QString prefix = folded + Separator;
        // Same prefix search as hasSubkey, giving that key itself.
        const auto next = keys.lowerBound(prefix);
        return next != keys.cend() && next.key().startsWith(prefix) ? &*next : nullptr;
    }

    // `path` in the case of the keys already named at or below its leading parts (a new key
    // keeps its own). Stored keys spell the parts they share alike, and the deeper a leading
    // part, the fewer keys lie at or below it: a binary search over the part ends finds the
    // deepest one in use.
    static QString withStoredCase(const KeyMap &keys, const QString &path, const QString &folded)
    {
        // Positions where each leading part ends: "a\b\c" gives 1, 3 and 5.
        QList<qsizetype> ends;
        for (qsizetype i = 0; i < folded.size(); ++i) {
            if (folded.at(i) == Separator)
                ends.append(i);
        }
        ends.append(folded.size());
        const Key *found = nullptr;
        qsizetype length = 0;
        qsizetype low = 0;
        qsizetype high = ends.size();
        // Having a key at or below is monotone in depth, so a binary search finds the deepest such
        // part. Stored "Soft\App" and new "soft\app\x": ends 4, 8, 10; "soft" and "soft\app" have
        // keys, "soft\app\x" none, so length is 8 and the result is "Soft\App\x".
        while (low < high) {
            const qsizetype middle = (low + high) / 2;
            if (const Key *key = keyAtOrBelow(keys, folded.left(ends.at(middle)))) {
                found = key;
                length = ends.at(middle);
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        // Taking the left part of any key found is enough, because every key below a folded prefix
        // spells that prefix in the same stored case.
        return found ? found->path.left(length) + path.mid(length) : path;
    }

    Key *parseHeader(QStringView line)
    {
        // Starts after the "[".
        qsizetype pos = 1;
        const QStringView word = readWord(line, pos);
        int root = -1;
        for (int r : {int(RegRoot::CurrentUser), int(RegRoot::ClassesRoot)}) {
            if (word == QLatin1String(rootWord(r)))
                root = r;
        }
        skipBlanks(line, pos);
        QString path;
        // The header must be a root word, a quoted path and nothing but "]" after it; otherwise
        // null, and value lines are ignored until the next good header.
        if (root < 0 || !readQuoted(line, pos, path) || line.mid(pos).trimmed() != u"]")
            return nullptr;
        // Normalised, so a hand-edited header with doubled separators joins the same key.
        return &ensureKey(roots_[root], normalisedPath(path));
    }

    // False when the text holds lines but not one of them could be read: no store file at all.
    bool parse(const QString &text)
    {
        Key *key = nullptr;
        bool content = false;
        bool understood = false;
        const auto lines = QStringView(text).split(u'\n');
        for (QStringView line : lines) {
            line = line.trimmed();
            // ";" starts a comment line.
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            content = true;
            qsizetype pos = 0;
            if (line.startsWith(u'[')) {
                key = parseHeader(line);
                // Any one good header makes the whole text count as understood.
                understood = understood || key;
                continue;
            }
            // Values before any valid header are dropped.
            if (!key)
                continue;
            Value value;
            if (!readQuoted(line, pos, value.name))
                continue;
            skipBlanks(line, pos);
            if (pos >= line.size() || line.at(pos) != u'=')
                continue;
            ++pos;
            skipBlanks(line, pos);
            const QStringView type = readWord(line, pos);
            skipBlanks(line, pos);
            if (type == u"text") {
                if (!readQuoted(line, pos, value.text))
                    continue;
            } else if (type == u"integer") {
                bool ok = false;
                // toInt reads the rest of the line, so trailing text or a number outside int32
                // range makes the line fail.
                value.integer = line.mid(pos).toInt(&ok);
                if (!ok)
                    continue;
                value.isInteger = true;
            } else {
                continue;
            }
            // insert replaces an earlier line with the same folded name: the last one wins.
            key->values.insert(foldCase(value.name), value);
        }
        // A text of only comments and blank lines gives true and an empty store; lines with no
        // good header give false and the file is set aside.
        return understood || !content;
    }

    // Keeps the file under a name of its own beside it, so that nothing the user had is lost
    // when the next write starts a new store.
    void setAside()
    {
        roots_ = {};
        // Tries the first free name among path.unreadable, path.unreadable.2 and so on up to .100.
        for (int n = 1; n <= 100; ++n) {
            const QString keptAs = path_ + QStringLiteral(".unreadable") + (n > 1 ? QStringLiteral(".%1").arg(n) : QString());
            if (QFileInfo::exists(keptAs))
                continue;
            // A failed rename ends the attempts; then, as when all hundred names are taken, the
            // store is marked unreadable.
            if (QFile::rename(path_, keptAs)) {
                // The file is now gone, so the next sync sees an unchanged stamp and keeps the
                // empty store rather than reading again.
                stamp_ = stampOf(path_);
                setAside_ = SetAsideStore{path_, keptAs};
                return;
            }
            break;
        }
        unreadable_ = true;
    }

    QString serialise() const
    {
        QString out = QStringLiteral("; Korvalen registry. Written by the program at every change.\n");
        // Roots in index order, keys in folded path order, so the file comes out sorted.
        for (int root = 0; root < int(roots_.size()); ++root) {
            const KeyMap &keys = roots_[root];
            for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
                const Key &key = *it;
                // A key without values is left out when it is the root path or a subkey names it
                // again; an empty leaf key is written so it survives a reload.
                if (key.values.isEmpty() && (key.path.isEmpty() || hasSubkey(keys, it.key())))
                    continue; // its subkeys bring it back
                out += QStringLiteral("\n[%1 %2]\n").arg(QLatin1String(rootWord(root)), quoted(key.path));
                for (const Value &value : key.values) {
                    out += quoted(value.name);
                    out += value.isInteger ? QStringLiteral(" = integer %1\n").arg(value.integer)
                                           : QStringLiteral(" = text %1\n").arg(quoted(value.text));
                }
            }
        }
        return out;
    }

    // The old file stays whole until the new one is complete (QSaveFile renames it over).
    // Unbuffered, because commit() alone does not notice a short write (disk full).
    bool save()
    {
        // Creates the store's folder on the first save; when it cannot, the open or commit below
        // fails and save returns false.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        const QByteArray bytes = serialise().toUtf8();
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        if (file.write(bytes) != bytes.size())
            return false; // the unfinished temporary file goes with `file`
        if (!file.commit())
            return false;
        // The new stamp keeps the next sync from taking this write for a change by someone else
        // and parsing it again.
        stamp_ = stampOf(path_);
        return true;
    }

    QString path_;
    FileStamp stamp_;
    bool loaded_ = false;
    bool unreadable_ = false;
    std::optional<SetAsideStore> setAside_;
    QString toldUnreadable_;
    std::array<KeyMap, 2> roots_;
};

// "Control Panel\International" is always there and shows the system's settings for the
// values it does not hold itself.
bool isInternational(int root, const QString &path)
{
    // Compared without regard to case, as every key path is.
    return root == int(RegRoot::CurrentUser) && foldCase(path) == foldCase(regkey::International);
}

bool isAboveInternational(int root, const QString &path)
{
    // The first part of the International path: the key above it, which openKey treats as
    // existing.
    const QString above = regkey::International.left(regkey::International.indexOf(Separator));
    return root == int(RegRoot::CurrentUser) && foldCase(path) == foldCase(above);
}

std::optional<Value> localeValue(const QString &name)
{
    const QString folded = foldCase(name);
    Value value;
    value.name = name;
    // Only the decimal separator and the country come from the system locale; other names stay
    // absent.
    if (folded == foldCase(regkey::DecimalSeparator))
        value.text = SystemLocale::decimalSeparator();
    else if (folded == foldCase(regkey::Country))
        value.text = SystemLocale::countryName();
    else
        return std::nullopt;
    return value;
}

std::optional<Value> lookup(int root, const QString &path, const QString &name)
{
    Store &store = Store::instance();
    {
        // The lock covers only the store; it is released before the locale fallback, which needs
        // no store data.
        std::lock_guard<std::mutex> lock(store.mutex);
        store.sync();
        // A stored value wins over the locale's.
        if (const Key *key = store.findKey(root, path)) {
            auto it = key->values.constFind(foldCase(name));
            if (it != key->values.cend())
                return *it;
        }
    }
    if (isInternational(root, path))
        return localeValue(name);
    return std::nullopt;
}

std::string englishText(RegistryError::Kind kind, const QString &key, const QString &name, const QString &store)
{
    switch (kind) {
    case RegistryError::Kind::NotText:
        return QStringLiteral("Registry value \"%1\" in \"%2\" is not a text").arg(name, key).toStdString();
    case RegistryError::Kind::NotInteger:
        return QStringLiteral("Registry value \"%1\" in \"%2\" is not an integer").arg(name, key).toStdString();
    case RegistryError::Kind::Absent:
        return QStringLiteral("Registry value \"%1\" in \"%2\" is absent").arg(name, key).toStdString();
    case RegistryError::Kind::StoreUnreadable:
        return QStringLiteral("Registry store %1 cannot be read; nothing is written to it").arg(store).toStdString();
    case RegistryError::Kind::NotSaved:
        return QStringLiteral("Cannot save value \"%1\" to registry store %2").arg(name, store).toStdString();
    case RegistryError::Kind::KeyNotOpened:
        return QStringLiteral("Registry key \"%1\" cannot be opened").arg(key).toStdString();
    }
    // Reached only for a kind not listed above, giving an empty message.
    return {};
}

} // namespace

RegistryError::RegistryError(Kind kind, const QString &key, const QString &name, const QString &store)
    : std::runtime_error(englishText(kind, key, name, store)), kind_(kind), key_(key), name_(name), store_(store)
{
}

Registry::Registry(RegRoot root) : root_(root) {}

bool Registry::openKey(const QString &key, bool canCreate)
{
    // Normalised first, so "A\\B\" and "A\B" open the same key.
    const QString path = normalisedPath(key);
    Store &store = Store::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.sync();
    const int root = int(root_);
    // International and the key above it count as existing without stored data, so opening them
    // never writes.
    const bool exists = store.hasKey(root, path) || isInternational(root, path)
        || isAboveInternational(root, path);
    // createKey fails on an unreadable store or a failed save; on false key_ and open_ keep their
    // earlier values.
    if (!exists && (!canCreate || !store.createKey(root, path)))
        return false;
    key_ = path;
    open_ = true;
    return true;
}

void Registry::openOrCreate(const QString &key)
{
    // A false from openKey can mean an unreadable store or a key that could not be saved;
    // storeUnreadable tells them apart.
    if (!openKey(key, true))
        throw RegistryError(storeUnreadable() ? RegistryError::Kind::StoreUnreadable : RegistryError::Kind::KeyNotOpened,
                            key, QString(), storePath());
}

void Registry::closeKey()
{
    key_.clear();
    open_ = false;
}

bool Registry::valueExists(const QString &name) const
{
    return lookup(int(root_), key_, name).has_value();
}

QString Registry::readString(const QString &name) const
{
    const std::optional<Value> value = lookup(int(root_), key_, name);
    if (!value)
        return QString();
    if (value->isInteger)
        throw RegistryError(RegistryError::Kind::NotText, key_, name, storePath());
    return value->text;
}

int32_t Registry::readInteger(const QString &name) const
{
    const std::optional<Value> value = lookup(int(root_), key_, name);
    if (!value)
        throw RegistryError(RegistryError::Kind::Absent, key_, name, storePath());
    if (!value->isInteger)
        throw RegistryError(RegistryError::Kind::NotInteger, key_, name, storePath());
    return value->integer;
}

bool Registry::readBool(const QString &name) const
{
    return readInteger(name) != 0;
}

bool Registry::holdsInteger(const QString &name) const
{
    const std::optional<Value> value = lookup(int(root_), key_, name);
    return value && value->isInteger;
}

int32_t Registry::readInteger(const QString &name, int32_t fallback, int32_t low, int32_t high) const
{
    const std::optional<Value> value = lookup(int(root_), key_, name);
    // Absence, a text value or a number outside [low, high] all give the fallback: with low 0 and
    // high 10, a stored 11 gives fallback.
    if (!value || !value->isInteger || value->integer < low || value->integer > high)
        return fallback;
    return value->integer;
}

bool Registry::readBool(const QString &name, bool fallback) const
{
    // A text or absent value gives the fallback instead of throwing.
    return holdsInteger(name) ? readInteger(name) != 0 : fallback;
}

void Registry::writeString(const QString &name, const QString &value)
{
    Value v;
    v.name = name;
    v.text = value;
    Store &store = Store::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.sync();
    // setValue may throw StoreUnreadable or NotSaved; the lock guard releases the mutex as the
    // exception leaves.
    store.setValue(int(root_), key_, name, v);
}

void Registry::writeInteger(const QString &name, int32_t value)
{
    Value v;
    v.name = name;
    v.isInteger = true;
    v.integer = value;
    Store &store = Store::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.sync();
    store.setValue(int(root_), key_, name, v);
}

void Registry::writeBool(const QString &name, bool value)
{
    // Stored as integers 1 and 0; any non-zero integer reads back as true.
    writeInteger(name, value ? 1 : 0);
}

std::optional<SetAsideStore> Registry::takeSetAside()
{
    Store &store = Store::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.sync();
    // sync first, so a file found unparsable during this very call is set aside before the report
    // is taken.
    return store.takeSetAside();
}

bool Registry::storeUnreadable()
{
    Store &store = Store::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.sync();
    return store.unreadable();
}

bool Registry::worthTelling(const RegistryError &error)
{
    // Other errors are told every time; an unreadable store only once per store file.
    if (error.kind() != RegistryError::Kind::StoreUnreadable)
        return true;
    Store &store = Store::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.sync();
    return store.firstTellingOfUnreadable();
}

QString Registry::storePath()
{
    const QString named = qEnvironmentVariable("KORVALEN_REGISTRY");
    // Read on every call, so sync notices when this variable changes.
    if (!named.isEmpty())
        return named;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/korvalen/registry.ini");
}
