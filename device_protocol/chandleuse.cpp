/*
 * Keeps a reference count beside the SDK context's handle table, so that an object removed from
 * the table lives on until the last call using it ends. One mutex covers the count map and the
 * table changes made here. The constructor adds a reference and the destructor gives it back
 * through Release, while Unregister leaves the count alone.
 */
#include "device_protocol/chandleuse.h"

#include "device_protocol/netbase.h"
#include "device_protocol/sdkcontext.h"

#include <map>
#include <mutex>

namespace NETSDK {

namespace {

std::mutex g_refLock;
std::map<NSD_HANDLE, int> g_refs;

} // namespace

CHandleUse::CHandleUse(NSD_HANDLE handle, std::initializer_list<int> kinds)
{
    if (!handle)
        return;
    std::lock_guard<std::mutex> lock(g_refLock);
    // Unregister leaves the count entry in place, so the table check is what turns new calls away
    // while older ones finish.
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

CHandleUse::~CHandleUse()
{
    if (m_handle)
        Release(m_handle);
}

NSD_HANDLE CHandleUse::Register(CNetBase *object)
{
    NSD_HANDLE handle = object;
    std::lock_guard<std::mutex> lock(g_refLock);
    g_refs[handle] = 1;
    CSdkContext::Instance().AddHandle(handle);
    return handle;
}

bool CHandleUse::Unregister(NSD_HANDLE handle)
{
    if (!handle)
        return false;
    std::lock_guard<std::mutex> lock(g_refLock);
    return CSdkContext::Instance().RemoveHandle(handle);
}

void CHandleUse::Release(NSD_HANDLE handle)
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
    // The delete runs after the lock is released, so the object's destructor does not hold up
    // other handles.
    if (last)
        delete static_cast<CNetBase *>(handle);
}

} // namespace NETSDK
