#include "device_tools/pages/serviceports.h"

#include "device_tools/deviceobject.h"
#include "device_tools/pages/parampage.h"

#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramhik.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/parammeari.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/paramrtsp.h"

namespace {

// Which of the camera's ports a page compares.
struct Compared
{
    bool http;
    bool listenUpdate;
    bool rtsps;
};

Compared ComparedBy(ServicePorts::Page page)
{
    switch (page) {
    case ServicePorts::Page::Ports:
        return { false, false, true };
    case ServicePorts::Page::Ddns:
        return { false, true, false };
    case ServicePorts::Page::DateTime:
    case ServicePorts::Page::Email:
        break;
    }
    return { true, true, false };
}

// Reads one record; false for a failure, present false for an absent service.
template<class Record> bool ReadRecord(DeviceObject &device, int kind, Record *record, bool *present)
{
    *record = Record {};
    const int result = device.GetParam(kind, record, 0, 0);
    *present = result == 0;
    return result == 0 || result == NSD_CODE_NO_SUCH_OPTION;
}

} // namespace

QVector<quint16> ServicePorts::Reserved(Page page)
{
    QVector<quint16> ports { 22,   443,  65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234,
                             2234, 1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045 };
    if (page == Page::Ports)
        ports.removeOne(443);
    return ports;
}

bool ServicePorts::ReadUsed(Page page, DeviceObject &device, QVector<quint16> *ports)
{
    const Compared compared = ComparedBy(page);
    ports->clear();
    bool present = false;
    if (compared.http || compared.listenUpdate) {
        NSD_NET_CFG_S net;
        if (!ReadRecord(device, NSD_PARAM_NET, &net, &present))
            return false;
        if (present && compared.http)
            ports->append(net.http);
        if (present && compared.listenUpdate)
            ports->append({ net.listen, net.update });
    }
    NSD_RTSP_CFG_S rtsp;
    if (!ReadRecord(device, NSD_PARAM_RTSP, &rtsp, &present))
        return false;
    if (present) {
        ports->append(rtsp.port);
        if (compared.rtsps)
            ports->append(rtsp.rtspsport);
    }
    NSD_HIK_CFG_S hik;
    if (!ReadRecord(device, NSD_PARAM_HIK, &hik, &present))
        return false;
    if (present)
        ports->append(hik.port);
    NSD_MEARI_CFG_S meari;
    if (!ReadRecord(device, NSD_PARAM_MEARI, &meari, &present))
        return false;
    if (present)
        ports->append(meari.port);
    return true;
}

ServicePorts::Result ServicePorts::Check(Page page, const QString &mac, quint16 port)
{
    return Check(page, mac, QVector<quint16> { port });
}

ServicePorts::Result ServicePorts::Check(Page page, const QString &mac, const QVector<quint16> &ports)
{
    QVector<quint16> used;
    {
        ParamPage::DeviceState state = ParamPage::DeviceState::Absent;
        const DevicePtr device = ParamPage::FindDevice(mac, &state);
        if (state != ParamPage::DeviceState::Ready || !ReadUsed(page, *device, &used))
            return Result::ReadFailed;
    }
    used += Reserved(page);
    for (quint16 port : ports) {
        if (used.contains(port))
            return Result::InUse;
    }
    return Result::Free;
}
