#pragma once

#include "core_base/joinedthread.h"

#include <QString>

// Starts the firmware upload of every ticked, logged-in camera off the GUI thread.
class CUpgradeThread : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    ~CUpgradeThread() override;

    // Ignored while running; otherwise keeps the package path and starts. 0.
    int Start(const QString &file);

protected:
    void run() override;

private:
    QString m_file;
};
