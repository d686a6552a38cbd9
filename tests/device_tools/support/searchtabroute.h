#pragma once

// Delivers the window probe's reports to the Search tab as the main window does, each queued to
// the GUI thread. Needs the device_tools_probe library.
//
//     RouteToSearchTab(&probe, &tab);

#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/windowprobe.h"

inline void RouteToSearchTab(WindowProbe *probe, FormTabSearch *tab)
{
    QObject::connect(probe, &WindowProbe::SearchResult, tab,
                     [tab](QString mac) { tab->AddOrUpdateDevice(mac); });
    QObject::connect(probe, &WindowProbe::NetResult, tab, [tab](QString mac, int kind, int state) {
        if (kind == 1)
            tab->UpdateNetState(mac, state);
    });
    QObject::connect(probe, &WindowProbe::FactoryResult, tab,
                     [tab](QString mac, int type, int result, QString data) {
                         tab->ShowFactoryResult(mac, type, result, data);
                     });
    QObject::connect(probe, &WindowProbe::RemoveAllDevice, tab, [tab] { tab->RemoveAllRows(); });
}
