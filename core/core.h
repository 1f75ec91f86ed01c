// The multimedia core: everything the game application includes.
#pragma once

#include "coredefs.h"
#include "corelink.h"
#include "coreprot.h"
#include "coresound.h"
#include "coreswap.h"
#include "corevars.h"
