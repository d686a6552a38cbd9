// The information popup's fills: what each table shows and which reads it makes.
#include "device_tools/pages/system/formparaminformation.h"

#include "device_tools/pages/camerafile.h"
#include "device_tools/recordtext.h"

#include "core_base/fwversion.h"
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/parameth.h"
#include "device_protocol/paramface.h"
#include "device_protocol/paramftp.h"
#include "device_protocol/paramhik.h"
#include "device_protocol/paramio.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/parammeari.h"
#include "device_protocol/parammobile.h"
#include "device_protocol/parammotion.h"
#include "device_protocol/paramnas.h"
#include "device_protocol/paramntp.h"
#include "device_protocol/paramonvif.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/paramperimeterintrusion.h"
#include "device_protocol/paramptztype.h"
#include "device_protocol/paramrtmp.h"
#include "device_protocol/paramrtp.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramstorage.h"
#include "device_protocol/paramuserlink.h"
#include "device_protocol/paramvideo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

#include <memory>

using MERZAN::FwVersion;

namespace {

// Ids that Ability() hands to GetStreamInfo. FillAlarmInfo pairs each with the record it gates: Pv
// with the perimeter, Vg with line crossing, Region with perimeter intrusion and Face with the
// face record. FillSystemInfo asks for Face as well, so both tables answer from the same query.
constexpr int kAbilityVg = 300;
constexpr int kAbilityRegion = 301;
constexpr int kAbilityFace = 302;
constexpr int kAbilityPv = 303;
// Stream entries of the video record.
constexpr int kMaxStream = NSD_VENC_STREAMS - 1;
// Path of the file on the camera that ReadWiperType fetches, and the firmware version that
// FwVersion::compare measures the camera against before the fetch is tried.
const char kWiperFile[] = "/customer/fixed/ptz_preset.xml";
const char kWiperGate[] = "V1.0.3.17-build:20241205154401";

// Free function with the class name as a fixed context, so the static text helpers and the
// QT_TRANSLATE_NOOP tables below share one set of translations. The context string must stay equal
// to the one in those macros; with another one the lookup finds nothing and Qt returns the source
// text.
QString Tr(const char *source)
{
    return QCoreApplication::translate("FormParamInformation", source);
}

// The query's own result is not looked at: value starts at 0, so a query that leaves it untouched
// counts as a function the camera does not offer. Callers test for zero or non-zero only.
int Ability(DeviceObject &device, int id)
{
    int32_t value = 0;
    device.GetStreamInfo(id, false, 0, 0, &value, nullptr);
    return value;
}

// A record read into a zeroed buffer of its own size; the record lives on the heap, some are large.
// *result is the read's result.
template<class Record>
std::unique_ptr<Record> ReadResult(DeviceObject &device, int kind, int channel, int *result)
{
    // make_unique value-initializes the record, so fields that the read does not fill are 0 and
    // not leftover heap bytes.
    auto record = std::make_unique<Record>();
    *result = device.GetParam(kind, record.get(), channel, 0);
    // The record comes back after a failed read too and is never null, so callers can dereference
    // it but have to check the result before they show its fields.
    return record;
}

// For reads where every non-zero result is treated alike. Fills that have to tell an answer
// without the channel from a real failure use ReadResult and pass the code on to NoRecord.
template<class Record> std::unique_ptr<Record> Read(DeviceObject &device, int kind, int channel, bool *ok)
{
    int result = 0;
    auto record = ReadResult<Record>(device, kind, channel, &result);
    *ok = result == 0;
    return record;
}

// Makes an unset address visible in its cell as the word NULL, which a blank cell would not do.
QString OrNull(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : text;
}

} // namespace

// ---- Value texts ----

QString FormParamInformation::ChipName(int platform, const QString &machineInfo)
{
    // Indexed by platform - 21, so the order is fixed and the twelve entries cover 21 to 32. A new
    // platform needs its name at the end and the upper bound of the range check raised with it.
    static const char *const names[]
        = { "NVT9852X", "NVT9856X", "SSC335", "SSC30KQ",        "SSC359G", "SSC339G",
            "SSC378DE", "SSC377D",  "SSC377", "SSC359G_STITCH", "SSC373",  "SSC379G" };
    // Platform 27 covers several chips, told apart by the machine info: "RZK03" gives SSC377D and
    // "RZK02" gives SSC378QE. With neither, control falls through to the table, where 27 - 21 = 6
    // gives SSC378DE.
    if (platform == 27) {
        if (machineInfo.contains(QLatin1String("RZK03")))
            return QStringLiteral("SSC377D");
        if (machineInfo.contains(QLatin1String("RZK02")))
            return QStringLiteral("SSC378QE");
    }
    if (platform >= 21 && platform <= 32)
        return QLatin1String(names[platform - 21]);
    return QStringLiteral("Unknown");
}

