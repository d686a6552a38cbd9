/*
 * Parses one built-in sheet kParses times between two readings of the thread's clock and divides
 * the time by kIdleMs.
 */
#include "device_tools/skin/loadscale.h"

#include "device_tools/skin/sheetcost.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/skin/threadcpuclock.h"

#include <QtGlobal>

namespace {

const int kParses = 40;

} // namespace

double LoadScale::now()
{
    // Read before the clock starts, and once, so no file access is timed.
    static const QString sheet = SkinLoader::readText(SkinLoader::sheetPath(SkinLoader::Black));
    const ThreadCpuClock clock;
    const qint64 start = clock.ms();
    int selectors = 0;
    for (int i = 0; i < kParses; ++i)
        selectors += SheetCost::of(sheet).selectors;
    const qint64 spent = clock.ms() - start;
    // The work is used, so that it is done.
    if (selectors < 0)
        return kMaxScale;
    // 40 ms gives 40 / 16 = 2.5; 10 ms gives 1.
    return qBound(1.0, double(spent) / double(kIdleMs), kMaxScale);
}
