#pragma once

// The page-settings file (".qvx"): one raw record, little-endian, laid out at the offsets of the
// camera's system-information record for the fields they share. A field not written is zero.

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the page-settings record is little-endian");

#pragma pack(push, 1)

struct PageSettingsRecord
{
    uint8_t reserved0[64] = {};
    char model[49] = {}; // UTF-8, zero-terminated: at most 48 bytes of text
    uint8_t streamCount = 0;
    uint8_t reserved114[4] = {};
    uint8_t audioIn = 0;
    uint8_t audioOut = 0;
    uint8_t sdCard = 0;
    uint8_t language = 0; // default language code
    uint8_t reserved122[4] = {};
    uint16_t faceType = 0; // bit 0: dome fitted; bits 1-2: light mode
    uint32_t domeType = 0;
    uint8_t reserved132[8] = {};
    uint32_t languageMask = 0;
    uint8_t reserved144[3] = {};
    uint8_t customParam = 0;
    uint8_t allExport = 0;
    uint8_t customLogo = 0;
    uint8_t reserved150[18] = {};
};

#pragma pack(pop)

static_assert(sizeof(PageSettingsRecord) == 168, "page-settings record size");
static_assert(offsetof(PageSettingsRecord, model) == 64, "page-settings layout");
static_assert(offsetof(PageSettingsRecord, streamCount) == 113, "page-settings layout");
static_assert(offsetof(PageSettingsRecord, audioIn) == 118, "page-settings layout");
static_assert(offsetof(PageSettingsRecord, language) == 121, "page-settings layout");
static_assert(offsetof(PageSettingsRecord, faceType) == 126, "page-settings layout");
static_assert(offsetof(PageSettingsRecord, domeType) == 128, "page-settings layout");
static_assert(offsetof(PageSettingsRecord, languageMask) == 140, "page-settings layout");
static_assert(offsetof(PageSettingsRecord, customParam) == 147, "page-settings layout");