QString FormParamInformation::SensorName(int code)
{
    // The codes have gaps, so they are searched for and not used as an index: 35 gives imx415,
    // while 50 is not listed and ends as "Unknown".
    static const struct
    {
        int code;
        const char *name;
    } sensors[] = {
        { 18, "imx307" },     { 21, "imx334" }, { 27, "imx335" },  { 35, "imx415" },  { 47, "gc4653" },
        { 48, "sc3336" },     { 49, "sc3335" }, { 51, "sc830ai" }, { 52, "sc4336p" }, { 53, "ov12d40" },
        { 54, "sc4336p_5m" }, { 55, "gc5623" }, { 56, "gc8613" },  { 57, "sc2337p" }, { 58, "imx662" },
    };
    for (const auto &sensor : sensors) {
        if (sensor.code == code)
            return QLatin1String(sensor.name);
    }
    return QStringLiteral("Unknown");
}

// Only bits 1 and 2 count and the others are masked off, so 0x07 reads as 0x06, "Smart Light".
// With neither bit set the text is empty and the cell shows no light type.
QString FormParamInformation::LightText(unsigned faceType)
{
    switch (faceType & 0x06) {
    case 0x02:
        return Tr("Infrared");
    case 0x04:
        return Tr("White");
    case 0x06:
        return Tr("Smart Light");
    default:
        return QString();
    }
}

QString FormParamInformation::EncodeText(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("H264");
    case 2:
        return QStringLiteral("MJPEG");
    case 6:
        return QStringLiteral("H265");
    default:
        return Tr("Unknow");
    }
}

// Values outside 0 to 3 give an empty text, where EncodeText answers "Unknow". The range check
// also keeps a value sent by the camera from indexing past the table.
QString FormParamInformation::BitrateTypeText(int type)
{
    static const char *const names[] = { "None", "CBR", "VBR", "VBR+" };
    return type >= 0 && type < 4 ? QLatin1String(names[type]) : QString();
}

// The camera's value is an index of quarter turns, not degrees: 1 is 90° and 3 is 270°. Anything
// outside 0 to 3 gives an empty text.
QString FormParamInformation::RotationText(int rotate)
{
    // The macro marks the strings for Qt's translation tools, which cannot see them through
    // Tr(names[rotate]); the lookup itself happens at run time.
    static const char *const names[]
        = { QT_TRANSLATE_NOOP("FormParamInformation", "0°"), QT_TRANSLATE_NOOP("FormParamInformation", "90°"),
            QT_TRANSLATE_NOOP("FormParamInformation", "180°"),
            QT_TRANSLATE_NOOP("FormParamInformation", "270°") };
    return rotate >= 0 && rotate < 4 ? Tr(names[rotate]) : QString();
}

// The index works like two flags: 1 is horizontal, 2 is vertical and 3 is both. Values outside 0
// to 3 give an empty text.
QString FormParamInformation::MirrorText(int mirror)
{
    static const char *const names[] = { QT_TRANSLATE_NOOP("FormParamInformation", "Close"),
                                         QT_TRANSLATE_NOOP("FormParamInformation", "Horizontal"),
                                         QT_TRANSLATE_NOOP("FormParamInformation", "Vertical"),
                                         QT_TRANSLATE_NOOP("FormParamInformation", "Horizontal & Vertical") };
    return mirror >= 0 && mirror < 4 ? Tr(names[mirror]) : QString();
}

bool FormParamInformation::ShowsRotation(const QString &module, int platform, const SysCapability &capability)
{
    // A capability the camera sent is final, in both directions: rotate != 0 shows the value even
    // for a module or platform named in the fallback below, and rotate == 0 hides it for all
    // others.
    if (capability.present)
        return capability.rotate != 0;
    const bool restricted = module.contains(QLatin1String("RZN")) || module.contains(QLatin1String("RZT"))
        || module.contains(QLatin1String("RZV")) || platform == 25 || platform == 26 || platform == 29;
    return !restricted;
}

