/*
 * Renames and deletes files through the platform's file service; a missing service, a null name or
 * a failure gives 0.
 */
#include "corerename.h"

#include "platform.h"

int16_t RenameCoreFile(const char* fromName, const char* toName) {
    if (!gPlatform.files || !fromName || !toName) return 0;
    return gPlatform.files->Rename(fromName, toName) ? 1 : 0;
}

int16_t DeleteCoreFile(const char* filename) {
    if (!gPlatform.files || !filename) return 0;
    return gPlatform.files->Remove(filename) ? 1 : 0;
}
