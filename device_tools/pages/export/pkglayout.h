#pragma once

// Layout of the customisation package file (docs/customisation-package.md), little-endian.

#include <QtGlobal>

namespace PkgLayout {
constexpr char kMagic[4] = { 'A', 'B', 'U', 'F' };
constexpr quint32 kVersion = 1;

// Header fields by offset.
constexpr int kVersionAt = 4;
constexpr int kWordsAt = 8; // the create record's three words, 12 bytes
constexpr int kCountAt = 20;
constexpr int kHalf24At = 24;
constexpr int kTableOffsetAt = 28;
constexpr int kPayloadOffsetAt = 32;
constexpr int kPayloadLengthAt = 36;
constexpr int kBodyCrcAt = 40; // CRC-32 of bytes kHeaderSize to the end
constexpr int kHeaderCrcAt = 44; // CRC-32 of bytes 0 to 43
constexpr int kHeaderSize = 48;

constexpr int kCreateInfoAt = 48;
constexpr int kTableAt = 100;
// A table record is the tail of a file entry, from its device path on.
constexpr int kRecordFrom = 128;
constexpr int kRecordSize = 168;
} // namespace PkgLayout
