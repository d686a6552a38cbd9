/*
 * Turns the flat handle functions into calls on C++ session objects. Creation builds an object by
 * kind, logs it in and only then puts it in the handle table, so a caller never receives a handle
 * whose login failed. The other functions that take a handle, apart from destruction, look it up
 * through a CHandleUse, which names the object kinds they accept, then forward to the session
 * class or to CNetBase. The reason for an unsent parameter write is kept per thread beside the
 * result.
 */
#include "device_protocol/netsdk.h"

#include "device_protocol/cbroadcastobj.h"
#include "device_protocol/cdevicemanageobj.h"
#include "device_protocol/chandleuse.h"
#include "device_protocol/ctalkobj.h"
#include "device_protocol/cuploadobj.h"
#include "device_protocol/paramobj.h"
#include "device_protocol/sdkcontext.h"

#include <new>

using NETSDK::CHandleUse;
using NETSDK::CNetBase;

namespace {

// Gives null both for an unknown kind and for a failed allocation, so the caller needs one check.
// The caller owns the object until it is registered.
CNetBase *MakeObject(int kind)
{
    switch (kind) {
    case NSD_OBJ_PARAM:
        return new (std::nothrow) NETSDK::CParamObj();
    case NSD_OBJ_DEVICE_MANAGE:
        return new (std::nothrow) NETSDK::CDeviceManageObj();
    case NSD_OBJ_TALK:
        return new (std::nothrow) NETSDK::CTalkObj();
    case NSD_OBJ_UPLOAD:
        return new (std::nothrow) NETSDK::CUploadObj();
    case NSD_OBJ_BROADCAST:
        return new (std::nothrow) NETSDK::CBroadCastObj();
    default:
        return nullptr;
    }
}

} // namespace

int NETSDK_CreateObject(int kind, const char *host, uint16_t port, const char *user, const char *password,
                        void *userValue, NSD_HANDLE *handleOut)
{
    CNetBase *object = MakeObject(kind);
    if (!object)
        return NETSDK_ERR_FAILED;
    const int r = object->Login(host, port, user, password, userValue);
    // A weak password still counts as a login: the object is kept and the code goes back to the
    // caller, which must not treat every non-zero result as a failure.
    if (r != 0 && r != NSD_CODE_WEAK_PASSWORD) {
        // The object is not in the table yet, so a plain delete is enough here; a registered one
        // goes through CHandleUse::Release.
        delete object;
        return r;
    }
    NSD_HANDLE handle = CHandleUse::Register(object);
    if (handleOut)
        *handleOut = handle;
    return r;
}

int NETSDK_DestroyObject(NSD_HANDLE handle)
{
    // Unregistering comes first, so later lookups of this handle fail while the logout is still
    // running, and a repeated destroy ends here.
    if (!CHandleUse::Unregister(handle))
        return NETSDK_ERR_FAILED;
    // The cast is valid because Register was given a CNetBase pointer; the logout needs the object
    // alive, hence before Release.
    static_cast<CNetBase *>(handle)->Logout();
    CHandleUse::Release(handle);
    return 0;
}

int NETSDK_SetPort(NSD_HANDLE handle, uint16_t port)
{
    // The empty list names no kind, because SetPort belongs to the common base class.
    CHandleUse object(handle, {});
    if (!object)
        return NETSDK_ERR_FAILED;
    object->SetPort(port);
    return 0;
}

int NETSDK_GetAbility(NSD_HANDLE handle, const NSD_ABILITY_REQUEST *request, void *out, int outSize,
                      const char *data)
{
    CHandleUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->GetAbility(request, out, outSize, data)
                  : NETSDK_ERR_FAILED;
}

int NETSDK_GetParam(NSD_HANDLE handle, int kind, void *record, int channel, int sub)
{
    CHandleUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->GetParam(kind, record, channel, sub) : NETSDK_ERR_FAILED;
}

namespace {

// Per thread, as the result it explains.
thread_local int t_setParamNotSent = NSD_SENT;

} // namespace