QString FormParamInformation::DomeTypeText(quint32 externalType)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("FormParamInformation", "Kestrel"),
        QT_TRANSLATE_NOOP("FormParamInformation", "Osprey"),
        QT_TRANSLATE_NOOP("FormParamInformation", "Heron"),
        QT_TRANSLATE_NOOP("FormParamInformation", "Plover"),
        QT_TRANSLATE_NOOP("FormParamInformation", "Merlin"),
    };
    // Bits are tried from 16 upwards and the lowest set one wins: 0x60000 has bits 17 and 18 set
    // and gives "Osprey", not "Heron".
    for (int bit = 0; bit < 5; ++bit) {
        if (externalType & (0x10000u << bit))
            return Tr(names[bit]);
    }
    return Tr("Unknow");
}

// An action is linked by its position in the action array: a scheme's link list holds indexes,
// which are compared with the loop counter and not with an id stored in the action.
bool FormParamInformation::RecordingArmed(const NSD_SCHEME_CFG_S &schemes, const NSD_ACTION_CFG_S &actions)
{
    for (int action = 0; action < NSD_ACTION_COUNT; ++action) {
        if (actions.action[action].action_type != 2)
            continue;
        for (const NSD_SCHEME_S &scheme : schemes.scheme) {
            // Links of a scheme that is switched off do not count, so recording can be configured
            // completely and still be reported as not armed.
            if (!scheme.on)
                continue;
            for (int32_t linked : scheme.link.index) {
                if (linked == action)
                    return true;
            }
        }
        // The first action of type 2 settles the answer. If action 3 and action 5 both have that
        // type and only 5 is linked, the result is false, since 5 is never reached.
        return false;
    }
    return false;
}

// ---- Fills ----

bool FormParamInformation::FillSystemInfo(DeviceObject &device)
{
    // Zeroed first, so that the machine info is an empty text, and ChipName goes by the platform
    // number alone, if GetSearchInfo fills nothing in.
    DeviceSearchRecord search {};
    device.GetSearchInfo(&search);
    const NSD_SYS_INFO_S info = device.GetSysInfo();
    // SetValue takes the column of the label and the value belongs in the cell to its right, which
    // is why the columns step by two. They have to match the label positions of the table.
    SetValue(System, 0, 4, ChipName(info.hwplatform, RecordText(search.machineInfo)));
    SetValue(System, 0, 6, SensorName(info.sensortype));
    SetValue(System, 1, 0, QString::number(info.channelnum));
    // Shown as one less than the record's count, because the stream numbers used on this page
    // start at 1 and entry 0 of the video record is not offered. FillChannelStreamLists and
    // FillMediaInfo count the same way.
    SetValue(System, 1, 2, QString::number(int(info.streamnum) - 1));
    SetValue(System, 1, 4, QString::number(info.alarmin));
    SetValue(System, 1, 6, QString::number(info.alarmout));
    SetValue(System, 2, 0, QString::number(info.rs232));
    SetValue(System, 2, 2, QString::number(info.rs485));
    SetValue(System, 2, 4, QString::number(info.enable_ain));
    SetValue(System, 2, 6, QString::number(info.enable_talk));
    SetValue(System, 3, 0, QString::number(info.disknum));
    SetValue(System, 3, 2, LightText(info.facetype));
    SetValue(System, 3, 4, Ability(device, kAbilityFace) ? Text("Support") : Text("Not support"));
    SetValue(System, 3, 6, QString::number(info.wifi));
    return true;
}

// Three reads in a row, each written to its cells before the next one starts. A failure returns
// false at once, so the cells of earlier reads are already set by then and the later ones are not
// touched.
bool FormParamInformation::FillNetInfo(DeviceObject &device)
{
    bool ok = false;
    const auto eth = Read<NSD_ETH_CFG_S>(device, NSD_PARAM_ETH, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Net, 0, 0, eth->ondhcp);
    const auto net = Read<NSD_NET_CFG_S>(device, NSD_PARAM_NET, 0, &ok);
    if (!ok)
        return false;
    SetValue(Net, 0, 2, QString::number(net->http));
    SetValue(Net, 0, 4, QString::number(net->listen));
    SetValue(Net, 0, 6, QString::number(net->update));
    const auto ntp = Read<NSD_NTP_CFG_S>(device, NSD_PARAM_NTP, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Net, 1, 0, ntp->on);
    return true;
}

