#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <mutex>

#include "device_tools/deviceobject.h"

// Stands in for the main window: the nine report signals, each recorded as one
// line ("NetResult mac 1 1") in the order they arrive on the probe's thread.
class WindowProbe : public QObject
{
    Q_OBJECT

public:
    WindowProbe();

    QStringList Lines() const;
    QStringList Take();
    // Lines that start with prefix.
    QStringList Matching(const QString &prefix) const;

signals:
    void NetResult(QString mac, int type, int state);
    void SearchResult(QString mac);
    void FactoryResult(QString mac, int type, int result, QString text);
    void RemoveAllDevice();
    void RemoveDevice(QString mac);
    void StopSearch();
    void StartSearch();
    void ReInitForm();
    void ShowConfigureStatus(QVector<DevicePtr> devices);

private:
    void Record(const QString &line);

    mutable std::mutex m_lock;
    QStringList m_lines;
};
