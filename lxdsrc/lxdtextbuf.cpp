/*
 * Provides the storage for the one shared text buffer.
 */
#include "lxdsrc/lxdtextbuf.h"

char gLargeTextBuffer[kLargeTextBufferSize];
