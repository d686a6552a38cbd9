// Every record converter's Parse on any answer: the first byte picks the kind from
// the kind table, the second the channel; the rest is the answer body. Each record
// lives in a heap block of exactly its own size, so AddressSanitizer sees a converter
// that writes (or a Build that reads) past its record.
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/paramkindtable.h"

#include "device_protocol/paramaction.h"
#include "device_protocol/paramae.h"
#include "device_protocol/paramaiarearulenum.h"
#include "device_protocol/paramalarmcenter.h"
#include "device_protocol/paramaudio.h"
#include "device_protocol/paramawb.h"
#include "device_protocol/paramddns.h"
#include "device_protocol/paramdeviceinfo.h"
#include "device_protocol/paramdigitptz.h"
#include "device_protocol/paramdoalarm.h"
#include "device_protocol/parameth.h"
#include "device_protocol/paramface.h"
#include "device_protocol/paramftp.h"
#include "device_protocol/paramftptest.h"
#include "device_protocol/paramhik.h"
#include "device_protocol/paramhttps.h"
#include "device_protocol/paramhttpsfile.h"
#include "device_protocol/paramimg.h"
#include "device_protocol/paramio.h"
#include "device_protocol/paramipfilter.h"
#include "device_protocol/paramisp.h"
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/parammask.h"
#include "device_protocol/parammeari.h"
#include "device_protocol/parammobile.h"
#include "device_protocol/parammobilecuid.h"
#include "device_protocol/parammotion.h"
#include "device_protocol/paramnas.h"
#include "device_protocol/paramnasinfo.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/paramntp.h"
#include "device_protocol/paramoemeth.h"
#include "device_protocol/paramoemfiles.h"
#include "device_protocol/paramonvif.h"
#include "device_protocol/paramonvifex.h"
#include "device_protocol/paramosd.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/paramperimeterintrusion.h"
#include "device_protocol/parampreset.h"
#include "device_protocol/paramptz.h"
#include "device_protocol/paramptztype.h"
#include "device_protocol/paramrebootscheme.h"
#include "device_protocol/paramresourcemonitor.h"
#include "device_protocol/paramroi.h"
#include "device_protocol/paramrtmp.h"
#include "device_protocol/paramrtp.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramscheme.h"
#include "device_protocol/paramsmtp.h"
#include "device_protocol/paramsmtptest.h"
#include "device_protocol/paramstitch.h"
#include "device_protocol/paramstorage.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"
#include "device_protocol/paramsysmodule.h"
#include "device_protocol/paramtime.h"
#include "device_protocol/paramtour.h"
#include "device_protocol/paramtrack.h"
#include "device_protocol/paramuart.h"
#include "device_protocol/paramuser.h"
#include "device_protocol/paramuserlink.h"
#include "device_protocol/paramvideo.h"
#include "device_protocol/paramvoicefile.h"
#include "device_protocol/paramwifiap.h"
#include "device_protocol/paramwifiapconnect.h"
#include "device_protocol/paramwifiscan.h"
#include "device_protocol/paramwifista.h"
#include "device_protocol/paramworkingstatus.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace NETSDK;

