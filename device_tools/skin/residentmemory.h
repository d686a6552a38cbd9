#pragma once

#include <QtGlobal>

// The memory of this process held in physical memory (Linux: the resident set from /proc; Windows:
// the working set).
class ResidentMemory
{
public:
    // Bytes; 0 where the system does not say.
    static qint64 bytes();
};
