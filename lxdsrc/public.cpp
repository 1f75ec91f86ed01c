// The game record, one for the whole run.
#include "lxdsrc/public.h"

LexidomeGlobals gLexidome;