namespace {

// The record a kind's converter reads into, and the one its Build takes (a single entry
// for the list kinds that write one item at a time).
struct RecordSizes
{
    // Compared with the kind of the chosen ParamKindEntry; it is a key and not an index into
    // kSizes.
    int kind;
    // Size in bytes of the heap block handed to Parse. It has to be the size of the very type the
    // converter writes: a larger value would hide an overrun, a smaller one would report a correct
    // write.
    size_t parse;
    // Size in bytes of the block handed to Build. It differs from parse for kinds 50, 54, 126 and
    // 127, where a list is read but one action, user, preset or tour is written.
    size_t build;
};

// One row for each kind that can be created. The numbers have gaps (14 is followed by 17), so rows
// are found by value. Several kinds share a record type, such as 10, 11 and 53, and each still
// needs its own row.
const RecordSizes kSizes[] = {
    { 0, sizeof(NSD_SYS_INFO_S), sizeof(NSD_SYS_INFO_S) },
    { 1, sizeof(NSD_DEVICE_INFO_CFG_S), sizeof(NSD_DEVICE_INFO_CFG_S) },
    { 2, sizeof(NSD_TIME_CFG_S), sizeof(NSD_TIME_CFG_S) },
    { 3, sizeof(NSD_VIDEO_CFG_S), sizeof(NSD_VIDEO_CFG_S) },
    { 4, sizeof(NSD_AUDIO_CFG_S), sizeof(NSD_AUDIO_CFG_S) },
    { 5, sizeof(NSD_OSD_CFG_S), sizeof(NSD_OSD_CFG_S) },
    { 6, sizeof(NSD_IMG_CFG_S), sizeof(NSD_IMG_CFG_S) },
    { 7, sizeof(NSD_MASK_CFG_S), sizeof(NSD_MASK_CFG_S) },
    { 8, sizeof(NSD_ROI_CFG_S), sizeof(NSD_ROI_CFG_S) },
    { 9, sizeof(NSD_MOTION_CFG_S), sizeof(NSD_MOTION_CFG_S) },
    { 10, sizeof(NSD_AWB_CFG_S), sizeof(NSD_AWB_CFG_S) },
    { 11, sizeof(NSD_AWB_CFG_S), sizeof(NSD_AWB_CFG_S) },
    { 12, sizeof(NSD_AE_CFG_S), sizeof(NSD_AE_CFG_S) },
    { 13, sizeof(NSD_ISP_CFG_S), sizeof(NSD_ISP_CFG_S) },
    { 14, sizeof(NSD_ISP_CFG_S), sizeof(NSD_ISP_CFG_S) },
    { 17, sizeof(NSD_STITCH_CFG_S), sizeof(NSD_STITCH_CFG_S) },
    { 25, sizeof(NSD_NET_CFG_S), sizeof(NSD_NET_CFG_S) },
    { 26, sizeof(NSD_DDNS_CFG_S), sizeof(NSD_DDNS_CFG_S) },
    { 27, sizeof(NSD_ETH_CFG_S), sizeof(NSD_ETH_CFG_S) },
    { 28, sizeof(NSD_NTP_CFG_S), sizeof(NSD_NTP_CFG_S) },
    { 29, sizeof(NSD_FTP_CFG_S), sizeof(NSD_FTP_CFG_S) },
    { 30, sizeof(NSD_SMTP_CFG_S), sizeof(NSD_SMTP_CFG_S) },
    { 31, sizeof(NSD_UART_CFG_S), sizeof(NSD_UART_CFG_S) },
    { 32, sizeof(NSD_ALARM_CENTER_CFG_S), sizeof(NSD_ALARM_CENTER_CFG_S) },
    { 33, sizeof(NSD_NAS_CFG_S), sizeof(NSD_NAS_CFG_S) },
    { 35, sizeof(NSD_OEM_ETH_CFG_S), sizeof(NSD_OEM_ETH_CFG_S) },
    { 36, sizeof(NSD_HTTPS_CFG_S), sizeof(NSD_HTTPS_CFG_S) },
    { 37, sizeof(NSD_IP_FILTER_CFG_S), sizeof(NSD_IP_FILTER_CFG_S) },
    { 38, sizeof(NSD_WIFI_AP_MODE_CFG_S), sizeof(NSD_WIFI_AP_MODE_CFG_S) },
    { 39, sizeof(NSD_WIFI_STA_MODE_CFG_S), sizeof(NSD_WIFI_STA_MODE_CFG_S) },
    { 50, sizeof(NSD_ACTION_CFG_S), sizeof(NSD_ACTION_S) },
    { 51, sizeof(NSD_SCHEME_CFG_S), sizeof(NSD_SCHEME_CFG_S) },
    { 52, sizeof(NSD_ALARM_IN_CFG_S), sizeof(NSD_ALARM_IN_CFG_S) },
    { 53, sizeof(NSD_AWB_CFG_S), sizeof(NSD_AWB_CFG_S) },
    { 54, sizeof(NSD_USER_CFG_S), sizeof(NSD_USER_S) },
    { 55, sizeof(NSD_SCHEME_CFG_S), sizeof(NSD_SCHEME_CFG_S) },
    { 59, sizeof(NSD_ALARM_OUT_CFG_S), sizeof(NSD_ALARM_OUT_CFG_S) },
    { 60, sizeof(NSD_REBOOT_SCHEME_CFG_S), sizeof(NSD_REBOOT_SCHEME_CFG_S) },
    { 75, sizeof(NSD_ONVIF_CFG_S), sizeof(NSD_ONVIF_CFG_S) },
    { 76, sizeof(NSD_RTSP_CFG_S), sizeof(NSD_RTSP_CFG_S) },
    { 78, sizeof(NSD_RTP_CFG_S), sizeof(NSD_RTP_CFG_S) },
    { 79, sizeof(NSD_MOBILE_CFG_S), sizeof(NSD_MOBILE_CFG_S) },
    { 80, sizeof(NSD_RTMP_CFG_S), sizeof(NSD_RTMP_CFG_S) },
    { 81, sizeof(NSD_HIK_CFG_S), sizeof(NSD_HIK_CFG_S) },
    { 82, sizeof(NSD_MEARI_CFG_S), sizeof(NSD_MEARI_CFG_S) },
    { 100, sizeof(NSD_PERIMETER_CFG_S), sizeof(NSD_PERIMETER_CFG_S) },
    { 101, sizeof(NSD_PERIMETER_CFG_S), sizeof(NSD_PERIMETER_CFG_S) },
    { 102, sizeof(NSD_LINE_CROSSING_CFG_S), sizeof(NSD_LINE_CROSSING_CFG_S) },
    { 105, sizeof(NSD_PERIMETER_INTRUSION_CFG_S), sizeof(NSD_PERIMETER_INTRUSION_CFG_S) },
    { 106, sizeof(NSD_FACE_CFG_S), sizeof(NSD_FACE_CFG_S) },
    { 125, sizeof(NSD_PTZ_CFG_S), sizeof(NSD_PTZ_CFG_S) },
    { 126, sizeof(NSD_PTZ_PRESET_CFG_S), sizeof(NSD_PTZ_PRESET_S) },
    { 127, sizeof(NSD_PTZ_TOUR_CFG_S), sizeof(NSD_PTZ_TOUR_S) },
    { 128, sizeof(NSD_PTZ_TRACK_CFG_S), sizeof(NSD_PTZ_TRACK_CFG_S) },
    { 136, sizeof(NSD_DIGIT_PTZ_CFG_S), sizeof(NSD_DIGIT_PTZ_CFG_S) },
    { 170, sizeof(NSD_SD_INFO_S), sizeof(NSD_SD_INFO_S) },
    { 171, sizeof(NSD_VOICE_FILE_LIST_S), sizeof(NSD_VOICE_FILE_LIST_S) },
    { 172, sizeof(NSD_ONVIF_EX_CFG_S), sizeof(NSD_ONVIF_EX_CFG_S) },
    { 173, sizeof(NSD_MOBILE_CUID_S), sizeof(NSD_MOBILE_CUID_S) },
    { 174, sizeof(NSD_SYS_MODULE_S), sizeof(NSD_SYS_MODULE_S) },
    { 175, sizeof(NSD_FTP_TEST_S), sizeof(NSD_FTP_TEST_S) },
    { 176, sizeof(NSD_SMTP_TEST_S), sizeof(NSD_SMTP_TEST_S) },
    { 177, sizeof(NSD_RESOURCE_MONITOR_S), sizeof(NSD_RESOURCE_MONITOR_S) },
    { 178, sizeof(SysCapability), sizeof(SysCapability) },
    { 179, sizeof(NSD_USER_LINK_S), sizeof(NSD_USER_LINK_S) },
    { 180, sizeof(NSD_HTTPS_FILE_LIST_S), sizeof(NSD_HTTPS_FILE_LIST_S) },
    { 181, sizeof(NSD_NAS_INFO_S), sizeof(NSD_NAS_INFO_S) },
    { 182, sizeof(NSD_FACE_CFG_S), sizeof(NSD_FACE_CFG_S) },
    { 183, sizeof(NSD_PERIMETER_CFG_S), sizeof(NSD_PERIMETER_CFG_S) },
    { 184, sizeof(NSD_LINE_CROSSING_CFG_S), sizeof(NSD_LINE_CROSSING_CFG_S) },
    { 185, sizeof(NSD_PERIMETER_INTRUSION_CFG_S), sizeof(NSD_PERIMETER_INTRUSION_CFG_S) },
    { 186, sizeof(NSD_FACE_CFG_S), sizeof(NSD_FACE_CFG_S) },
    { 187, sizeof(NSD_AI_WORKING_STATUS_S), sizeof(NSD_AI_WORKING_STATUS_S) },
    { 188, sizeof(NSD_AI_RULE_NUM_S), sizeof(NSD_AI_RULE_NUM_S) },
    { 189, sizeof(NSD_OEM_FILE_LIST_S), sizeof(NSD_OEM_FILE_LIST_S) },
    { 190, sizeof(NSD_PTZ_TYPE_S), sizeof(NSD_PTZ_TYPE_S) },
    { 191, sizeof(NSD_WIFI_AP_CONNECT_S), sizeof(NSD_WIFI_AP_CONNECT_S) },
    { 192, sizeof(NSD_WIFI_SCAN_AP), sizeof(NSD_WIFI_SCAN_AP) },
};

// Linear search by kind. The result points into the static table, so it stays valid and is not
// freed by the caller; null means that the kind has no row.
const RecordSizes *SizesOf(int kind)
{
    for (const RecordSizes &sizes : kSizes) {
        if (sizes.kind == kind)
            return &sizes;
    }
    return nullptr;
}

} // namespace

