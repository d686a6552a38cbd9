#pragma once

#include <QString>

#include <optional>

class DeviceObject;
class FFmpegWidget;
class QGridLayout;
class RtspAddress;

// The live picture of a page's camera in one video widget: the address from the common account,
// the IP of the camera's search record, its RTSP port, the channel and a stream, and the widget
// (re)opened with the pages' settings.
//
//     m_preview = std::make_unique<PagePreview>(ui->widget_video);
//     m_preview->Open(GetMac(), channel);          // stream chosen by the camera's stream count
//     m_preview->Open(GetMac(), channel, 1);       // or a page's own stream choice
class PagePreview
{
public:
    static constexpr int kAutoStream = 0;

    explicit PagePreview(FFmpegWidget *widget);

    // The decoder for the next Open(): "none" (software, the default) or a hardware name.
    void SetHardware(const QString &hardware) { m_hardware = hardware; }

    // Closes the widget and opens the camera's live stream of channel (0-based) in it. Nothing is
    // touched, and false, when the camera is absent or not logged in; the widget is closed and
    // false when its IP text is no dotted IPv4 address.
    bool Open(const QString &mac, int channel, int stream = kAutoStream);
    // Open() as a page's "MainStream" and "HW Decode" boxes choose: stream 1, or the camera's
    // sub stream by its stream count; "dxva2" or software decoding.
    bool OpenChoice(const QString &mac, int channel, bool mainStream, bool hwDecode);
    // Stops the picture; waits for the widget's video thread.
    void Close();
    // Closes a page's video widget (waiting for its thread), takes it out of layout and deletes
    // it; widget is null then. Nothing happens without a widget.
    static void Remove(FFmpegWidget *&widget, QGridLayout *layout);

    // The address last opened with its credentials hidden, for log lines; empty before.
    QString LoggableUrl() const { return m_loggable; }

    // 2 (sub stream) when the camera encodes more than two streams, else 1.
    static int StreamFor(int streamnum);
    // The address of the camera's channel (0-based) with the common account; none when its IP
    // text is no dotted IPv4 address (a host name or a text with "/" or "@" would pick the host
    // that receives the account). stream kAutoStream: by the camera's stream count.
    static std::optional<RtspAddress> AddressOf(const DeviceObject &device, int channel,
                                                int stream = kAutoStream);

private:
    FFmpegWidget *m_widget;
    QString m_hardware = QStringLiteral("none");
    QString m_loggable;
};
