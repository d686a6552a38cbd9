#pragma once

#include "device_protocol/netsdk_def.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// One camera of the fake protocol layer, reached by its IP text.
struct FakeCamera
{
    QString ip;
    uint16_t port = 80;
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("secret");
    QString version = QStringLiteral("V1.0.3.30-build:20250101000000");
    int loginResult = 0; // e.g. NSD_CODE_WEAK_PASSWORD
    int webtype = 0;
    int streamnum = 3;
    int channelnum = 1;
    QMap<int, int> failures; // parameter kind -> result of every read of it
    QMap<int, int> commandFailures; // device command -> its result
    int abilityFailure = 0;
    int requestDelayMs = 0; // every parameter request takes this long
    bool broadcastReportsSent = true;
};

// The flat protocol functions over cameras in memory: no network. Every call on
// a handle is logged as "<ip> <operation> <argument>"; a call on a handle that was
// destroyed is counted, not followed.
class FakeNetSdk
{
public:
    static FakeNetSdk &Instance();

    void Reset();
    void SetCamera(const FakeCamera &camera);
    void Update(const QString &ip, const std::function<void(FakeCamera &)> &change);

    QStringList Log() const;
    QStringList Take();
    int LiveHandles(int kind = 0) const;
    int StaleUses() const;
    bool Searching() const;
    QVector<unsigned> SearchDurations() const;
    QVector<QByteArray> TalkFrames() const;
    // The XML text of every broadcast command sent, in order.
    QStringList BroadcastTexts() const;
    // Runs on the sending thread after each broadcast command; Reset() clears it.
    void SetBroadcastHook(std::function<void()> hook);

    // Every request waits to answer while held (10 s at most: such a wait is counted).
    void HoldAnswers(bool hold);
    int AnswersHeldTooLong() const;

    // Raises a keep-alive event for every started parameter session of ip; the number raised.
    int RaiseKeepAlive(const QString &ip, int code);
};
