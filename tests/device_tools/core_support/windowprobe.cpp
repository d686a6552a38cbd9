/*
 * Turns the probe's signals into lines of text that a test can read back. The constructor connects
 * them to lambdas that format the arguments and hand the line to Record(). Because the probe is
 * the context object, an emit from another thread waits until the probe's thread runs its event
 * loop. Record() and the three readers take the same m_lock, so a test may read while lines are
 * still being added.
 */
#include "windowprobe.h"

WindowProbe::WindowProbe()
{
    // Lets a queued emit copy the device list, which Qt looks up by this type name.
    qRegisterMetaType<QVector<DevicePtr>>("QVector<DevicePtr>");
    connect(this, &WindowProbe::NetResult, this, [this](QString mac, int type, int state) {
        Record(QStringLiteral("NetResult %1 %2 %3").arg(mac).arg(type).arg(state));
    });
    connect(this, &WindowProbe::SearchResult, this,
            [this](QString mac) { Record(QStringLiteral("SearchResult %1").arg(mac)); });
    connect(this, &WindowProbe::FactoryResult, this, [this](QString mac, int type, int result, QString text) {
        // With an empty text the line would end in a blank, which trimming removes.
        Record(
            QStringLiteral("FactoryResult %1 %2 %3 %4").arg(mac).arg(type).arg(result).arg(text).trimmed());
    });
    connect(this, &WindowProbe::RemoveAllDevice, this, [this] { Record(QStringLiteral("RemoveAllDevice")); });
    connect(this, &WindowProbe::RemoveDevice, this,
            [this](QString mac) { Record(QStringLiteral("RemoveDevice %1").arg(mac)); });
    connect(this, &WindowProbe::StopSearch, this, [this] { Record(QStringLiteral("StopSearch")); });
    connect(this, &WindowProbe::StartSearch, this, [this] { Record(QStringLiteral("StartSearch")); });
    connect(this, &WindowProbe::ReInitForm, this, [this] { Record(QStringLiteral("ReInitForm")); });
    // Queued like the main window's own connection: the list keeps its devices alive.
    connect(this, &WindowProbe::ShowConfigureStatus, this, [this](QVector<DevicePtr> devices) {
        // Two devices give "ShowConfigureStatus 2 mac mac".
        QString line = QStringLiteral("ShowConfigureStatus %1").arg(devices.size());
        for (const DevicePtr &device : devices)
            line += ' ' + device->GetMac();
        Record(line);
    });
}

void WindowProbe::Record(const QString &line)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lines << line;
}

QStringList WindowProbe::Lines() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lines;
}

QStringList WindowProbe::Take()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Copying and clearing share one lock, so a line recorded meanwhile lands in this result or
    // the next, not in both.
    QStringList lines;
    lines.swap(m_lines);
    return lines;
}

QStringList WindowProbe::Matching(const QString &prefix) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    QStringList lines;
    for (const QString &line : m_lines) {
        // Plain text comparison: "NetResult mac 1" also matches a type of 10.
        if (line.startsWith(prefix))
            lines << line;
    }
    return lines;
}
