#pragma once
// Whether the store holds a key, asked as the program asks it: by opening the key without
// creating it, with a registry of its own, so that the caller's open key stays as it was.

#include "platform/Registry.h"

#include <QString>

inline bool keyExists(const QString &key, RegRoot root = RegRoot::CurrentUser)
{
    Registry registry(root);
    return registry.openKey(key, false);
}
