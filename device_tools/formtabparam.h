#pragma once

#include "device_tools/deviceobject.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class DeviceTree;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class FormParamAccount;
class FormParamAlarmCenter;
class FormParamAudio;
class FormParamAutoMaintain;
class FormParamDate;
class FormParamDdns;
class FormParamDeviceInfo;
class FormParamDigitalZoom;
class FormParamFace;
class FormParamFtp;
class FormParamHik;
class FormParamHttps;
class FormParamImg;
class FormParamIO;
class FormParamIpFiltering;
class FormParamLcd;
class FormParamMask;
class FormParamMeari;
class FormParamMobileView;
class FormParamMotion;
class FormParamNas;
class FormParamNetwork;
class FormParamOnvif;
class FormParamOsd;
class FormParamPid;
class FormParamPort;
class FormParamPtz;
class FormParamPtzSetup;
class FormParamReboot;
class FormParamReset;
class FormParamRoi;
class FormParamRtmp;
class FormParamRtp;
class FormParamRtsp;
class FormParamSchedule;
class FormParamSd;
class FormParamSmart;
class FormParamSmtp;
class FormParamSpecialPreset;
class FormParamStitch;
class FormParamTrigger;
class FormParamUart;
class FormParamVideo;
class FormParamWifi;
class FormParamWifiAp;

