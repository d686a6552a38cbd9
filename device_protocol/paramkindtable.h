#pragma once

#include <cstddef>

// Parameter kinds (ParamKind): the number by which a caller names one group of
// camera settings. Kinds 10 and 53 are NSD_PARAM_AWB, 13 is NSD_PARAM_ISP, 55 is
// NSD_PARAM_SCHEME and 100 writes NSD_PARAM_PERIMETER; they have no name of their own.
enum ParamKind {
    NSD_PARAM_SYSINFO = 0,
    NSD_PARAM_DEVICEINFO = 1,
    NSD_PARAM_TIME = 2,
    NSD_PARAM_VIDEO = 3,
    NSD_PARAM_AUDIO = 4,
    NSD_PARAM_OSD = 5,
    NSD_PARAM_IMG = 6,
    NSD_PARAM_MASK = 7,
    NSD_PARAM_ROI = 8,
    NSD_PARAM_MOTION = 9,
    NSD_PARAM_AWB = 11,
    NSD_PARAM_AE = 12,
    NSD_PARAM_ISP = 14,
    NSD_PARAM_STITCH = 17,
    NSD_PARAM_NET = 25,
    NSD_PARAM_DDNS = 26,
    NSD_PARAM_ETH = 27,
    NSD_PARAM_NTP = 28,
    NSD_PARAM_FTP = 29,
    NSD_PARAM_SMTP = 30,
    NSD_PARAM_UART = 31,
    NSD_PARAM_ALARM_CENTER = 32,
    NSD_PARAM_NAS = 33,
    NSD_PARAM_OEM_ETH = 35,
    NSD_PARAM_HTTPS = 36,
    NSD_PARAM_IPFILTER = 37,
    NSD_PARAM_WIFIAP = 38,
    NSD_PARAM_WIFISTA = 39,
    NSD_PARAM_ACTION = 50,
    NSD_PARAM_SCHEME = 51,
    NSD_PARAM_ALARM_IO = 52,
    NSD_PARAM_USER = 54,
    NSD_PARAM_ALARM_DO = 59,
    NSD_PARAM_REBOOT_SCHEME = 60,
    NSD_PARAM_ONVIF = 75,
    NSD_PARAM_RTSP = 76,
    NSD_PARAM_RTP = 78,
    NSD_PARAM_MOBILE = 79,
    NSD_PARAM_RTMP = 80,
    NSD_PARAM_HIK = 81,
    NSD_PARAM_MEARI = 82,
    NSD_PARAM_PERIMETER = 101,
    NSD_PARAM_LINECROSSING = 102,
    NSD_PARAM_PERIMETER_INTRUSION = 105,
    NSD_PARAM_FACE = 106,
    NSD_PARAM_PTZ = 125,
    NSD_PARAM_PRESET = 126,
    NSD_PARAM_TOUR = 127,
    NSD_PARAM_TRACK = 128,
    NSD_PARAM_DIGITPTZ = 136,
    NSD_PARAM_SD = 170,
    NSD_PARAM_VOICE_FILE_LIST = 171,
    NSD_PARAM_ONVIFEX = 172,
    NSD_PARAM_MOBILE_CUID = 173,
    NSD_PARAM_SYSMODULE = 174,
    NSD_PARAM_FTP_TEST = 175,
    NSD_PARAM_SMTP_TEST = 176,
    NSD_PARAM_RESOURCE_MONITOR = 177,
    NSD_PARAM_SYS_CAP_ALL = 178,
    NSD_PARAM_USER_LINKS = 179,
    NSD_PARAM_HTTPS_FILE_LIST = 180,
    NSD_PARAM_NASINFO = 181,
    NSD_PARAM_FACEEX = 182,
    NSD_PARAM_PERIMETER_DEF = 183,
    NSD_PARAM_LINECROSSING_DEF = 184,
    NSD_PARAM_PERIMETER_INTRUSION_DEF = 185,
    NSD_PARAM_FACE_DEF = 186,
    NSD_PARAM_WORKINGSTATUS = 187,
    NSD_PARAM_AI_RULE_NUM = 188,
    NSD_PARAM_OEM_FILE_LIST = 189,
    NSD_PARAM_PTZ_TYPE = 190,
    NSD_PARAM_WIFI_APCONNECT = 191,
    NSD_PARAM_WIFI_SCAN = 192,
};

namespace NETSDK {

class CBaseParam;

// One row of the kind table: the paths of a kind, its export file and its
// converter. A null path means the kind cannot be read (get), written (set) or
// exported (exportFile); an empty exportFile means the kind is fetched by an
// export but nothing is written.
struct ParamKindEntry
{
    int kind;
    const char *name; // NSD_PARAM_ name; null for a kind that repeats another
    const char *getPath; // path and query of a read
    const char *setPath; // path and query of a write
    const char *exportFile; // below the export folder: "000/video.def", "fixed/sysinfo.ini"
    const char *exportPath; // fetched by an export instead of getPath; null: getPath
    CBaseParam *(*create)(); // a new converter, or null when memory runs out

    // The path an export fetches.
    const char *ExportPath() const { return exportPath ? exportPath : getPath; }
};

// The row of a kind, or null for a number without an entry (reserved and unknown
// kinds, and everything outside 0 to 192).
const ParamKindEntry *FindParamKind(int kind);

// The whole table in kind order.
const ParamKindEntry *ParamKindTable(size_t *count);

// The one kind that a camera can check (the time record) and its path.
constexpr int kCheckParamKind = 2;
constexpr const char *kCheckParamPath = "/cgi/network.cgi?check=time";

} // namespace NETSDK
