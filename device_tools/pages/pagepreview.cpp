/*
 * Turns a logged-in camera into a stream address and reopens the page's video widget on it. Open
 * holds the device only while AddressOf reads it, then closes the widget, passes the settings and
 * opens it again. The decoder name is kept between calls, so one set by OpenChoice also serves
 * later plain Open calls.
 */
#include "device_tools/pages/pagepreview.h"

#include "device_tools/appsettings.h"
#include "device_tools/deviceobject.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"

#include <QGridLayout>

PagePreview::PagePreview(FFmpegWidget *widget)
    : m_widget(widget)
{
}

int PagePreview::StreamFor(int streamnum)
{
    return streamnum > 2 ? 2 : 1;
}

std::optional<RtspAddress> PagePreview::AddressOf(const DeviceObject &device, int channel, int stream)
{
    const QString ip = device.GetIp();
    if (!PageChecks::IsIpv4Text(ip))
        return std::nullopt;
    if (stream == kAutoStream)
        stream = StreamFor(device.GetSysInfo().streamnum);
    // Channels count from 0 here and from 1 in the address: channel 0 becomes 1.
    return RtspAddress(DeviceToolsApp::GetUserName(), DeviceToolsApp::GetPassword(), ip, device.GetRtspPort(),
                       channel + 1, stream);
}

bool PagePreview::Open(const QString &mac, int channel, int stream)
{
    std::optional<RtspAddress> address;
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (!device || !device->IsLogin())
            return false;
        address = AddressOf(*device, channel, stream);
    } // the device is let go before the widget waits for its thread
    // Closed before the address is checked, so a refused address doesn't leave the former picture
    // running.
    m_widget->close();
    if (!address) {
        m_loggable.clear();
        return false;
    }
    // Only the form without credentials is kept as a member; the full address goes to the widget
    // alone.
    m_loggable = RtspAddress::loggable(address->url());
    m_widget->setScreenRatio(UiHelper::screenScale(true));
    m_widget->setUrl(address->url());
    m_widget->setHardware(m_hardware);
    m_widget->setPlayAudio(AppSettings::IsOpenAudio);
    m_widget->setLastStreamId(address->getStream());
    m_widget->setFillImage(true);
    m_widget->open();
    return true;
}

bool PagePreview::OpenChoice(const QString &mac, int channel, bool mainStream, bool hwDecode)
{
    SetHardware(hwDecode ? QStringLiteral("dxva2") : QStringLiteral("none"));
    // An unticked box can still give stream 1: with two streams StreamFor returns 1, with three it
    // returns 2.
    return Open(mac, channel, mainStream ? 1 : kAutoStream);
}

void PagePreview::Remove(FFmpegWidget *&widget, QGridLayout *layout)
{
    if (!widget)
        return;
    widget->close();
    layout->removeWidget(widget);
    delete widget;
    widget = nullptr;
}

void PagePreview::Close()
{
    m_widget->close();
}