// Takes one input through the whole path: pick a converter, parse the XML, fill a record, then
// build XML from that record. The outcome is not compared with anything; a run fails through a
// sanitizer report, a crash or the abort for a missing size row.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two selector bytes are needed before the body; a size of exactly 2 goes on with an empty
    // body.
    if (size < 2)
        return 0;
    size_t count = 0;
    const ParamKindEntry *table = ParamKindTable(&count);
    // The remainder keeps the index inside the table: with 70 entries, a first byte of 75 would
    // pick entry 5. Adding or moving table entries therefore changes which kind a saved input
    // reaches.
    const ParamKindEntry &entry = table[data[0] % count];
    const RecordSizes *sizes = SizesOf(entry.kind);
    // Tested before the size row, so a table entry without a create function needs no row in
    // kSizes.
    if (!entry.create)
        return 0;
    if (!sizes)
        std::abort(); // a kind without its record size here: add it to kSizes
    // The second byte serves twice: its low two bits give a channel from 0 to 3, its upper six a
    // further argument from 0 to 63. For 14 that is channel 2 and argument 3.
    const int channel = data[1] % 4;
    // The copy supplies the terminating zero that the raw input lacks. Parse receives a bare
    // pointer without a length, so it could otherwise run past the end of data.
    const std::string body(reinterpret_cast<const char *>(data + 2), size - 2);

    MERZAN::CHXml doc;
    // Text that the XML parser rejects ends the run here, so converters are tried only on
    // documents it accepted.
    if (!doc.Parse(body.c_str(), 1))
        return 0;
    // A new converter for each input, owned here and deleted on every way out, so members set by
    // one input are not carried into the next.
    std::unique_ptr<CBaseParam> converter(entry.create());
    if (!converter)
        return 0;
    // The trailing parentheses zero the block. Without them, fields that the answer does not set
    // would hold leftover heap bytes, and Build could behave differently for the same input. The
    // array form of unique_ptr is needed to match new[] with delete[].
    std::unique_ptr<unsigned char[]> record(new unsigned char[sizes->parse]());
    // Nothing Parse may report is looked at, so Build below also runs on a record that was filled
    // only in part or is still all zero.
    converter->Parse(&doc, record.get(), channel, data[1] >> 2, 0);
    // A block of its own instead of a pointer into record: for the list kinds, a Build that reads
    // past its single entry leaves this block, while inside the list it would land on the next
    // bytes unnoticed.
    std::unique_ptr<unsigned char[]> item(new unsigned char[sizes->build]());
    // Copies only what both blocks hold. For kind 50 that is the first sizeof(NSD_ACTION_S) bytes
    // of the list record; copying the full parse size would overrun item in this harness and not
    // in a converter.
    std::memcpy(item.get(), record.get(), std::min(sizes->parse, sizes->build));
    std::string xml;
    // Gets the same channel and six-bit argument as Parse. The text is dropped afterwards, since
    // the call is made for its reads of item and its handling of odd field values.
    converter->Build(item.get(), &xml, channel, data[1] >> 2);
    return 0;
}