// The stream selector is filled with its signals blocked: the load reads the media table next.
bool FormParamInformation::FillChannelStreamLists(DeviceObject &device)
{
    const NSD_SYS_INFO_S info = device.GetSysInfo();
    m_channels->clear();
    // A single-channel camera gets one hidden entry with data 0, so the selector still holds a
    // valid channel. With several channels the text counts from 1 and the item data from 0:
    // "Channel 1" carries 0, the index that the parameter reads take.
    if (info.channelnum <= 1) {
        m_channels->addItem(QStringLiteral("Channel %1").arg(0), 0);
        m_channels->setCurrentIndex(0);
        m_channels->hide();
    } else {
        m_channels->show();
        for (int i = 0; i < info.channelnum; ++i)
            m_channels->addItem(QStringLiteral("Channel %1").arg(i + 1), i);
    }
    // Adding the first item to an empty combo box changes its current index, which would emit a
    // signal. The blocker lives until the function returns and so covers both the clear and the
    // refill.
    const QSignalBlocker blocker(m_streams);
    m_streams->clear();
    // Capped at the last index of the video record, so that every listed number can be used as an
    // index into venc. A streamnum of 3 lists Stream1 and Stream2; a streamnum of 1 leaves the
    // list empty.
    const int streams = qMin(int(info.streamnum) - 1, kMaxStream);
    for (int n = 1; n <= streams; ++n)
        m_streams->addItem(QStringLiteral("Stream%1").arg(n), n);
    return true;
}

// Fills two groups of cells from one video record: rotation, mirror and the three resolutions
// belong to the channel, while encoding, rates and quality belong to the given stream. The channel
// counts from 0 and the stream from 1.
bool FormParamInformation::FillMediaInfo(DeviceObject &device, int channel, int stream)
{
    int result = 0;
    const auto video = ReadResult<NSD_VIDEO_CFG_S>(device, NSD_PARAM_VIDEO, channel, &result);
    if (result != 0)
        return NoRecord(Media, result);
    const NSD_SYS_INFO_S info = device.GetSysInfo();
    const NSD_SYS_MODULE_S module = device.GetSysModule();
    const bool rotation
        = ShowsRotation(RecordText(module.machine_type), info.hwplatform, device.GetCapability());
    SetValue(Media, 0, 0, rotation ? RotationText(video->rotate) : Text("Not support"));
    SetValue(Media, 0, 2, MirrorText(video->mirror));
    // Cells for streams 1 to 3, in that order. They wrap from the end of row 0 to the start of row
    // 1.
    const struct
    {
        int row;
        int column;
    } resolutions[] = { { 0, 4 }, { 0, 6 }, { 1, 0 } };
    for (int i = 0; i < 3; ++i) {
        const NSD_VENC_S &entry = video->venc[i + 1];
        // Entry i + 1 exists when streamnum is at least i + 2, since the count includes entry 0.
        // With streamnum 3 the first two cells show sizes and the third shows "Not support".
        SetValue(Media, resolutions[i].row, resolutions[i].column,
                 info.streamnum >= i + 2 ? QStringLiteral("%1 x %2").arg(entry.width).arg(entry.height)
                                         : Text("Not support"));
    }
    // Guards the index into venc. A stream out of range, as can come from an empty selector, is
    // not a failure: the channel's cells are done and the stream's cells keep what they show.
    if (stream < 1 || stream > kMaxStream)
        return true;
    const NSD_VENC_S &entry = video->venc[stream];
    SetValue(Media, 1, 2, EncodeText(entry.enc_type));
    SetValue(Media, 1, 4, QString::number(entry.keyinterval));
    SetValue(Media, 1, 6, QString::number(entry.fr_numerator));
    SetValue(Media, 2, 0, BitrateTypeText(entry.br_type));
    SetValue(Media, 2, 2, QString::number(entry.bitrate));
    // Integer division drops the remainder, so a stored 45 is shown as 4.
    SetValue(Media, 2, 4, QString::number(entry.qulity / 10));
    return true;
}

