/*
 * Tells whether the ports a page wants to use are free on a camera. RowOf gives each page its
 * reserved list and the service ports to compare with. Check joins that list with the ports
 * ReadUsed collects from the camera and lets FirstConflict search the result. Readings sits
 * between ReadUsed and the device, so ports from the same record cost one request.
 */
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

using Field = ServicePorts::Field;

// Reserved lists, each in its order.
const QVector<quint16> kListA { 22,   65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876,
                                1234, 2234,  1235, 2235, 1236,  1237,  1238,  2238,  1239 };
const QVector<quint16> kListB { 22,   65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234, 2234,
                                1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045 };
const QVector<quint16> kListC { 22,   443,  65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234,
                                2234, 1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045 };
const QVector<quint16> kListD { 22,    80,   443,  554,  60000, 61000, 65500, 3001, 3702, 60001, 60002, 60005,
                                60006, 9876, 1234, 2234, 1235,  2235,  1236,  1237, 1238, 2238,  1239 };

struct Row
{
    // A reference to one of the lists above, which live as long as the program; a list local to
    // RowOf would be gone once it returned.
    const QVector<quint16> &reserved;
    QVector<Field> compared;
};

// The Rtsp, Hik and Meari rows leave out their own service's ports; with them, saving an unchanged
// port would be reported as a conflict with itself.
Row RowOf(ServicePorts::Page page)
{
    using Page = ServicePorts::Page;
    switch (page) {
    case Page::Ports:
        return { kListB, { Field::RtspPort, Field::RtspsPort, Field::HikPort, Field::MeariPort } };
    case Page::Ddns:
        return { kListC,
                 { Field::Listen, Field::Update, Field::RtspPort, Field::HikPort, Field::MeariPort } };
    case Page::Rtmp:
        return { kListD, { Field::RtspPort } };
    case Page::Rtsp:
        return { kListB,
                 { Field::Http, Field::Https, Field::Listen, Field::Update, Field::HikPort,
                   Field::MeariPort } };
    case Page::Rtp:
        return { kListA,
                 { Field::Http, Field::Https, Field::Listen, Field::Update, Field::MeariPort, Field::HikPort,
                   Field::RtspPort, Field::RtspsPort } };
    case Page::Hik:
        return { kListC,
                 { Field::Http, Field::Https, Field::Listen, Field::Update, Field::RtspPort, Field::RtspsPort,
                   Field::MeariPort } };
    case Page::Meari:
        return { kListB,
                 { Field::Http, Field::Https, Field::Listen, Field::Update, Field::RtspPort, Field::RtspsPort,
                   Field::HikPort } };
    // These pages share the row after the switch.
    case Page::DateTime:
    case Page::Email:
    case Page::AlarmCenter:
        break;
    }
    return { kListC,
             { Field::Http, Field::Listen, Field::Update, Field::RtspPort, Field::HikPort,
               Field::MeariPort } };
}

// Several ports live in one record: the eight fields of the Rtp row need only four kinds.
int KindOf(Field field)
{
    switch (field) {
    case Field::Http:
    case Field::Https:
    case Field::Listen:
    case Field::Update:
        return NSD_PARAM_NET;
    case Field::RtspPort:
    case Field::RtspsPort:
        return NSD_PARAM_RTSP;
    case Field::HikPort:
        return NSD_PARAM_HIK;
    case Field::MeariPort:
        break;
    }
    return NSD_PARAM_MEARI;
}

// The records a check read; a kind is read once, the first time one of its ports is wanted.
class Readings
{
public:
    explicit Readings(DeviceObject &device)
        : m_device(device)
    {
    }

    // False for a failed read; present false for a service the camera lacks.
    bool Port(Field field, quint16 *port, bool *present)
    {
        const int kind = KindOf(field);
        if (!m_read.contains(kind)) {
            const int result = Read(kind);
            // "No such option" counts as an answer, not a failure: the camera lacks the service,
            // so it has no port to collide with.
            if (result != 0 && result != NSD_CODE_NO_SUCH_OPTION)
                return false;
            // Noted for an absent service too, so the camera is not asked again for its other
            // ports. A failed read is not noted.
            m_read << kind;
            if (result == 0)
                m_present << kind;
        }
        *present = m_present.contains(kind);
        *port = *present ? Value(field) : 0;
        return true;
    }

private:
    int Read(int kind)
    {
        // The default branch is the Meari record, the one kind left of those KindOf returns.
        switch (kind) {
        case NSD_PARAM_NET:
            return m_device.GetParam(kind, &m_net, 0, 0);
        case NSD_PARAM_RTSP:
            return m_device.GetParam(kind, &m_rtsp, 0, 0);
        case NSD_PARAM_HIK:
            return m_device.GetParam(kind, &m_hik, 0, 0);
        default:
            return m_device.GetParam(kind, &m_meari, 0, 0);
        }
    }

