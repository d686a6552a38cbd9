/*
 * Sends commands addressed by MAC over shared broadcast sockets and reports to the application by
 * event. Login comes first, as it opens the sockets and stores the user value that each event
 * carries. NETSDK_BroadcastCommand leads from a handle to SendCommand, which builds, sends and
 * then reports.
 */
#include "device_protocol/cbroadcastobj.h"

#include "device_protocol/chandleuse.h"
#include "device_protocol/netsdk_discovery.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/searchframe.h"

#include <vector>

namespace NETSDK {

CBroadCastObj::CBroadCastObj()
    : CNetBase(NSD_OBJ_BROADCAST)
{
}

CBroadCastObj::~CBroadCastObj()
{
    // Called here because, once the base destructor runs, virtual calls no longer reach this
    // class.
    EndSession();
}

int CBroadCastObj::Login(const char *, uint16_t, const char *, const char *, void *userValue)
{
    // Stored before the event below is raised, since that event already carries it.
    m_broadcastUser = userValue;
    NETSDK_OpenBroadcast();
    RaiseBroadcastEvent(0);
    return 0;
}

int CBroadCastObj::Logout()
{
    // The shared broadcast sockets are left open.
    return 0;
}

int CBroadCastObj::SendCommand(const char *xml, int bcastCmd, const char *macText, int reserved, int encrypt)
{
    std::vector<uint8_t> datagram;
    const int built = BuildBroadcastDatagram(xml, bcastCmd, macText, encrypt != 0, DrawSearchRandom(),
                                             DrawSearchRandom(), &datagram);
    if (built != 0)
        return built;
    if (NETSDK_BroadcastSend(datagram.data(), int(datagram.size()), reserved) != 0)
        return NETSDK_ERR_FAILED;
    RaiseBroadcastEvent(1);
    return 0;
}

void CBroadCastObj::run() { }

void CBroadCastObj::RaiseBroadcastEvent(int value)
{
    NSD_BCAST_EVENT event {};
    event.handle = static_cast<CNetBase *>(this);
    event.userValue = m_broadcastUser;
    event.value = value;
    NETSDK_DispatchEvent(NSD_EVENT_BROADCAST, &event);
}

} // namespace NETSDK

int NETSDK_BroadcastCommand(NSD_HANDLE handle, const char *xml, int command, const char *macText,
                            int reserved, int encrypt)
{
    NETSDK::CHandleUse object(handle, { NSD_OBJ_BROADCAST });
    // A handle of another kind stops here, so the cast below only meets a CBroadCastObj.
    if (!object)
        return NETSDK_ERR_FAILED;
    return object.As<NETSDK::CBroadCastObj>()->SendCommand(xml, command, macText, reserved, encrypt);
}
