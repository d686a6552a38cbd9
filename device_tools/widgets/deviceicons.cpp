/*
 * Builds device icons from embedded files, registering their resource before the first icon is
 * loaded.
 */
#include "device_tools/widgets/deviceicons.h"

#include <QtGlobal>

const QString DeviceIcons::kOnline = QStringLiteral(":/ico/cam1.ico");
const QString DeviceIcons::kOffline = QStringLiteral(":/ico/cam2.ico");
const QString DeviceIcons::kGroup = QStringLiteral(":/ico/group.ico");

void DeviceIcons::init()
{
    // A resource in a static library needs explicit registration; the static makes it happen once.
    static const bool done = []() {
        Q_INIT_RESOURCE(ico);
        return true;
    }();
    Q_UNUSED(done);
}

QIcon DeviceIcons::netState(int state)
{
    init();
    return QIcon(state != 0 ? kOnline : kOffline);
}

QIcon DeviceIcons::group()
{
    init();
    return QIcon(kGroup);
}
