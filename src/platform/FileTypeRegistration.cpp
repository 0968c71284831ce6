// Placeholder body.
#include "platform/FileTypeRegistration.h"
void registerProgramFileType(const QString &) {}