// Motion and alarm input are read on every camera, while the four rules after them are read only
// where the ability query says so. All reads use channel 0 and pass a non-zero result to NoRecord,
// whose answer ends the fill.
bool FormParamInformation::FillAlarmInfo(DeviceObject &device)
{
    int result = 0;
    const auto motion = ReadResult<NSD_MOTION_CFG_S>(device, NSD_PARAM_MOTION, 0, &result);
    if (result != 0)
        return NoRecord(Alarm, result);
    SetSwitch(Alarm, 0, 0, motion->on);
    const auto io = ReadResult<NSD_ALARM_IN_CFG_S>(device, NSD_PARAM_ALARM_IO, 0, &result);
    if (result != 0)
        return NoRecord(Alarm, result);
    SetSwitch(Alarm, 0, 2, io->on);

    // Each rule's switch, read only when the camera offers the function.
    const struct
    {
        int row;
        int column;
        int ability;
        int kind;
    } rules[] = {
        { 0, 4, kAbilityPv, NSD_PARAM_PERIMETER },
        { 1, 0, kAbilityVg, NSD_PARAM_LINECROSSING },
        { 1, 2, kAbilityRegion, NSD_PARAM_PERIMETER_INTRUSION },
        { 1, 4, kAbilityFace, NSD_PARAM_FACE },
    };
    for (const auto &rule : rules) {
        // Skipping the read matters: a rule the camera lacks gets its text and the loop goes on,
        // whereas a failed read would end the whole table.
        if (!Ability(device, rule.ability)) {
            SetValue(Alarm, rule.row, rule.column, Text("Not support"));
            continue;
        }
        int on = 0;
        // Each kind has its own record type, so the switch picks the buffer that fits the read. A
        // new rule needs a case here as well as a table row, because the default reads a face
        // record.
        switch (rule.kind) {
        case NSD_PARAM_PERIMETER:
            // The temporary record lives until the end of this statement, and the flag is copied
            // out before it is freed. It is taken before the result is checked, which is harmless
            // as the buffer starts zeroed and a failed read leaves the function below without
            // using it.
            on = ReadResult<NSD_PERIMETER_CFG_S>(device, rule.kind, 0, &result)->on;
            break;
        case NSD_PARAM_LINECROSSING:
            on = ReadResult<NSD_LINE_CROSSING_CFG_S>(device, rule.kind, 0, &result)->on;
            break;
        case NSD_PARAM_PERIMETER_INTRUSION:
            on = ReadResult<NSD_PERIMETER_INTRUSION_CFG_S>(device, rule.kind, 0, &result)->on;
            break;
        default:
            on = ReadResult<NSD_FACE_CFG_S>(device, rule.kind, 0, &result)->on;
            break;
        }
        if (result != 0)
            return NoRecord(Alarm, result);
        SetSwitch(Alarm, rule.row, rule.column, on);
    }
    return true;
}

// Seven records read one after another, each filling one or more cells of its own. The first
// failure ends the fill with false, so a camera that refuses one record shows nothing new for the
// protocols after it.
bool FormParamInformation::FillPlatformInfo(DeviceObject &device)
{
    bool ok = false;
    const auto onvif = Read<NSD_ONVIF_CFG_S>(device, NSD_PARAM_ONVIF, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Platform, 0, 0, onvif->on);
    SetSwitch(Platform, 0, 2, onvif->enablemeta);
    SetSwitch(Platform, 0, 4, onvif->synctime);
    SetSwitch(Platform, 1, 0, onvif->syncparam);
    SetSwitch(Platform, 1, 2, onvif->authorized);
    SetSwitch(Platform, 1, 4, onvif->compatiblemode);
    const auto rtsp = Read<NSD_RTSP_CFG_S>(device, NSD_PARAM_RTSP, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Platform, 2, 0, rtsp->authorized);
    SetValue(Platform, 2, 2, QString::number(rtsp->port));
    const auto rtp = Read<NSD_RTP_CFG_S>(device, NSD_PARAM_RTP, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Platform, 3, 0, rtp->enable);
    SetValue(Platform, 3, 2, OrNull(RecordText(rtp->url)));
    SetValue(Platform, 3, 4, QString::number(rtp->rtpport));
    const auto rtmp = Read<NSD_RTMP_CFG_S>(device, NSD_PARAM_RTMP, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Platform, 4, 0, rtmp->on);
    const auto mobile = Read<NSD_MOBILE_CFG_S>(device, NSD_PARAM_MOBILE, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Platform, 4, 2, mobile->on);
    const auto hik = Read<NSD_HIK_CFG_S>(device, NSD_PARAM_HIK, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Platform, 5, 0, hik->on);
    SetSwitch(Platform, 5, 2, hik->authorized);
    SetValue(Platform, 5, 4, QString::number(hik->port));
    const auto meari = Read<NSD_MEARI_CFG_S>(device, NSD_PARAM_MEARI, 0, &ok);
    if (!ok)
        return false;
    SetSwitch(Platform, 6, 0, meari->on);
    SetSwitch(Platform, 6, 2, meari->authorized);
    SetValue(Platform, 6, 4, QString::number(meari->port));
    return true;
}