    // Meaningful only once the field's kind has been read successfully; Port checks that before
    // calling.
    quint16 Value(Field field) const
    {
        switch (field) {
        case Field::Http:
            return m_net.http;
        case Field::Https:
            return m_net.https;
        case Field::Listen:
            return m_net.listen;
        case Field::Update:
            return m_net.update;
        case Field::RtspPort:
            return m_rtsp.port;
        case Field::RtspsPort:
            return m_rtsp.rtspsport;
        case Field::HikPort:
            return m_hik.port;
        case Field::MeariPort:
            break;
        }
        return m_meari.port;
    }

    DeviceObject &m_device;
    QVector<int> m_read;
    QVector<int> m_present;
    // The records start zeroed and are each filled by Read at most once with success.
    NSD_NET_CFG_S m_net {};
    NSD_RTSP_CFG_S m_rtsp {};
    NSD_HIK_CFG_S m_hik {};
    NSD_MEARI_CFG_S m_meari {};
};

} // namespace

QVector<quint16> ServicePorts::Reserved(Page page)
{
    return RowOf(page).reserved;
}

QVector<ServicePorts::Field> ServicePorts::Compared(Page page)
{
    return RowOf(page).compared;
}

QVector<int> ServicePorts::Reads(Page page)
{
    // Kinds appear once, in the order they are first needed: the Rtsp row gives net, Hik, Meari.
    QVector<int> kinds;
    for (Field field : RowOf(page).compared) {
        if (!kinds.contains(KindOf(field)))
            kinds << KindOf(field);
    }
    return kinds;
}

bool ServicePorts::ReadUsed(Page page, DeviceObject &device, QVector<quint16> *ports)
{
    ports->clear();
    // Made anew for each call, so every check sees the camera's current ports and not those of an
    // earlier one.
    Readings readings(device);
    for (Field field : RowOf(page).compared) {
        quint16 port = 0;
        bool present = false;
        // On failure the ports gathered so far stay in the list, so a caller must not use it after
        // false; Check drops it.
        if (!readings.Port(field, &port, &present))
            return false;
        if (present)
            ports->append(port);
    }
    return true;
}

int ServicePorts::FirstConflict(const QVector<quint16> &own, const QVector<quint16> &used)
{
    for (int i = 0; i < own.size(); ++i) {
        const quint16 port = own.at(i);
        // Port 0 is skipped and so never conflicts. indexOf finds the first equal entry, so a
        // repeat is reported at its later place: own { 8000, 0, 8000 } with nothing used returns
        // 2.
        if (port != 0 && (used.contains(port) || own.indexOf(port) < i))
            return i;
    }
    return -1;
}

ServicePorts::Result ServicePorts::Check(Page page, const QString &mac, quint16 port)
{
    // The braces make a vector holding this one port; parentheses would make one with as many
    // elements as the port number.
    return Check(page, mac, QVector<quint16> { port });
}

ServicePorts::Result ServicePorts::Check(Page page, const QString &mac, const QVector<quint16> &ports)
{
    QVector<quint16> used = Reserved(page);
    {
        QVector<quint16> device;
        ParamPage::DeviceState state = ParamPage::DeviceState::Absent;
        const DevicePtr found = ParamPage::FindDevice(mac, &state);
        // The state is tested before found is dereferenced. Any state but Ready ends as
        // ReadFailed, even for a port on the reserved list, because the search has not run yet.
        if (state != ParamPage::DeviceState::Ready || !ReadUsed(page, *found, &device))
            return Result::ReadFailed;
        used += device;
    }
    // The position of the conflict is dropped here; a page that needs to know which port it was
    // can call FirstConflict.
    return FirstConflict(ports, used) < 0 ? Result::Free : Result::InUse;
}
