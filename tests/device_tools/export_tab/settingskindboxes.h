/*
 * Supplies a single ordered list of widget object names, so that a test can walk the boxes by
 * position and look each one up by name.
 */
#pragma once

// The Export tab's settings-kind boxes in export order.

#include <QStringList>

inline const QStringList &SettingsKindBoxes()
{
    // The list is built on the first call and then kept for the rest of the run, so the returned
    // reference stays valid. Order is part of what callers get: inserting or moving a name shifts
    // the position of those after it.
    static const QStringList boxes = {
        "checkBox_deviceInfo",
        "checkBox_network",
        "checkBox_port",
        "checkBox_date",
        "checkBox_ddns",
        "checkBox_smtp",
        "checkBox_alarmCenter",
        "checkBox_uart",
        "checkBox_video",
        "checkBox_audio",
        "checkBox_img",
        "checkBox_osd",
        "checkBox_privacyMask",
        "checkBox_roi",
        "checkBox_trigger",
        "checkBox_schudule",
        "checkBox_motionDetection",
        "checkBox_io",
        "checkBox_smart",
        "checkBox_lcd",
        "checkBox_pid",
        "checkBox_face",
        "checkBox_onvif",
        "checkBox_rtsp",
        "checkBox_rtp",
        "checkBox_rtmp",
        "checkBox_hik",
        "checkBox_meari",
        "checkBox_ftp",
        "checkBox_nas",
        "checkBox_do",
        "checkBox_stitch",
        "checkBox_ipFilter",
        "checkBox_wifiap",
        "checkBox_wifi",
        "checkBox_account",
    };
    return boxes;
}
