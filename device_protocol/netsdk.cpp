#include "device_protocol/netsdk.h"

#include "device_protocol/cdevicemanageobj.h"
#include "device_protocol/ctalkobj.h"
#include "device_protocol/cuploadobj.h"
#include "device_protocol/paramobj.h"
#include "device_protocol/sdkcontext.h"

#if __has_include("device_protocol/cbroadcastobj.h")
#include "device_protocol/cbroadcastobj.h"
#define NETSDK_HAS_BROADCAST_OBJECT 1
#endif

#include <initializer_list>
#include <map>
#include <mutex>
#include <new>

using NETSDK::CNetBase;
using NETSDK::CSdkContext;

namespace {

// Counted references to the live objects: the handle table holds one, every call
// in progress holds one, and the last one to go deletes the object. A destroyed
// handle is out of the table at once, so no new call can reach it.
std::mutex g_refLock;
std::map<NSD_HANDLE, int> g_refs;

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
#ifdef NETSDK_HAS_BROADCAST_OBJECT
    case NSD_OBJ_BROADCAST:
        return new (std::nothrow) NETSDK::CBroadCastObj();
#endif
    default:
        return nullptr;
    }
}

void Release(NSD_HANDLE handle)
{
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(g_refLock);
        auto it = g_refs.find(handle);
        if (it == g_refs.end())
            return;
        last = --it->second == 0;
        if (last)
            g_refs.erase(it);
    }
    if (last)
        delete static_cast<CNetBase *>(handle);
}

// One call's reference to a live object of an accepted kind; empty for a null,
// unknown or destroyed handle and for a handle of another kind.
class ObjectUse
{
public:
    ObjectUse(NSD_HANDLE handle, std::initializer_list<int> kinds)
    {
        if (!handle)
            return;
        std::lock_guard<std::mutex> lock(g_refLock);
        if (!CSdkContext::Instance().HasHandle(handle))
            return;
        auto it = g_refs.find(handle);
        if (it == g_refs.end())
            return;
        CNetBase *object = static_cast<CNetBase *>(handle);
        bool accepted = kinds.size() == 0;
        for (int kind : kinds)
            accepted = accepted || object->ProtocolKind() == kind;
        if (!accepted)
            return;
        ++it->second;
        m_handle = handle;
        m_object = object;
    }
    ~ObjectUse()
    {
        if (m_handle)
            Release(m_handle);
    }
    ObjectUse(const ObjectUse &) = delete;
    ObjectUse &operator=(const ObjectUse &) = delete;

    explicit operator bool() const { return m_object != nullptr; }
    CNetBase *operator->() const { return m_object; }
    template<class T> T *As() const { return static_cast<T *>(m_object); }

private:
    NSD_HANDLE m_handle = nullptr;
    CNetBase *m_object = nullptr;
};

} // namespace

int NETSDK_CreateObject(int kind, const char *host, uint16_t port, const char *user, const char *password,
                        void *userValue, NSD_HANDLE *handleOut)
{
    CNetBase *object = MakeObject(kind);
    if (!object)
        return NETSDK_ERR_FAILED;
    const int r = object->Login(host, port, user, password, userValue);
    if (r != 0 && r != NSD_CODE_WEAK_PASSWORD) {
        delete object;
        return r;
    }
    NSD_HANDLE handle = object;
    {
        std::lock_guard<std::mutex> lock(g_refLock);
        g_refs[handle] = 1;
        CSdkContext::Instance().AddHandle(handle);
    }
    if (handleOut)
        *handleOut = handle;
    return r;
}

int NETSDK_DestroyObject(NSD_HANDLE handle)
{
    if (!handle)
        return NETSDK_ERR_FAILED;
    {
        std::lock_guard<std::mutex> lock(g_refLock);
        if (!CSdkContext::Instance().RemoveHandle(handle))
            return NETSDK_ERR_FAILED;
    }
    static_cast<CNetBase *>(handle)->Logout();
    Release(handle);
    return 0;
}

int NETSDK_SetPort(NSD_HANDLE handle, uint16_t port)
{
    ObjectUse object(handle, {});
    if (!object)
        return NETSDK_ERR_FAILED;
    object->SetPort(port);
    return 0;
}

int NETSDK_GetAbility(NSD_HANDLE handle, const NSD_ABILITY_REQUEST *request, void *out, int outSize,
                      const char *data)
{
    ObjectUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->GetAbility(request, out, outSize, data)
                  : NETSDK_ERR_FAILED;
}

int NETSDK_GetParam(NSD_HANDLE handle, int kind, void *record, int channel, int sub)
{
    ObjectUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->GetParam(kind, record, channel, sub) : NETSDK_ERR_FAILED;
}

int NETSDK_SetParam(NSD_HANDLE handle, int kind, const void *record, int channel, int sub)
{
    ObjectUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->SetParam(kind, record, channel, sub) : NETSDK_ERR_FAILED;
}

int NETSDK_CheckParam(NSD_HANDLE handle, int kind, const void *record, int channel, int sub, int *describe)
{
    ObjectUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->CheckParam(kind, record, channel, sub, describe)
                  : NETSDK_ERR_FAILED;
}

int NETSDK_DeviceCommand(NSD_HANDLE handle, int command, const void *data, const char *name, int id,
                         int length, uint16_t port)
{
    ObjectUse object(handle, { NSD_OBJ_PARAM, NSD_OBJ_DEVICE_MANAGE });
    if (!object)
        return NETSDK_ERR_FAILED;
    return NETSDK::CDeviceManageObj::RunCommand(*object.As<CNetBase>(), command, data, name, id, length,
                                                port);
}

int NETSDK_GetFile(NSD_HANDLE handle, const char *request, char *buffer, int size, unsigned *length, int arg)
{
    ObjectUse object(handle, { NSD_OBJ_PARAM, NSD_OBJ_DEVICE_MANAGE });
    if (!object || size < 0)
        return NETSDK_ERR_FAILED;
    return NETSDK::CDeviceManageObj::Download(*object.As<CNetBase>(), request, buffer,
                                              static_cast<unsigned>(size), length, arg);
}

int NETSDK_ExportConfig(NSD_HANDLE handle, const int *kinds, int count, int reserved1, int reserved2)
{
    ObjectUse object(handle, { NSD_OBJ_PARAM });
    return object ? object.As<NETSDK::CParamObj>()->ExportParam(kinds, count, reserved1, reserved2)
                  : NETSDK_ERR_FAILED;
}

int NETSDK_SendTalkData(NSD_HANDLE handle, const void *data, int length)
{
    ObjectUse object(handle, { NSD_OBJ_TALK });
    return object ? object.As<NETSDK::CTalkObj>()->SendTalkData(data, length) : NETSDK_ERR_FAILED;
}

int NETSDK_Upload(NSD_HANDLE handle, const char *firmwarePath, void *userValue)
{
    ObjectUse object(handle, { NSD_OBJ_UPLOAD });
    return object ? object.As<NETSDK::CUploadObj>()->Upload(firmwarePath, userValue) : NETSDK_ERR_FAILED;
}

int NETSDK_StartObject(NSD_HANDLE handle)
{
    ObjectUse object(handle, {});
    if (!object)
        return NETSDK_ERR_FAILED;
    return object->StartKeepAlive() == 0 ? 0 : NETSDK_ERR_FAILED;
}

int NETSDK_StopObject(NSD_HANDLE handle)
{
    ObjectUse object(handle, {});
    if (!object)
        return NETSDK_ERR_FAILED;
    return object->StopKeepAlive() == 0 ? 0 : NETSDK_ERR_FAILED;
}
