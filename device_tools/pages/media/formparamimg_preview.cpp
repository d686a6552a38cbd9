// The image page's live preview and channel list.
#include "device_tools/pages/media/formparamimg.h"

#include "ui_formparamimg.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/channellist.h"
#include "device_tools/pages/pagepreview.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"

// Puts a new player into the grid cell without looking for an old one; a caller replacing the
// player runs OnCloseVideo first.
void FormParamImg::CreatePreview()
{
    m_preview = new FFmpegWidget(this);
    m_preview->setDBClickFullWndFlag(true);
    ui->gridLayout_video->addWidget(m_preview, 0, 0);
}

void FormParamImg::OnCloseVideo()
{
    PagePreview::Remove(m_preview, ui->gridLayout_video);
}

void FormParamImg::StartPreview()
{
    // Address and port are copied out in the inner block, so the device pointer is released before
    // the player opens.
    QString ip;
    int rtspPort = 0;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        // A device that is not ready leaves the present picture untouched.
        if (state != DeviceState::Ready)
            return;
        ip = device->GetIp();
        rtspPort = device->GetRtspPort();
        // A camera with one stream besides the main one has nothing but the main stream to show.
        if (device->GetSysInfo().streamnum <= 2)
            m_stream = 1;
    }
    if (!m_preview)
        return;
    m_preview->close();
    // Channels count from 0 here and from 1 in the address, so channel 0 becomes 1.
    const RtspAddress address(DeviceToolsApp::GetUserName(), DeviceToolsApp::GetPassword(), ip, rtspPort,
                              m_channel + 1, m_stream);
    m_preview->setUrl(address.url());
    m_preview->setHardware(m_hwDecode ? QStringLiteral("dxva2") : QStringLiteral("none"));
    m_preview->setPlayAudio(AppSettings::IsOpenAudio);
    m_preview->setLastStreamId(m_stream);
    m_preview->setFillImage(true);
    m_preview->open();
}

void FormParamImg::on_checkBox_mainStream_stateChanged(int state)
{
    // Stream 1 is the main stream and 2 the sub stream.
    m_stream = state != 0 ? 1 : 2;
    StartPreview();
}

void FormParamImg::on_checkBox_hwDecode_stateChanged(int state)
{
    // Decoding is chosen before the player opens, so a change needs a restart.
    m_hwDecode = state != 0;
    StartPreview();
}

void FormParamImg::on_comboBox_chn_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    // The new channel must be set before the request at the end, which is meant to load that
    // channel.
    m_channel = ui->comboBox_chn->itemData(index).toInt();
    ClearLoaded(); // the widgets show another channel until the load
    OnCloseVideo();
    CreatePreview();
    OnRequestParam();
}
