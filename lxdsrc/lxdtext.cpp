// The large text shared by the word lister, the definitions dialog and the
// game recap (never open at the same time).
#include "lxdsrc/lxdwld.h"

char gLargeTextBuffer[kWLDTextSize];