bool FormParamInformation::FillStorageInfo(DeviceObject &device)
{
    bool ok = false;
    const auto sd = Read<NSD_SD_INFO_S>(device, NSD_PARAM_SD, 0, &ok);
    if (!ok)
        return false;
    SetValue(Storage, 0, 0, QStringLiteral("%1 M").arg(sd->total));
    SetValue(Storage, 0, 2, QStringLiteral("%1 M").arg(sd->free));
    const auto schemes = Read<NSD_SCHEME_CFG_S>(device, NSD_PARAM_SCHEME, 0, &ok);
    if (!ok)
        return false;
    const auto actions = Read<NSD_ACTION_CFG_S>(device, NSD_PARAM_ACTION, 0, &ok);
    if (!ok)
        return false;
    // Needs both records, as the schemes refer to actions by index; the cell is written only after
    // both reads succeeded.
    SetValue(Storage, 0, 4, RecordingArmed(*schemes, *actions) ? Text("Enable") : Text("Disable"));
    int result = 0;
    const auto ftp = ReadResult<NSD_FTP_CFG_S>(device, NSD_PARAM_FTP, 0, &result);
    // Only the FTP read of this table goes through NoRecord. If that returns true, the fill counts
    // as done and the NAS read below is not made.
    if (result != 0)
        return NoRecord(Storage, result);
    SetValue(Storage, 0, 6, OrNull(RecordText(ftp->url)));
    const auto nas = Read<NSD_NAS_CFG_S>(device, NSD_PARAM_NAS, 0, &ok);
    if (!ok)
        return false;
    SetValue(Storage, 1, 0, OrNull(RecordText(nas->server)));
    return true;
}

// Silent: a failed read or an answer without the RTMP count changes nothing.
bool FormParamInformation::FillUserLinkInfo(DeviceObject &device)
{
    bool ok = false;
    const auto links = Read<NSD_USER_LINK_S>(device, NSD_PARAM_USER_LINKS, 0, &ok);
    if (!ok || !links->present)
        return true;
    SetValue(UserLink, 0, 0, QString::number(links->rtmplink));
    SetValue(UserLink, 0, 2, QString::number(links->rtsplink));
    SetValue(UserLink, 0, 4, QString::number(links->netsdklink));
    SetValue(UserLink, 1, 0, QString::number(links->h5link));
    SetValue(UserLink, 1, 2, QString::number(links->mearilink));
    return true;
}

// Silent: the PTZ type name and the wiper file fall back to the texts they have.
bool FormParamInformation::FillDomeInfo(DeviceObject &device)
{
    DeviceSearchRecord search {};
    device.GetSearchInfo(&search);
    const quint32 external = search.externalType;
    QString type = DomeTypeText(external);
    // Bit 17 set and bit 16 clear, the same condition under which DomeTypeText answers "Osprey".
    // Only for this type, and on firmware that passes the version check, is the camera asked for
    // its own type name.
    const bool osprey = (external & 0x30000u) == 0x20000u;
    if (osprey && FwVersion::isNewerThan_1_0_3_24(RecordText(search.softwareVer))) {
        bool ok = false;
        const auto ptz = Read<NSD_PTZ_TYPE_S>(device, NSD_PARAM_PTZ_TYPE, 0, &ok);
        // Replaced only after a successful read; otherwise the name derived from the external type
        // stays.
        if (ok)
            type = RecordText(ptz->type);
    }
    SetValue(Dome, 0, 0, type);
    SetValue(Dome, 0, 2, ReadWiperType(device));
    return true;
}

QString FormParamInformation::ReadWiperType(DeviceObject &device)
{
    DeviceSearchRecord search {};
    device.GetSearchInfo(&search);
    // Both conditions come before the file read, so a device that is not logged in or whose
    // firmware does not pass the gate costs no transfer.
    if (!device.IsLogin() || !FwVersion::compare(RecordText(search.softwareVer), QLatin1String(kWiperGate)))
        return Tr("Unknow");
    const QByteArray file = CameraFile::Read(device, QLatin1String(kWiperFile));
    MERZAN::CHXml xml;
    // The order counts: an empty file is never parsed, and the root is asked for only after a
    // successful parse. Each of these failures gives "Unknow", so "Non-Wiper" is kept for a file
    // that was really read.
    if (file.isEmpty() || !xml.Parse(file.constData(), 1) || !xml.RootElement())
        return Tr("Unknow");
    // The presence of the node decides, not its content: a brushstart element under root means
    // "Wiper" even if it is empty.
    return xml.SelectNode("root/brushstart") ? Tr("Wiper") : Tr("Non-Wiper");
}
