#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// What the add-device popup hands the Search tab: the account, address and HTTP port of one
// camera, carried as the 112 hexadecimal characters of its 56 bytes. The text holds the
// password: it is never logged.
#pragma pack(push, 1)
struct AddDeviceRecord
{
    char user[32]; // Latin-1; a full field has no terminating zero
    char password[16]; // Latin-1; a full field has no terminating zero
    uint8_t ip[4]; // host-order number, little-endian
    uint8_t port[2]; // little-endian
    uint8_t reserved[2];

    static constexpr int kHexLength = 112;

    uint32_t Ip() const;
    void SetIp(uint32_t value);
    uint16_t Port() const;
    void SetPort(uint16_t value);
    QString ToHex() const;
    // Exactly kHexLength hexadecimal characters into *out; false (and *out untouched) otherwise.
    static bool FromHex(const QString &text, AddDeviceRecord *out);
};
#pragma pack(pop)

static_assert(sizeof(AddDeviceRecord) == 56, "add-device record size");
static_assert(offsetof(AddDeviceRecord, ip) == 48, "add-device record layout");
static_assert(offsetof(AddDeviceRecord, port) == 52, "add-device record layout");
