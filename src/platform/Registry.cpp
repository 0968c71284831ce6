// Placeholder bodies; the INI-backed store replaces these.
#include "platform/Registry.h"
Registry::Registry(RegRoot root) : root_(root) {}
bool Registry::openKey(const QString &key, bool) { key_ = key; open_ = true; return true; }
void Registry::closeKey() { open_ = false; }
bool Registry::keyExists(const QString &) const { return false; }
bool Registry::valueExists(const QString &) const { return false; }
QString Registry::readString(const QString &) const { return QString(); }
int32_t Registry::readInteger(const QString &) const { throw RegistryError("absent"); }
bool Registry::readBool(const QString &) const { throw RegistryError("absent"); }
void Registry::writeString(const QString &, const QString &) {}
void Registry::writeInteger(const QString &, int32_t) {}
void Registry::writeBool(const QString &, bool) {}
QString Registry::storePath() { return QString(); }
