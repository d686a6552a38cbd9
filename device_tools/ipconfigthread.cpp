/*
 * Sends each listed camera a network-settings command from a worker thread, one after another with
 * a pause between them. Start() copies the job into members, which run() then reads without a
 * lock, so a new job is refused while one is running. Each camera found takes the next address of
 * the plan, and the outcome decides whether it is registered anew or reported as failed.
 */
#include "device_tools/ipconfigthread.h"

#include "device_tools/appstopping.h"
#include "device_tools/broadcastuse.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formparamipconfig.h"
#include "device_tools/ipaddressplan.h"

#include "core_base/iputil.h"
#include "core_base/strutil.h"
#include "device_protocol/bcastcommandxml.h"
#include "device_protocol/netsdk_def.h"

#include <cstring>

namespace {

constexpr int kSetNetworkCommand = 25;
constexpr int kIpChangeReport = 3;
constexpr int kPauseStepMs = 10;

} // namespace

CIPConfigThread::~CIPConfigThread()
{
    // run() uses the members of this class, so it has to end before they are destroyed.
    wait();
}

int CIPConfigThread::Start(const QStringList &macs, const NSD_ETH_CFG_S *settings, uint32_t startIp,
                           FormParamIPConfig *form)
{
    if (isRunning() || !settings)
        return 0;
    m_macs = macs;
    m_settings = *settings;
    m_startIp = startIp;
    // Only the pointer is kept, so the form must stay alive until the run has ended.
    m_form = form;
    start();
    return 0;
}

void CIPConfigThread::run()
{
    const RunEnd end(this);
    {
        BroadcastUse sockets;
        IpAddressPlan plan(m_startIp, m_settings.submask, m_settings.gateway);
        for (const QString &mac : qAsConst(m_macs)) {
            if (AppStopping::IsSet())
                break; // the program ends: no further camera is changed or registered
            DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            if (!device)
                continue;
            DeviceSearchRecord record;
            std::memset(&record, 0, sizeof record);
            // Read before the device is discarded, since the record is what registers the camera
            // again below.
            device->GetSearchInfo(&record);
            // Turned on again only if the command fails; after a success this device object is
            // given up.
            device->SetNotify(false);

            // Taken only after the lookup succeeded, so a missing camera leaves no gap in the
            // addresses.
            const PlannedAddress address = plan.Next();
            NETSDK::BroadcastNetworkSettings settings;
            settings.ondhcp = m_settings.ondhcp;
            settings.ip = address.ip;
            settings.submask = m_settings.submask;
            settings.gateway = address.gateway;
            settings.dnsOnDhcp = m_settings.dns_ondhcp;
            settings.dns1 = m_settings.dns1;
            settings.dns2 = m_settings.dns2;
            const std::string macText = mac.toLatin1().toStdString();
            const std::string xml = NETSDK::BuildSetNetworkCommandXml(macText, settings);
            if (device->BroadcastCommand(xml.c_str(), kSetNetworkCommand, macText.c_str(), 2) == 0) {
                // The camera leaves the registry only once its command went out.
                device.reset();
                DeviceToolsApp::DiscardDevice(mac);
                // The old search data is kept apart from the address and the DHCP flag, so the
                // camera returns under its new address without waiting for a search.
                MERZAN::SafeStrCopy(record.ip, MERZAN::HostOrderToIp(address.ip).c_str(), sizeof record.ip);
                record.dhcp1 = uint8_t(m_settings.ondhcp);
                DeviceToolsApp::OnSearchReply(&record, 0);
            } else {
                device->SetNotify(true);
                DeviceToolsApp::PostNetResult(mac, 1, device->IsLogin() ? 1 : 0);
                DeviceToolsApp::PostFactoryResult(mac, kIpChangeReport, -1);
            }
            // Sleeps in 15 steps of 10 ms, so a stopping program waits for one short step and not
            // the full pause.
            for (int slept = 0; slept < kPauseMs && !AppStopping::IsSet(); slept += kPauseStepMs)
                msleep(kPauseStepMs);
        }
    }
    // Sent after the block above has released the broadcast sockets, and also when the loop was
    // cut short or the list was empty.
    if (m_form)
        emit m_form->ConfigIPFinish();
}
