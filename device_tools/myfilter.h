#pragma once

#include <QAbstractNativeEventFilter>

// Swallows the window message WM_GETOBJECT (0x3D) before any widget sees it; every other message
// passes. Windows only: elsewhere native events are no window messages and all pass.
class MyFilter : public QAbstractNativeEventFilter
{
public:
    static constexpr unsigned kGetObjectMessage = 0x3D;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
};
