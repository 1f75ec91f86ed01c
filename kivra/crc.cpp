// The endgame search's transposition hash.
#include "kivra/dawg.h"
#include "kivra/kvrassert.h"
#include "kivra/lexidome.h"

#define KIVRA_MODULE "CRC"

uint32_t crc_constants[16];

// The constants come from the engine generator at the first call, so they
// depend on how many values were drawn before; they stay fixed afterwards.
uint32_t crc(const void* bytes, uint32_t length) {
    if (crc_constants[0] == 0)
        for (uint32_t& c : crc_constants)
            c = LongRandom();
    KIVRA_ASSERT(crc_constants[0]);
    const int8_t* p = static_cast<const int8_t*>(bytes);
    uint32_t h = 0;
    for (uint32_t k = 0; k < length; ++k)
        h = crc_constants[h & 15] + (h >> 4) + static_cast<uint32_t>(int32_t{p[k]});
    return h;
}