int NETSDK_SetParam(NSD_HANDLE handle, int kind, const void *record, int channel, int sub)
{
    // Set before the lookup, because a refused handle returns without reaching
    // CParamObj::SetParam. Otherwise a NSD_SENT (0) left by an earlier call on this thread would
    // remain instead of NSD_NOT_SENT_NO_SESSION (1).
    t_setParamNotSent = NSD_NOT_SENT_NO_SESSION;
    CHandleUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->SetParam(kind, record, channel, sub, &t_setParamNotSent)
                  : NETSDK_ERR_FAILED;
}

// Must be called on the thread that made the NETSDK_SetParam call; a thread that has made none
// reads NSD_SENT.
int NETSDK_SetParamNotSent()
{
    return t_setParamNotSent;
}

int NETSDK_CheckParam(NSD_HANDLE handle, int kind, const void *record, int channel, int sub, int *describe)
{
    CHandleUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->CheckParam(kind, record, channel, sub, describe)
                  : NETSDK_ERR_FAILED;
}

int NETSDK_DeviceCommand(NSD_HANDLE handle, int command, const void *data, const char *name, int id,
                         int length, uint16_t port)
{
    // Both kinds work because RunCommand takes the session as a plain CNetBase.
    CHandleUse object(handle, { NSD_OBJ_PARAM, NSD_OBJ_DEVICE_MANAGE });
    if (!object)
        return NETSDK_ERR_FAILED;
    return NETSDK::CDeviceManageObj::RunCommand(*object.As<CNetBase>(), command, data, name, id, length,
                                                port);
}

int NETSDK_GetFile(NSD_HANDLE handle, const char *request, char *buffer, int size, unsigned *length, int arg)
{
    CHandleUse object(handle, { NSD_OBJ_PARAM, NSD_OBJ_DEVICE_MANAGE });
    // A negative size has to stop here: cast to unsigned below, -1 would become 4294967295.
    if (!object || size < 0)
        return NETSDK_ERR_FAILED;
    return NETSDK::CDeviceManageObj::Download(*object.As<CNetBase>(), request, buffer,
                                              static_cast<unsigned>(size), length, arg);
}

int NETSDK_ExportConfig(NSD_HANDLE handle, const int *kinds, int count, int reserved1, int reserved2)
{
    CHandleUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->ExportParam(kinds, count, reserved1, reserved2)
                  : NETSDK_ERR_FAILED;
}

int NETSDK_SendTalkData(NSD_HANDLE handle, const void *data, int length)
{
    CHandleUse object(handle, { NSD_OBJ_TALK });
    return object ? object.As<NETSDK::CTalkObj>()->SendTalkData(data, length) : NETSDK_ERR_FAILED;
}

int NETSDK_Upload(NSD_HANDLE handle, const char *firmwarePath, void *userValue)
{
    CHandleUse object(handle, { NSD_OBJ_UPLOAD });
    return object ? object.As<NETSDK::CUploadObj>()->Upload(firmwarePath, userValue) : NETSDK_ERR_FAILED;
}

int NETSDK_AbortUpload(NSD_HANDLE handle)
{
    CHandleUse object(handle, { NSD_OBJ_UPLOAD });
    if (!object)
        return NETSDK_ERR_FAILED;
    object.As<NETSDK::CUploadObj>()->Abort();
    return 0;
}

int NETSDK_StartObject(NSD_HANDLE handle)
{
    CHandleUse object(handle, {});
    if (!object)
        return NETSDK_ERR_FAILED;
    return object->StartKeepAlive() == 0 ? 0 : NETSDK_ERR_FAILED;
}

int NETSDK_StopObject(NSD_HANDLE handle)
{
    CHandleUse object(handle, {});
    if (!object)
        return NETSDK_ERR_FAILED;
    // Only the keep-alive ends; the object stays in the table and still has to be destroyed.
    return object->StopKeepAlive() == 0 ? 0 : NETSDK_ERR_FAILED;
}
