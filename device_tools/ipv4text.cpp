#include "device_tools/ipv4text.h"

#include "core_base/iputil.h"

#include <QRegExp>
#include <QStringList>

namespace Ipv4Text {

bool IsValid(const QString &text)
{
    const QRegExp pattern(QStringLiteral("\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}"
                                         "(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b"));
    return pattern.exactMatch(text);
}

uint32_t ToHostOrder(const QString &text)
{
    if (!IsValid(text))
        return 0xFFFFFFFFu;
    uint32_t ip = 0;
    for (const QString &part : text.split(QLatin1Char('.')))
        ip = ip << 8 | (part.toUInt(nullptr, 10) & 0xFFu);
    return ip;
}

QString FromHostOrder(uint32_t ip)
{
    return QString::fromStdString(MERZAN::HostOrderToIp(ip));
}

} // namespace Ipv4Text
