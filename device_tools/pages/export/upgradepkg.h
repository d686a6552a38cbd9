#pragma once

// The package builder's three calls. Handles are opaque numbers; one that is unknown or already
// closed is refused. All calls may come from any thread; they are serialised.

#include "device_tools/pages/export/pkgrecords.h"

#include <QString>

using PkgHandle = quint64;

enum PkgResult {
    PKG_OK = 0,
    PKG_ERR_ARGUMENT = -1, // a null record or handle pointer, or a bad count
    PKG_ERR_HANDLE = -2, // unknown or closed handle
    PKG_ERR_FILE = -3, // the package file cannot be created, written or put in place
    PKG_ERR_ENTRY = -4, // an entry fails its checks, or its file cannot be read
};

// Starts the package at path (written to "<path>.part" meanwhile); 0 and a valid handle, or an error.
int PKG_CreateEx(const QString &path, const PkgCreateInfo *info, PkgHandle *handle);
// Checks every entry, then packs their files and folders; 0 when every entry was added.
int PKG_AddFileList(PkgHandle handle, const PkgFileEntry *entries, int count);
// Ends the handle. After a successful add the package is put at its path (0); otherwise the part
// file is removed, the path left as it was, and the result is non-zero.
int PKG_Close(PkgHandle handle);
