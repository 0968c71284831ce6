#pragma once
// Stand-in for the per-user and classes-root registry: keys and typed values under their own
// names, kept in one INI file ($XDG_CONFIG_HOME/korvalen/registry.ini, or the file named by
// KORVALEN_REGISTRY). Every write is saved at once. Safe to use from any thread.
// "Control Panel\International" values "sDecimal" and "sCountry" come from the system locale
// unless the store holds them.

#include <QString>
#include <cstdint>
#include <stdexcept>

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RegRoot { CurrentUser, ClassesRoot };

class Registry {
public:
    explicit Registry(RegRoot root = RegRoot::CurrentUser);

    // Key paths are "\"-separated and relative to the root ("SOFTWARE\Brask Software\...").
    // Returns false when the key is absent and may not be created.
    bool openKey(const QString &key, bool canCreate);
    void closeKey();
    bool keyExists(const QString &key) const;

    // The empty name is the key's default (unnamed) value.
    bool valueExists(const QString &name) const;
    // Absent value: empty text. A value stored as an integer reads as a RegistryError.
    QString readString(const QString &name) const;
    // Absent value or a value stored as text: RegistryError.
    int32_t readInteger(const QString &name) const;
    bool readBool(const QString &name) const;
    void writeString(const QString &name, const QString &value);
    void writeInteger(const QString &name, int32_t value);
    void writeBool(const QString &name, bool value);

    // The store file in use.
    static QString storePath();

private:
    RegRoot root_;
    QString key_;
    bool open_ = false;
};
