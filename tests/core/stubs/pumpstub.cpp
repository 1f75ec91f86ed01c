// Stands in for the core's event pump in these tests: takes one event and
// steps the core's clocks once, as one timer message would.
#include "core.h"
#include "platform.h"

void DoEventLoop() {
    PlEvent ev;
    if (gPlatform.events) gPlatform.events->Poll(&ev);
    for (int32_t* clock : {&aclok, &bclok, &cclok, &dclok, &eclok, &gmclok, &delayclok})
        if (*clock) --*clock;
}
