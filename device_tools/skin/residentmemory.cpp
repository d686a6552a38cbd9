#include "device_tools/skin/residentmemory.h"

#ifdef Q_OS_WIN

#include <windows.h>

// After windows.h; the kernel32 names (Windows 7 on), so no psapi library is needed.
#define PSAPI_VERSION 2
#include <psapi.h>

qint64 ResidentMemory::bytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return qint64(counters.WorkingSetSize);
}

#else

#include <cstdio>
#include <unistd.h>

qint64 ResidentMemory::bytes()
{
    // The second field of statm is the resident set in pages.
    std::FILE *file = std::fopen("/proc/self/statm", "re");
    if (!file)
        return 0;
    long long size = 0;
    long long resident = 0;
    const bool read = std::fscanf(file, "%lld %lld", &size, &resident) == 2;
    std::fclose(file);
    const long page = sysconf(_SC_PAGESIZE);
    return read && page > 0 ? qint64(resident) * page : 0;
}

#endif
