#pragma once

#include <QString>
#include <QThread>

// Starts the firmware upload of every ticked, logged-in camera off the GUI thread.
class CUpgradeThread : public QThread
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
