#include "device_tools/video/formparamvideoview.h"

#include "device_tools/video/videobox.h"

#include <QLayout>

namespace {

QString Joined(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(','));
}

// "<call> ips ports streamCounts channelCounts channels", each list comma-separated.
QString CallText(const char *call, const QStringList &ips, const QList<int> &ports, const QList<int> &streams,
                 const QList<int> &channelCounts, const QList<int> &channels)
{
    return QStringList({ QLatin1String(call), ips.join(QLatin1Char(',')), Joined(ports), Joined(streams),
                         Joined(channelCounts), Joined(channels) })
        .join(QLatin1Char(' '));
}

} // namespace

FormParamVideoView::FormParamVideoView(QWidget *parent)
    : StandInPopup(QStringLiteral("FormParamVideoView"), parent)
    , m_box(new VideoBox(this))
{
    layout()->addWidget(m_box);
}

void FormParamVideoView::SetDevices(const QStringList &ips, const QList<int> &ports,
                                    const QList<int> &streamCounts, const QList<int> &channelCounts,
                                    const QList<int> &channels)
{
    Record(CallText("SetDevices", ips, ports, streamCounts, channelCounts, channels));
}

void FormParamVideoView::ResetDevices(const QStringList &ips, const QList<int> &ports,
                                      const QList<int> &streamCounts, const QList<int> &channelCounts,
                                      const QList<int> &channels)
{
    Record(CallText("ResetDevices", ips, ports, streamCounts, channelCounts, channels));
}
