#pragma once

#include "device_protocol/netsdk_def.h"

#include <initializer_list>

namespace NETSDK {

class CNetBase;

// One call's counted reference to a live session object of the handle table.
// The table holds one reference, every call in progress holds one, and the last
// one to go deletes the object; a destroyed handle leaves the table at once, so
// no new call reaches it. Empty for a null, unknown or destroyed handle and for
// an object whose kind is not among kinds (an empty list accepts any kind).
class CHandleUse
{
public:
    CHandleUse(NSD_HANDLE handle, std::initializer_list<int> kinds);
    ~CHandleUse();
    CHandleUse(const CHandleUse &) = delete;
    CHandleUse &operator=(const CHandleUse &) = delete;

    explicit operator bool() const { return m_object != nullptr; }
    CNetBase *operator->() const { return m_object; }
    CNetBase &operator*() const { return *m_object; }
    template<class T> T *As() const { return static_cast<T *>(m_object); }

    // Enters a logged-in object in the handle table with the table's reference.
    static NSD_HANDLE Register(CNetBase *object);
    // Takes the handle out of the table; false when it was not there. The caller
    // then logs the object out and calls Release for the table's reference.
    static bool Unregister(NSD_HANDLE handle);
    static void Release(NSD_HANDLE handle);

private:
    NSD_HANDLE m_handle = nullptr;
    CNetBase *m_object = nullptr;
};

} // namespace NETSDK
