/*
 * Judges typed text and addresses without keeping any state between calls. Fixed formats are
 * matched against a pattern as a whole, while an IPv6 address is cut at "::" and its groups are
 * counted. CheckStaticAddress works on numbers instead, such as ReadIpv4 yields, and runs a table
 * of checks that also repairs the address it is given.
 */
#include "device_tools/pages/pagechecks.h"

#include "core_base/iputil.h"

#include <QLineEdit>
#include <QRegExp>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include <functional>

namespace PageChecks {

namespace {

bool WholeMatch(const char *pattern, const QString &text)
{
    // Without the anchoring, "12345" would pass as a hex group on the strength of its first four
    // digits.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

bool IsHexGroup(const QString &group)
{
    return WholeMatch("[0-9A-Fa-f]{1,4}", group);
}

// Four decimal parts 0 to 255 without leading zeros, as an IPv6 address may end.
bool IsEmbeddedIpv4(const QString &text)
{
    return WholeMatch("((25[0-5]|2[0-4][0-9]|1[0-9]{2}|[1-9]?[0-9])\\.){3}"
                      "(25[0-5]|2[0-4][0-9]|1[0-9]{2}|[1-9]?[0-9])",
                      text);
}

// Groups of one side of "::" (or of a whole address without it); -1 when malformed. The dotted
// IPv4 ending counts two groups and is allowed only where lastSide says the address ends.
int CountGroups(const QString &side, bool lastSide)
{
    // Nothing on one side of "::" is valid and counts zero, which lets "::" and "::1" through.
    if (side.isEmpty())
        return 0;
    // Empty parts are kept, so a stray colon as in "1:" leaves an empty group, which is refused
    // below.
    const QStringList groups = side.split(QLatin1Char(':'));
    int count = 0;
    for (int i = 0; i < groups.size(); ++i) {
        if (lastSide && i == groups.size() - 1 && groups[i].contains(QLatin1Char('.'))) {
            if (!IsEmbeddedIpv4(groups[i]))
                return -1;
            count += 2;
        } else if (IsHexGroup(groups[i])) {
            ++count;
        } else {
            return -1;
        }
    }
    return count;
}

} // namespace

bool IsIpv4Text(const QString &text)
{
    return WholeMatch("\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}"
                      "(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b",
                      text);
}

bool ReadIpv4(const QString &text, quint32 *hostOrder)
{
    uint32_t ip = 0;
    // Parsed into a local first, so *hostOrder keeps its value when the text is refused.
    if (!IsIpv4Text(text) || !MERZAN::DecimalIpToHostOrder(text.toLatin1().constData(), &ip))
        return false;
    *hostOrder = ip;
    return true;
}

bool IsIpv6Text(const QString &text)
{
    QString address = text.trimmed();
    const int zone = address.indexOf(QLatin1Char('%'));
    if (zone >= 0) {
        if (zone == address.size() - 1)
            return false;
        // The zone's own characters are not checked; it only has to be non-empty. "fe80::1%3" goes
        // on as "fe80::1", with one group on each side.
        address.truncate(zone);
    }
    const int gap = address.indexOf(QLatin1String("::"));
    if (gap < 0)
        return CountGroups(address, true) == 8;
    // The search restarts one character after the gap, not two, so that the overlapping pair in
    // "1:::2" is caught as well.
    if (address.indexOf(QLatin1String("::"), gap + 1) >= 0)
        return false;
    const QString tail = address.mid(gap + 2);
    const int head = CountGroups(address.left(gap), tail.isEmpty());
    const int rest = CountGroups(tail, true);
    // "::" stands for at least one group.
    return head >= 0 && rest >= 0 && head + rest <= 7;
}

bool HasCjk(const QString &text)
{
    static const QRegularExpression cjk(QStringLiteral("[\\x{4e00}-\\x{9fa5}]+"));
    return cjk.match(text).hasMatch();
}

bool IsPasswordAllowed(const QString &text)
{
    // QRegExp's own syntax reads this pattern as the cameras' tools always have.
    static const QRegExp rule(
        QStringLiteral("^(?=.*[A-Za-z])(?=.*[0-9])(?=.*[((.~!@#$%^&*))])[a-zA-Z0-9(.~!@#$%^&*)]{9,16}$"));
    // Each lookahead demands one kind of character; the last class then sets alphabet and length.
    // "abcdefg1!" passes with 9 characters, "abcdefgh1" lacks a special one.
    return rule.exactMatch(text);
}

bool IsWifiPasswordAllowed(const QString &text)
{
    static const QRegularExpression forbidden(QStringLiteral("['\"#$%&^*]"));
    return text.size() >= 8 && text.size() <= 16 && !text.contains(forbidden);
}

void SetPortField(QLineEdit *edit)
{
    // One alternative for each digit count, with five digits split at 60000, 65000, 65500 and
    // 65530: 65535 passes, 65536 does not.
    static const QRegularExpression port(QStringLiteral(
        "^([1-9]|[1-9]\\d|[1-9]\\d{2}|[1-9]\\d{3}|[1-5]\\d{4}|6[0-4]\\d{3}|65[0-4]\\d{2}|655[0-2]"
        "\\d|6553[0-5])$"));
    // setValidator takes no ownership; the edit deletes the validator as its parent.
    edit->setValidator(new QRegularExpressionValidator(port, edit));
    edit->setMaxLength(5);
}

bool ReadMacText(const QString &text, uint8_t mac[6])
{
    const QByteArray latin = text.toLatin1();
    // A pattern holds one separator throughout, so a mixed "AA:BB-CC:DD:EE:FF" fits neither form.
    if (WholeMatch("([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}", text))
        return MERZAN::ParseMac(latin.constData(), mac);
    if (WholeMatch("([0-9A-Fa-f]{2}-){5}[0-9A-Fa-f]{2}", text))
        return MERZAN::ParseMacDash(latin.constData(), mac);
    return false;
}

QString MacText(const uint8_t mac[6])
{
    return QString::fromStdString(MERZAN::FormatMac(mac));
}

QVector<const char *> CheckStaticAddress(StaticAddress *entered, const StaticAddress &loaded, bool firstOnly)
{
    // The lambdas capture this reference, not copies, which is how a value replaced by one check
    // reaches the next.
    StaticAddress &a = *entered;
    const struct
    {
        std::function<bool()> passes;
        quint32 StaticAddress::*field;
        const char *message;
    } checks[] = {
        { [&] { return MERZAN::IsUsableHostIp(a.ip); }, &StaticAddress::ip, "Invalid IP" },
        { [&] { return MERZAN::IsValidMask(a.mask); }, &StaticAddress::mask, "Invalid SubMask" },
        { [&] {
             const quint32 host = a.ip & ~a.mask;
             return host != 0 && host != ~a.mask;
         },
          &StaticAddress::ip, "Invalid IP" },
        { [&] { return MERZAN::IsUsableHostIp(a.gateway); }, &StaticAddress::gateway, "Invalid Gateway" },
        { [&] { return MERZAN::IsValidIpMaskGateway(a.ip, a.mask, a.gateway); }, &StaticAddress::gateway,
          "IP and gateway not in the same subnet" },
    };
    QVector<const char *> failed;
    for (const auto &check : checks) {
        if (check.passes())
            continue;
        // Only the field named in the table is replaced, so a subnet mismatch changes the gateway
        // and never the address. The loaded value is not put through the same check again, and
        // "Invalid IP" can be listed twice.
        a.*check.field = loaded.*check.field;
        failed << check.message;
        // Fields that only later checks cover stay as typed and unchecked.
        if (firstOnly)
            break;
    }
    return failed;
}

} // namespace PageChecks
