// Replacing and deleting files, for writers that must never leave a file
// half written: they write a temporary file beside it and rename it over the
// old one. Results: 1 success, 0 failure.
#pragma once

#include <cstdint>

int16_t RenameCoreFile(const char* fromName, const char* toName);
int16_t DeleteCoreFile(const char* filename);
