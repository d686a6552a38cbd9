#pragma once

// The two records the Export tab hands to the package builder, byte for byte.

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "package records are little-endian");

#pragma pack(push, 1)

// Handed to PKG_CreateEx; the defaults are the values the tab always passes.
struct PkgCreateInfo
{
    int32_t word0 = -1;
    int32_t word4 = 0;
    int32_t word8 = 1;
    uint8_t reserved12[12] = {};
    uint16_t half24 = 2;
    uint8_t reserved26[26] = {};
};

// One entry of the list handed to PKG_AddFileList: a local file or folder and where it goes on
// the camera. Both paths are zero-terminated within their fields.
struct PkgFileEntry
{
    char localPath[128] = {}; // QFile::encodeName bytes
    char devicePath[128] = {}; // absolute, ASCII
    uint16_t entryKind = 0; // 3: the pre-process script
    uint16_t reserved258 = 0;
    uint16_t reserved260 = 0;
    uint16_t isFolder = 0; // 1: localPath is a folder
    uint16_t reserved264 = 0;
    uint16_t reserved266 = 0;
    uint8_t reserved268[28] = {};
};

#pragma pack(pop)

static_assert(sizeof(PkgCreateInfo) == 52, "create record size");
static_assert(offsetof(PkgCreateInfo, word4) == 4, "create record layout");
static_assert(offsetof(PkgCreateInfo, word8) == 8, "create record layout");
static_assert(offsetof(PkgCreateInfo, half24) == 24, "create record layout");
static_assert(sizeof(PkgFileEntry) == 296, "file entry size");
static_assert(offsetof(PkgFileEntry, devicePath) == 128, "file entry layout");
static_assert(offsetof(PkgFileEntry, entryKind) == 256, "file entry layout");
static_assert(offsetof(PkgFileEntry, isFolder) == 262, "file entry layout");
static_assert(offsetof(PkgFileEntry, reserved268) == 268, "file entry layout");

constexpr uint16_t kPkgEntryScript = 3;
