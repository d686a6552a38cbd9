/*
 * Stops one Windows message by returning true, which tells Qt that it is handled.
 */
#include "device_tools/myfilter.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

bool MyFilter::nativeEventFilter(const QByteArray &, void *message, long *)
{
#ifdef Q_OS_WIN
    return message && static_cast<const MSG *>(message)->message == kGetObjectMessage;
#else
    Q_UNUSED(message);
    return false;
#endif
}
