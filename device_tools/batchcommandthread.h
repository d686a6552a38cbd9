#pragma once

#include "core_base/joinedthread.h"

#include <QStringList>

#include <string>

// A batch of broadcast commands addressed by MAC, one camera after another with a pause.
//
// The worker keeps only the MACs. Right before each command it looks the MAC up in the
// registry and holds the device for that call; a MAC that is gone is skipped without a
// command, report or pause. Each camera's row gets result 1 when the command went out and
// 0 when it did not. Once the program ends (AppStopping) no further command goes out, also
// during a pause; the cameras not reached get 0.
class CBatchCommandThread : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    struct Operation
    {
        int command; // the broadcast command number
        int reportType; // the FactoryResult type of the rows' reports
        int pauseMs; // after each camera
        std::string (*buildXml)(const std::string &mac);
    };

    explicit CBatchCommandThread(const Operation &operation);
    ~CBatchCommandThread() override;

    // Takes the MACs (visited in ascending order, each once) and starts unless running; 0.
    int SetDevices(const QStringList &macs);

protected:
    void run() override;

private:
    // The command to one camera and the pause after it; false, sending nothing, once the
    // program ends.
    bool SendTo(const QString &mac);

    const Operation m_operation;
    QStringList m_macs;
};
