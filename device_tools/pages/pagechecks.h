#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <cstdint>

class QLineEdit;

// Text and address checks that pages of several folders run on what the user typed. Messages are
// untranslated source texts: each page translates them in its own context.
namespace PageChecks {

// Four dot-separated parts of one to three digits, each 0 to 255; the whole text.
bool IsIpv4Text(const QString &text);
// A text that passes IsIpv4Text as a host-order number, its parts read as decimal.
bool ReadIpv4(const QString &text, quint32 *hostOrder);

// A textual IPv6 address: eight groups of one to four hex digits, one run of groups left out as
// "::", the last two groups optionally dotted IPv4 (no leading zeros), an optional "%zone", blanks
// around allowed.
bool IsIpv6Text(const QString &text);

// The text holds a CJK ideograph (U+4E00 to U+9FA5).
bool HasCjk(const QString &text);

// The login password rule: 9 to 16 characters, each a letter, a digit or one of "(.~!@#$%^&*)",
// with at least one letter, one digit and one of those special characters.
bool IsPasswordAllowed(const QString &text);
// The refusal of IsPasswordAllowed (source text).
constexpr const char *kPasswordRuleText
    = "Password length is 9-16 characters and must include letters,numbers and special characters (~! @ # $ % ^ & *)";
// Longest password the rule allows.
constexpr int kPasswordMaxLength = 16;

// A Wi-Fi password: 8 to 16 characters, none of them an apostrophe, a double quote or one of
// "#$%&^*".
bool IsWifiPasswordAllowed(const QString &text);
// The refusal of IsWifiPasswordAllowed (source text).
constexpr const char *kWifiPasswordRuleText
    = "Password must be 8 to 16 characters long, including numbers, letters, or normal characters!";

// A service port field: 1 to 65535 without leading zeros, at most 5 characters.
void SetPortField(QLineEdit *edit);

// "AA:BB:CC:DD:EE:FF" or "aa-bb-cc-dd-ee-ff" (the colon form first) into mac; false, mac
// untouched, for any other text.
bool ReadMacText(const QString &text, uint8_t mac[6]);
// "AA:BB:CC:DD:EE:FF".
QString MacText(const uint8_t mac[6]);

struct StaticAddress
{
    quint32 ip = 0;
    quint32 mask = 0;
    quint32 gateway = 0;
};

// The checks of a static address in order: usable address, mask, host part, usable gateway,
// gateway in the address's subnet. Each check sees the values the earlier ones left; a value
// that fails is replaced from loaded. The failures' messages in order; with firstOnly the checks
// stop at the first failure.
QVector<const char *> CheckStaticAddress(StaticAddress *entered, const StaticAddress &loaded, bool firstOnly);

} // namespace PageChecks
