#pragma once
// Stand-in for the per-user and classes-root registry: keys and typed values under their own
// names, kept in one INI file ($XDG_CONFIG_HOME/korvalen/registry.ini, or the file named by
// KORVALEN_REGISTRY). A write that changes a value is saved at once; one that
// changes nothing leaves the file as it is. Safe to use from any thread.
// "Control Panel\International" values "sDecimal" and "sCountry" come from the system locale
// unless the store holds them.
//
// Key paths and value names are compared without regard to case and keep the case they were
// first written with. A boolean is kept as the integer 0 or 1, as the platform does, so
// readInteger reads a value written by writeBool and readBool any integer (not 0 is true).
// Every Registry object reads the same in-process copy of the store; it is read again from
// the file whenever the file (or the KORVALEN_REGISTRY name) changed since.

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

// what() is a plain English text for logs and the runner; what a person sees is built from the
// kind, the value or key named and the store file in the program's language (lang::errorText).
class RegistryError : public std::runtime_error {
public:
    enum class Kind {
        NotText,        // `name` in `key` holds an integer
        NotInteger,     // `name` in `key` holds a text
        Absent,         // `name` in `key` is not there
        StoreUnreadable, // the store file cannot be read: nothing is written to it
        NotSaved,       // `name` could not be saved to the store file
        KeyNotOpened,   // `key` could not be opened or created
    };
    RegistryError(Kind kind, const QString &key, const QString &name, const QString &store);

    Kind kind() const { return kind_; }
    const QString &key() const { return key_; }
    const QString &name() const { return name_; }
    const QString &store() const { return store_; }

private:
    Kind kind_;
    QString key_;
    QString name_;
    QString store_;
};

// A store file that holds nothing the store can read, and the name it was kept under.
struct SetAsideStore {
    QString path;
    QString keptAs;
};

enum class RegRoot { CurrentUser, ClassesRoot };

class Registry {
public:
    explicit Registry(RegRoot root = RegRoot::CurrentUser);

    // Key paths are "\"-separated and relative to the root ("SOFTWARE\Brask Software\...");
    // empty parts are ignored, so "\A\\B\" is "A\B". Returns false, leaving the open key as it
    // was, when the key is absent and may not be created or its creation cannot be saved.
    bool openKey(const QString &key, bool canCreate);
    // openKey(key, true) for a key the caller cannot do without: a failure throws RegistryError
    // with a message for the user.
    void openOrCreate(const QString &key);
    // With no key open, values are those of the root itself.
    void closeKey();

    // The empty name is the key's default (unnamed) value.
    bool valueExists(const QString &name) const;
    // Absent value: empty text. A value stored as an integer reads as a RegistryError.
    QString readString(const QString &name) const;
    // Absent value or a value stored as text: RegistryError.
    int32_t readInteger(const QString &name) const;
    bool readBool(const QString &name) const;
    // The settings' reads: a value put there by hand or by another program, of another type or
    // outside low..high, reads as `fallback`, as an absent one does, instead of stopping the
    // program at start.
    bool holdsInteger(const QString &name) const;
    int32_t readInteger(const QString &name, int32_t fallback, int32_t low = INT32_MIN,
                        int32_t high = INT32_MAX) const;
    bool readBool(const QString &name, bool fallback) const;
    // A write that cannot be saved throws RegistryError and leaves the store as it was; so
    // does any write while the store file exists but cannot be read (it is never overwritten).
    void writeString(const QString &name, const QString &value);
    void writeInteger(const QString &name, int32_t value);
    void writeBool(const QString &name, bool value);

    // The store file in use.
    static QString storePath();

    // A store file of which not one line can be read (another program's file, a damaged disk)
    // is renamed beside itself, once, and the store starts empty with the defaults. The first
    // call after that, which reads the store when it has not been read yet, tells of it; later
    // calls give nothing. A file that cannot be renamed stays as it is and is never written.
    static std::optional<SetAsideStore> takeSetAside();

    // The store file is there but cannot be read (a folder, no permission): nothing is read from
    // it or written to it, and every write and every key's creation fail as StoreUnreadable.
    static bool storeUnreadable();
    // Such a store is one fault however many windows meet it: the first StoreUnreadable error of
    // a store file is worth telling, the later ones are not. Every other error is.
    static bool worthTelling(const RegistryError &error);

private:
    RegRoot root_;
    QString key_;
    bool open_ = false;
};
