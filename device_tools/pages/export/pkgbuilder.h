#pragma once

#include "device_tools/pages/export/upgradepkg.h"

// How the Export tab reaches the package builder; a test puts a recorder in its place.
class PkgBuilder
{
public:
    virtual ~PkgBuilder() = default;
    virtual int CreateEx(const QString &path, const PkgCreateInfo *info, PkgHandle *handle)
    {
        return PKG_CreateEx(path, info, handle);
    }
    virtual int AddFileList(PkgHandle handle, const PkgFileEntry *entries, int count)
    {
        return PKG_AddFileList(handle, entries, count);
    }
    virtual int Close(PkgHandle handle) { return PKG_Close(handle); }
};