// The "Configurations" tab: the tree of found cameras and eleven groups of settings pages.
// Every page is built once and serves every camera; selecting a camera hands its MAC to all
// pages, shows the optional pages it supports, returns to the group and page last shown for it
// and asks that one page to load. Everything runs on the GUI thread.
class FormTabParam : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGroupCount = 11;

    explicit FormTabParam(QWidget *parent = nullptr);
    ~FormTabParam() override;

    void UpdateNetState(const QString &mac, int state);
    void AddOrUpdateDevice(const QString &mac);
    // A single dropped device keeps its item.
    void RemoveDevice(const QString &mac);
    void RemoveAllRows();
    // Closes the live previews of the pages.
    void CloseVideos();
    // Selects and loads the application's current device, or the first one when there is none.
    void SyncCurrentDevice();

    // The MACs of the device items, in tree order.
    QStringList macs() const;
    // The 45 pages in the order they were built, shown or not.
    QList<QWidget *> pages() const;
    // The MAC of the device last selected here.
    QString tabDevice() const { return m_tabDevice; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_treeWidget_device_itemClicked(QTreeWidgetItem *item, int column);
    void on_pushButton_clean_clicked();
    void slot_cleanSearchObj();
    void on_tabWidget_param_currentChanged(int index);
    void on_tabWidget_mediaCfg_currentChanged(int index);
    void on_tabWidget_deviceInfoCfg_currentChanged(int index);
    void on_tabWidget_deviceManageCfg_currentChanged(int index);
    void on_tabWidget_triggerCfg_currentChanged(int index);
    void on_tabWidget_scheduleCfg_currentChanged(int index);
    void on_tabWidget_alarmCfg_currentChanged(int index);
    void on_tabWidget_platform_currentChanged(int index);
    void on_tabWidget_ptz_currentChanged(int index);
    void on_tabWidget_accountCfg_currentChanged(int index);
    void on_tabWidget_storage_currentChanged(int index);
    void on_tabWidget_maintenance_currentChanged(int index);
    void slot_tabWidget_Level_Primary_currentChanged(int index);
    void slot_tabWidget_Level_DeviceInfo_currentChanged(int index);
    void slot_tabWidget_Level_DeviceManage_currentChanged(int index);
    void slot_tabWidget_Level_Media_currentChanged(int index);
    void slot_tabWidget_Level_Trigger_currentChanged(int index);
    void slot_tabWidget_Level_Schedule_currentChanged(int index);
    void slot_tabWidget_Level_Alarm_currentChanged(int index);
    void slot_tabWidget_Level_Platform_currentChanged(int index);
    void slot_tabWidget_Level_Ptz_currentChanged(int index);
    void slot_tabWidget_Level_Account_currentChanged(int index);
    void slot_tabWidget_Level_Storage_currentChanged(int index);
    void slot_tabWidget_Level_Maintenance_currentChanged(int index);

private:
    enum Group {
        Information,
        TimeNetwork,
        Media,
        Trigger,
        Schedule,
        Alarm,
        Platform,
        Ptz,
        Account,
        Storage,
        Maintenance
    };
    struct Page
    {
        QWidget *widget;
        std::function<void(const QString &)> setMac;
        std::function<void()> request;
    };
    enum class Visibility { Keep, Show, Hide };
    struct TabInputs;
    // One optional page: where it goes when shown and what decides it.
    struct TabRule
    {
        Group group;
        QWidget *page;
        int index;
        const char *title;
        Visibility (*decide)(const TabInputs &);
    };

    void BuildForm();
    void InitPages();
    void InitTabRules();
    template<class P> P *AddPage(Group group, const char *title);
    void SetDeviceToPages(const QString &mac);
    // The visibility rules of the optional pages, in table order.
    void UpdateTabs(const QString &mac);
    void ApplyRule(const TabRule &rule, Visibility visibility);
    // Shows the group (and through it the page) last shown for the device, loading that page.
    void RestoreGroup(const DevicePtr &device);
    void OnGroupChanged(Group group, int index);
    void LoadShown(Group group, int index);
    void StopPollers();
    void RememberIndex(int slot, int index);
    static int SlotOfGroup(int group);

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_refresh = nullptr;
    QTabWidget *m_tabParam = nullptr;
    QTabWidget *m_groups[kGroupCount] = {};
    std::unique_ptr<DeviceTree> m_deviceTree;
    QVector<Page> m_pages;
    QVector<TabRule> m_rules;
    QString m_tabDevice;

    FormParamDeviceInfo *m_deviceInfo = nullptr;
    FormParamNetwork *m_network = nullptr;
    FormParamPort *m_port = nullptr;
    FormParamDate *m_date = nullptr;
    FormParamDdns *m_ddns = nullptr;
    FormParamSmtp *m_smtp = nullptr;
    FormParamAlarmCenter *m_alarmCenter = nullptr;
    FormParamUart *m_uart = nullptr;
    FormParamHttps *m_https = nullptr;
    FormParamIpFiltering *m_ipFiltering = nullptr;
    FormParamWifiAp *m_wifiAp = nullptr;
    FormParamWifi *m_wifi = nullptr;
    FormParamVideo *m_video = nullptr;
    FormParamImg *m_img = nullptr;
    FormParamAudio *m_audio = nullptr;
    FormParamOsd *m_osd = nullptr;
    FormParamMask *m_mask = nullptr;
    FormParamRoi *m_roi = nullptr;
    FormParamStitch *m_stitch = nullptr;
    FormParamTrigger *m_trigger = nullptr;
    FormParamSchedule *m_schedule = nullptr;
    FormParamMotion *m_motion = nullptr;
    FormParamIO *m_io = nullptr;
    FormParamSmart *m_smart = nullptr;
    FormParamLcd *m_lcd = nullptr;
    FormParamPid *m_pid = nullptr;
    FormParamFace *m_face = nullptr;
    FormParamOnvif *m_onvif = nullptr;
    FormParamRtsp *m_rtsp = nullptr;
    FormParamRtp *m_rtp = nullptr;
    FormParamRtmp *m_rtmp = nullptr;
    FormParamMobileView *m_mobileView = nullptr;
    FormParamHik *m_hik = nullptr;
    FormParamMeari *m_meari = nullptr;
    FormParamPtz *m_ptz = nullptr;
    FormParamPtzSetup *m_ptzSetup = nullptr;
    FormParamDigitalZoom *m_digitalZoom = nullptr;
    FormParamSpecialPreset *m_specialPreset = nullptr;
    FormParamAccount *m_account = nullptr;
    FormParamSd *m_sd = nullptr;
    FormParamFtp *m_ftp = nullptr;
    FormParamNas *m_nas = nullptr;
    FormParamReboot *m_reboot = nullptr;
    FormParamReset *m_reset = nullptr;
    FormParamAutoMaintain *m_autoMaintain = nullptr;
};
