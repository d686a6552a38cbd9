#pragma once

#include <QString>

struct SimDiscoveryIdentity;
struct SimDiscoveryOptions;

// The discovery-only settings of one camera as key=value text (keys start with "disc-").
class SimDiscoverySettings
{
public:
    enum class Result { Applied, UnknownKey, BadValue };

    static bool isKey(const QString &key) { return key.startsWith(QLatin1String("disc-")); }
    static Result apply(const QString &key, const QString &value, SimDiscoveryIdentity *identity,
                        SimDiscoveryOptions *options);
    static QString help();
};
