#include "Platform/FramePacer.h"

void FramePacer::setRefreshRate(double hz)
{
    period = 1.0 / (hz > 0.0 ? hz : defaultRefreshRate);
}

// A frame that ends before its earliest time waits for it; the next one is
// then due one period after that. A frame that ends late starts the count
// afresh from its own end, so that the loop never hurries to catch up.
double FramePacer::frameEnded(double now)
{
    const double start = earliest > now ? earliest : now;
    earliest = start + period;
    return start;
}
