/*
 * Maps the number of a parameter kind to what is needed to handle it: the request paths for
 * reading and writing, the export file and a factory for the converter. A kind is looked up with
 * FindParamKind, or all rows are walked through ParamKindTable; the row then supplies the path,
 * and its create function yields the object that parses or builds the XML. The rows are constant
 * and shared, whereas each create call makes a new converter. Supporting a further kind takes a
 * row here, its converter's header and, for a named kind, an enumerator in ParamKind.
 */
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

#include <new>

namespace NETSDK {

namespace {

// Factory behind the create column, instantiated once per converter class. It returns a CBaseParam
// pointer and not a T pointer, because a pointer to a function returning the derived type would
// not convert to the type of create. T therefore has to derive from CBaseParam and have a default
// constructor, and its header has to be included above, since new needs the complete class. No
// kind number is passed, so kinds 11 and 53, which both use the factory for CParamAWB, get
// converters built the same way.
template<typename T> CBaseParam *Make()
{
    // The nothrow form turns a failed allocation into null, which callers have to test before use;
    // an exception from a constructor would still pass through. Each call allocates a separate
    // object and nothing here keeps a pointer to it, so it belongs to the caller.
    return new (std::nothrow) T();
}

// Columns follow ParamKindEntry: kind, name, getPath, setPath, exportFile, exportPath, create.
// Five neighbouring columns are strings, so two swapped values still compile. The paths cannot be
// derived from each other: kind 54 reads with get=user and writes with act=user_edit. Kind 100 has
// no getPath, yet exportPath lets it be exported from get=perimeter. Kind 79 exports get=rtp into
// 000/rtp.def, the same pair as kind 78, and kind 125 does likewise with the pair of kind 54.
// Kinds 183 to 186 are read only and reuse the converters of 101, 102, 105 and 106.
const ParamKindEntry kKinds[] = {
    { 0, "NSD_PARAM_SYSINFO", "/cgi/devicemanage.cgi?get=sysinfo", nullptr, "", nullptr, &Make<CParamSys> },
    { 1, "NSD_PARAM_DEVICEINFO", "/cgi/devicemanage.cgi?get=deviceinfo",
      "/cgi/devicemanage.cgi?set=deviceinfo", "000/sys.def", nullptr, &Make<CParamDeviceInfo> },
    { 2, "NSD_PARAM_TIME", "/cgi/network.cgi?get=time", "/cgi/network.cgi?set=time", "", nullptr,
      &Make<CParamTime> },
    { 3, "NSD_PARAM_VIDEO", "/cgi/media.cgi?get=video", "/cgi/media.cgi?set=video", "000/video.def", nullptr,
      &Make<CParamVideo> },
    { 4, "NSD_PARAM_AUDIO", "/cgi/media.cgi?get=audio", "/cgi/media.cgi?set=audio", "000/audio.def", nullptr,
      &Make<CParamAudio> },
    { 5, "NSD_PARAM_OSD", "/cgi/media.cgi?get=osd", "/cgi/media.cgi?set=osd", "000/osd.def", nullptr,
      &Make<CParamOsd> },
    { 6, "NSD_PARAM_IMG", "/cgi/media.cgi?get=img", "/cgi/media.cgi?set=img", "000/img.def", nullptr,
      &Make<CParamImg> },
    { 7, "NSD_PARAM_MASK", "/cgi/media.cgi?get=mask", "/cgi/media.cgi?set=mask", "000/mask.def", nullptr,
      &Make<CParamMask> },
    { 8, "NSD_PARAM_ROI", "/cgi/media.cgi?get=roi", "/cgi/media.cgi?set=roi", "000/roi.def", nullptr,
      &Make<CParamRoi> },
    { 9, "NSD_PARAM_MOTION", "/cgi/event.cgi?get=motion", "/cgi/event.cgi?set=motion", "000/motion.def",
      nullptr, &Make<CParamMotion> },
    { 10, nullptr, "/cgi/media.cgi?get=awb", "/cgi/media.cgi?set=awb", "000/awb.def", nullptr,
      &Make<CParamAWB> },
    { 11, "NSD_PARAM_AWB", "/cgi/media.cgi?get=awb", "/cgi/media.cgi?set=awb", "000/awb.def", nullptr,
      &Make<CParamAWB> },
    { 12, "NSD_PARAM_AE", "/cgi/media.cgi?get=ae", "/cgi/media.cgi?set=ae", "000/ae.def", nullptr,
      &Make<CParamAE> },
    { 13, nullptr, "/cgi/media.cgi?get=isp", "/cgi/media.cgi?set=isp", "000/isp.def", nullptr,
      &Make<CParamIsp> },
    { 14, "NSD_PARAM_ISP", "/cgi/media.cgi?get=isp", "/cgi/media.cgi?set=isp", "000/isp.def", nullptr,
      &Make<CParamIsp> },
    { 17, "NSD_PARAM_STITCH", "/cgi/media.cgi?get=stitch", "/cgi/media.cgi?set=stitch", "000/stitch.def",
      nullptr, &Make<CParamStitch> },
    { 25, "NSD_PARAM_NET", "/cgi/network.cgi?get=net", "/cgi/network.cgi?set=net", "000/net.def", nullptr,
      &Make<CParamNet> },
    { 26, "NSD_PARAM_DDNS", "/cgi/network.cgi?get=ddns", "/cgi/network.cgi?set=ddns", "000/ddns.def", nullptr,
      &Make<CParamDdns> },
    { 27, "NSD_PARAM_ETH", "/cgi/network.cgi?get=eth", "/cgi/network.cgi?set=eth", "000/eth.def", nullptr,
      &Make<CParamEth> },
    { 28, "NSD_PARAM_NTP", "/cgi/network.cgi?get=ntp", "/cgi/network.cgi?set=ntp", "000/ntp.def", nullptr,
      &Make<CParamNtp> },
    { 29, "NSD_PARAM_FTP", "/cgi/network.cgi?get=ftp", "/cgi/network.cgi?set=ftp", "000/ftp.def", nullptr,
      &Make<CParamFtp> },
    { 30, "NSD_PARAM_SMTP", "/cgi/network.cgi?get=smtp", "/cgi/network.cgi?set=smtp", "000/smtp.def", nullptr,
      &Make<CParamSmtp> },
    { 31, "NSD_PARAM_UART", "/cgi/network.cgi?get=uart", "/cgi/network.cgi?set=uart", "000/uart.def", nullptr,
      &Make<CParamUart> },
    { 32, "NSD_PARAM_ALARM_CENTER", "/cgi/network.cgi?get=alarm_center", "/cgi/network.cgi?set=alarm_center",
      "000/alarmcenter.def", nullptr, &Make<CParamAlarmCenter> },
    { 33, "NSD_PARAM_NAS", "/cgi/network.cgi?get=nas", "/cgi/network.cgi?set=nas", "000/nas.def", nullptr,
      &Make<CParamNas> },
    { 35, "NSD_PARAM_OEM_ETH", "/cgi/network.cgi?get=oem_eth", "/cgi/network.cgi?set=oem_eth", nullptr,
      nullptr, &Make<CParamOemEth> },
    { 36, "NSD_PARAM_HTTPS", "/cgi/network.cgi?get=https", "/cgi/network.cgi?set=https", nullptr, nullptr,
      &Make<CParamHttps> },
    { 37, "NSD_PARAM_IPFILTER", "/cgi/network.cgi?get=ipfilter", "/cgi/network.cgi?set=ipfilter",
      "000/ipfilter.def", nullptr, &Make<CParamIpFilter> },
    { 38, "NSD_PARAM_WIFIAP", "/cgi/network.cgi?get=wifiap", "/cgi/network.cgi?set=wifiap", "000/wifiap.def",
      nullptr, &Make<CParamWifiAP> },
    { 39, "NSD_PARAM_WIFISTA", "/cgi/network.cgi?get=wifista", "/cgi/network.cgi?set=wifista",
      "000/wifista.def", nullptr, &Make<CParamWifiSTA> },
    { 50, "NSD_PARAM_ACTION", "/cgi/event.cgi?get=action", "/cgi/event.cgi?set=action", "000/action.def",
      nullptr, &Make<CParamAction> },
    { 51, "NSD_PARAM_SCHEME", "/cgi/event.cgi?get=scheme", "/cgi/event.cgi?set=scheme", "000/scheme.def",
      nullptr, &Make<CParamScheme> },
    { 52, "NSD_PARAM_ALARM_IO", "/cgi/event.cgi?get=alarm_io", "/cgi/event.cgi?set=alarm_io", "000/io.def",
      nullptr, &Make<CParamIO> },
    { 53, nullptr, "/cgi/media.cgi?get=awb", "/cgi/media.cgi?set=awb", "000/awb.def", nullptr,
      &Make<CParamAWB> },
    { 54, "NSD_PARAM_USER", "/cgi/devicemanage.cgi?get=user", "/cgi/devicemanage.cgi?act=user_edit",
      "000/user.def", nullptr, &Make<CParamUser> },
    { 55, nullptr, "/cgi/event.cgi?get=scheme", "/cgi/event.cgi?set=scheme", "000/scheme.def", nullptr,
      &Make<CParamScheme> },
    { 59, "NSD_PARAM_ALARM_DO", "/cgi/event.cgi?get=alarm_do", "/cgi/event.cgi?set=alarm_do", "000/docfg.def",
      nullptr, &Make<CParamDoAlarm> },
    { 60, "NSD_PARAM_REBOOT_SCHEME", "/cgi/devicemanage.cgi?get=reboot_scheme",
      "/cgi/devicemanage.cgi?set=reboot_scheme", nullptr, nullptr, &Make<CParamRebootScheme> },
    { 75, "NSD_PARAM_ONVIF", "/cgi/network.cgi?get=onvif", "/cgi/network.cgi?set=onvif", "000/onvif.def",
      nullptr, &Make<CParamOnvif> },
    { 76, "NSD_PARAM_RTSP", "/cgi/network.cgi?get=rtsp", "/cgi/network.cgi?set=rtsp", "000/rtsp.def", nullptr,
      &Make<CParamRtsp> },
    { 78, "NSD_PARAM_RTP", "/cgi/network.cgi?get=rtp", "/cgi/network.cgi?set=rtp", "000/rtp.def", nullptr,
      &Make<CParamRtp> },
    { 79, "NSD_PARAM_MOBILE", "/cgi/network.cgi?get=mobile", "/cgi/network.cgi?set=mobile", "000/rtp.def",
      "/cgi/network.cgi?get=rtp", &Make<CParamMobile> },
    { 80, "NSD_PARAM_RTMP", "/cgi/network.cgi?get=rtmp", "/cgi/network.cgi?set=rtmp", "000/rtmp.def", nullptr,
      &Make<CParamRTMP> },
    { 81, "NSD_PARAM_HIK", "/cgi/network.cgi?get=hik", "/cgi/network.cgi?set=hik", "000/hik.def", nullptr,
      &Make<CParamHik> },
    { 82, "NSD_PARAM_MEARI", "/cgi/network.cgi?get=meari", "/cgi/network.cgi?set=meari", "000/meari.def",
      nullptr, &Make<CParamMeari> },
    { 100, nullptr, nullptr, "/cgi/ai.cgi?set=perimeter", "000/perimeter.def", "/cgi/ai.cgi?get=perimeter",
      &Make<CParamPerimeter> },
    { 101, "NSD_PARAM_PERIMETER", "/cgi/ai.cgi?get=perimeter", "/cgi/ai.cgi?set=perimeter",
      "000/perimeter.def", nullptr, &Make<CParamPerimeter> },
    { 102, "NSD_PARAM_LINECROSSING", "/cgi/ai.cgi?get=linecrossing", "/cgi/ai.cgi?set=linecrossing",
      "000/linecrossing.def", nullptr, &Make<CParamLineCrossing> },
    { 105, "NSD_PARAM_PERIMETER_INTRUSION", "/cgi/ai.cgi?get=perimeterintrusion",
      "/cgi/ai.cgi?set=perimeterintrusion", "000/perimeterintrusion.def", nullptr,
      &Make<CParamPerimeterIntrusion> },
    { 106, "NSD_PARAM_FACE", "/cgi/ai.cgi?get=face", "/cgi/ai.cgi?set=face", "000/face.def", nullptr,
      &Make<CParamFace> },
    { 125, "NSD_PARAM_PTZ", "/cgi/ptz.cgi?get=ptz", "/cgi/ptz.cgi?set=ptz", "000/user.def",
      "/cgi/devicemanage.cgi?get=user", &Make<CParamPtz> },
    { 126, "NSD_PARAM_PRESET", "/cgi/ptz.cgi?get=preset", "/cgi/ptz.cgi?act=preset_add", nullptr, nullptr,
      &Make<CParamPreset> },
    { 127, "NSD_PARAM_TOUR", "/cgi/ptz.cgi?get=tour", "/cgi/ptz.cgi?act=tour_add", nullptr, nullptr,
      &Make<CParamTour> },
    { 128, "NSD_PARAM_TRACK", "/cgi/ptz.cgi?get=track", nullptr, nullptr, nullptr, &Make<CParamTrack> },
    { 136, "NSD_PARAM_DIGITPTZ", "/cgi/media.cgi?get=digitptz", "/cgi/media.cgi?set=digitptz",
      "000/digitptz.def", nullptr, &Make<CParamDigitPtz> },
    { 170, "NSD_PARAM_SD", "/cgi/storage.cgi?get=sd", nullptr, nullptr, nullptr, &Make<CParamStorage> },
    { 171, "NSD_PARAM_VOICE_FILE_LIST", "/cgi/event.cgi?act=alarm_voice_file_list", nullptr, nullptr, nullptr,
      &Make<CParamVoiceFile> },
    { 172, "NSD_PARAM_ONVIFEX", "/cgi/network.cgi?get=onvifex", "/cgi/network.cgi?set=onvifex",
      "fixed/sysinfo.ini", nullptr, &Make<CParamOnvifEx> },
    { 173, "NSD_PARAM_MOBILE_CUID", "/cgi/network.cgi?get=mobile_cuid", nullptr, nullptr, nullptr,
      &Make<CParamMobileCUID> },
    { 174, "NSD_PARAM_SYSMODULE", "/cgi/devicemanage.cgi?get=sysmodule", nullptr, nullptr, nullptr,
      &Make<CParamSysModule> },
    { 175, "NSD_PARAM_FTP_TEST", "/cgi/network.cgi?get=ftp_test", nullptr, nullptr, nullptr,
      &Make<CParamFtpTest> },
    { 176, "NSD_PARAM_SMTP_TEST", "/cgi/network.cgi?get=smtp_test", nullptr, nullptr, nullptr,
      &Make<CParamSmtpTest> },
    { 177, "NSD_PARAM_RESOURCE_MONITOR", "/cgi/devicemanage.cgi?get=resource_monitor", nullptr, nullptr,
      nullptr, &Make<CParamResourceMonitor> },
    { 178, "NSD_PARAM_SYS_CAP_ALL", "/cgi/ability.cgi?ability=sys_cap_all", nullptr, nullptr, nullptr,
      &Make<CParamSysCapability> },
    { 179, "NSD_PARAM_USER_LINKS", "/cgi/network.cgi?act=user_links", nullptr, nullptr, nullptr,
      &Make<CParamUserLink> },
    { 180, "NSD_PARAM_HTTPS_FILE_LIST", "/cgi/event.cgi?act=https_file_list", nullptr, nullptr, nullptr,
      &Make<CParamHttpsFile> },
    { 181, "NSD_PARAM_NASINFO", "/cgi/storage.cgi?get=nasinfo", nullptr, nullptr, nullptr,
      &Make<CParamNasInfo> },
    { 182, "NSD_PARAM_FACEEX", "/cgi/ai.cgi?get=faceex", "/cgi/ai.cgi?set=faceex", "000/face.def", nullptr,
      &Make<CParamFace> },
    { 183, "NSD_PARAM_PERIMETER_DEF", "/cgi/ai.cgi?get=perimeter_def", nullptr, nullptr, nullptr,
      &Make<CParamPerimeter> },
    { 184, "NSD_PARAM_LINECROSSING_DEF", "/cgi/ai.cgi?get=linecrossing_def", nullptr, nullptr, nullptr,
      &Make<CParamLineCrossing> },
    { 185, "NSD_PARAM_PERIMETER_INTRUSION_DEF", "/cgi/ai.cgi?get=perimeterintrusion_def", nullptr, nullptr,
      nullptr, &Make<CParamPerimeterIntrusion> },
    { 186, "NSD_PARAM_FACE_DEF", "/cgi/ai.cgi?get=face_def", nullptr, nullptr, nullptr, &Make<CParamFace> },
    { 187, "NSD_PARAM_WORKINGSTATUS", "/cgi/ai.cgi?get=workingstatus", "/cgi/ai.cgi?set=workingstatus",
      nullptr, nullptr, &Make<CParamWorkingStatus> },
    { 188, "NSD_PARAM_AI_RULE_NUM",
      "/cgi/ability.cgi?ability=max_ai_vg_rule,max_ai_region_rule,max_ai_pv_rule,max_ai_face_rule", nullptr,
      nullptr, nullptr, &Make<CParamAiAreaRuleNum> },
    { 189, "NSD_PARAM_OEM_FILE_LIST", "/cgi/event.cgi?act=oem_file_list", nullptr, nullptr, nullptr,
      &Make<CParamOemFiles> },
    { 190, "NSD_PARAM_PTZ_TYPE", "/cgi/ptz.cgi?get=ptz_type", nullptr, nullptr, nullptr,
      &Make<CParamPtzType> },
    { 191, "NSD_PARAM_WIFI_APCONNECT", "/cgi/network.cgi?get=wifi_apconnect", nullptr, nullptr, nullptr,
      &Make<CParamWifiApConnect> },
    { 192, "NSD_PARAM_WIFI_SCAN", "/cgi/network.cgi?get=wifi_scan", nullptr, nullptr, nullptr,
      &Make<CParamWifiScan> },
};

} // namespace

// Scans the rows for an exact match. The kind cannot serve as an array index, because the numbers
// have gaps: kinds 0 to 14 sit at their own index, but 17 follows at index 15 and the last kind,
// 192, at index 77. The returned pointer refers to the static table, so it stays valid for the
// whole run and must not be freed. Finding a row does not mean that each operation exists; kind
// 170, for example, has a null setPath, so the path has to be tested as well.
const ParamKindEntry *FindParamKind(int kind)
{
    // Iterating by reference matters, because the address of entry is returned; with a copy per
    // step it would point at a local that is gone once the function returns.
    for (const ParamKindEntry &entry : kKinds) {
        // The first match ends the search, so a second row with the same number would be
        // unreachable. The numbers are unique in this table, and kinds that share a converter,
        // such as 51 and 55, still have a row each.
        if (entry.kind == kind)
            return &entry;
    }
    // Reached for negative numbers, numbers above 192 and the gaps between, such as 34 or 77.
    // Callers have to check for null before they read a path or call create.
    return nullptr;
}

// Hands out the table itself and not a copy, so the caller may read the rows for as long as the
// program runs but must not free them. There is no end marker row: the count is the bound for a
// walk. A walk meets kinds that repeat settings, for example 10, 11 and 53, which all name
// 000/awb.def, and rows whose name, paths or export file are null, so those columns need a test
// before they are used as text.
const ParamKindEntry *ParamKindTable(size_t *count)
{
    // A null count is accepted for callers that want just the start of the table. The division
    // gives the number of rows, 78 here, and follows the table when rows are added. It works
    // because kKinds is still an array in this scope; applied to the returned pointer, sizeof
    // would give the size of a pointer.
    if (count)
        *count = sizeof(kKinds) / sizeof(kKinds[0]);
    // The array decays to a pointer to its first row, kind 0, which loses the length and is why it
    // is reported separately.
    return kKinds;
}

} // namespace NETSDK
