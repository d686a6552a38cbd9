/*
 * Converts the packed add-device record to and from hexadecimal text, and its address and port to
 * and from numbers. Shifts put the numbers together, so their bytes are little-endian on any
 * processor.
 */
#include "device_tools/adddevicerecord.h"

#include "core_base/strutil.h"

#include <QRegularExpression>

uint32_t AddDeviceRecord::Ip() const
{
    // The bytes 0x0A, 0x01, 0xA8, 0xC0 give 0xC0A8010A. The casts keep the shift by 24 out of
    // signed int.
    return uint32_t(ip[0]) | uint32_t(ip[1]) << 8 | uint32_t(ip[2]) << 16 | uint32_t(ip[3]) << 24;
}

void AddDeviceRecord::SetIp(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        ip[i] = uint8_t(value >> (8 * i));
}

uint16_t AddDeviceRecord::Port() const
{
    return uint16_t(port[0] | port[1] << 8);
}

void AddDeviceRecord::SetPort(uint16_t value)
{
    port[0] = uint8_t(value);
    port[1] = uint8_t(value >> 8);
}

QString AddDeviceRecord::ToHex() const
{
    return QString::fromStdString(
        MERZAN::BytesToHex(reinterpret_cast<const char *>(this), int(sizeof *this)));
}

bool AddDeviceRecord::FromHex(const QString &text, AddDeviceRecord *out)
{
    // These anchors match only at the very ends; "$" would also accept a line feed after the last
    // digit.
    static const QRegularExpression hex(QStringLiteral("\\A[0-9A-Fa-f]{%1}\\z").arg(kHexLength));
    if (!out || !hex.match(text).hasMatch())
        return false;
    const QByteArray latin1 = text.toLatin1();
    AddDeviceRecord record {};
    MERZAN::HexToBytes(latin1.constData(), reinterpret_cast<char *>(&record), latin1.size(),
                       int(sizeof record));
    *out = record;
    return true;
}
