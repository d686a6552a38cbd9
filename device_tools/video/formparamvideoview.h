#pragma once

#include "device_tools/widgets/standinpopup.h"

#include <QList>
#include <QStringList>

class VideoBox;

// The live-view page (stand-in): keeps the cameras it is given, one picture cell per list position.
class FormParamVideoView : public StandInPopup
{
    Q_OBJECT
public:
    explicit FormParamVideoView(QWidget *parent);

    VideoBox *GetVideoBox() const { return m_box; }
    void SetDevices(const QStringList &ips, const QList<int> &ports, const QList<int> &streamCounts,
                    const QList<int> &channelCounts, const QList<int> &channels);
    void ResetDevices(const QStringList &ips, const QList<int> &ports, const QList<int> &streamCounts,
                      const QList<int> &channelCounts, const QList<int> &channels);

private:
    VideoBox *m_box = nullptr;
};
