#pragma once

#include <QIcon>
#include <QString>

// The device icons of the lists and trees (":/ico/..."), a resource of the static application library.
class DeviceIcons
{
public:
    static const QString kOnline; // ":/ico/cam1.ico"
    static const QString kOffline; // ":/ico/cam2.ico"
    static const QString kGroup; // ":/ico/group.ico"

    // Registers the resource; every accessor calls it, so callers never need to.
    static void init();
    // Online icon for a non-zero state, offline icon for 0.
    static QIcon netState(int state);
    static QIcon group();
};
