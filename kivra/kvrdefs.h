// Spellings the engine's checks are written in, so that a failed check prints
// the expression as the engine's messages name it. Included by engine sources
// only, never by a public header.
#pragma once

#define EQ ==
#define NE !=
#define AND &&
#define OR ||
#define NOT !
#define LENGTH(a) (static_cast<int>(sizeof(a) / sizeof((a)[0])))
