/*
 * Shows a device tree beside eleven groups of parameter pages and keeps both on one device.
 * Selecting a device sets m_tabDevice, hands the MAC to the pages, applies the tab rules and last
 * restores the group and tab stored for that device, which makes the page load. A tab change runs
 * two slots in turn: the loading handler, bound by object name, stops jobs of the group's pages
 * and asks the shown page for its parameters; the memory slot then stores the index in the
 * device's tab state. Refresh drops the devices and searches again.
 */
#include "device_tools/formtabparam.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/recordtext.h"
#include "device_tools/widgets/devicetree.h"

#include "core_base/fwversion.h"

#include "device_tools/pages/event/formparamface.h"
#include "device_tools/pages/event/formparamio.h"
#include "device_tools/pages/event/formparamlcd.h"
#include "device_tools/pages/event/formparammotion.h"
#include "device_tools/pages/event/formparampid.h"
#include "device_tools/pages/event/formparamschedule.h"
#include "device_tools/pages/event/formparamsmart.h"
#include "device_tools/pages/event/formparamtrigger.h"
#include "device_tools/pages/media/formparamaudio.h"
#include "device_tools/pages/media/formparamimg.h"
#include "device_tools/pages/media/formparammask.h"
#include "device_tools/pages/media/formparamosd.h"
#include "device_tools/pages/media/formparamroi.h"
#include "device_tools/pages/media/formparamstitch.h"
#include "device_tools/pages/media/formparamvideo.h"
#include "device_tools/pages/network/formparamalarmcenter.h"
#include "device_tools/pages/network/formparamdate.h"
#include "device_tools/pages/network/formparamddns.h"
#include "device_tools/pages/network/formparamftp.h"
#include "device_tools/pages/network/formparamhttps.h"
#include "device_tools/pages/network/formparamipfiltering.h"
#include "device_tools/pages/network/formparamnetwork.h"
#include "device_tools/pages/network/formparamport.h"
#include "device_tools/pages/network/formparamsmtp.h"
#include "device_tools/pages/network/formparamuart.h"
#include "device_tools/pages/network/formparamwifi.h"
#include "device_tools/pages/network/formparamwifiap.h"
#include "device_tools/pages/platform/formparamhik.h"
#include "device_tools/pages/platform/formparammeari.h"
#include "device_tools/pages/platform/formparammobileview.h"
#include "device_tools/pages/platform/formparamonvif.h"
#include "device_tools/pages/platform/formparamrtmp.h"
#include "device_tools/pages/platform/formparamrtp.h"
#include "device_tools/pages/platform/formparamrtsp.h"
#include "device_tools/pages/ptz/formparamdigitalzoom.h"
#include "device_tools/pages/ptz/formparamptz.h"
#include "device_tools/pages/ptz/formparamptzsetup.h"
#include "device_tools/pages/ptz/formparamspecialpreset.h"
#include "device_tools/pages/system/formparamaccount.h"
#include "device_tools/pages/system/formparamautomaintain.h"
#include "device_tools/pages/system/formparamdeviceinfo.h"
#include "device_tools/pages/system/formparamnas.h"
#include "device_tools/pages/system/formparamreboot.h"
#include "device_tools/pages/system/formparamreset.h"
#include "device_tools/pages/system/formparamsd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <mutex>

namespace {

// Pause in milliseconds between a click on Refresh and the removal of the devices.
constexpr int kRefreshDelayMs = 100;

// The eleven groups: title, tab page, its grid and the group's tab widget.
struct GroupForm
{
    const char *title;
    const char *tab;
    const char *grid;
    // Object name from which connectSlotsByName finds the slot, as in
    // on_tabWidget_mediaCfg_currentChanged; a name changed on one side only leaves the group
    // without its loading handler.
    const char *tabWidget;
};
// Indexed by Group value: the place of an entry must agree with the enum and with the memory table
// in the constructor, and it decides the order of the tabs.
const GroupForm kGroupForms[FormTabParam::kGroupCount] = {
    { QT_TRANSLATE_NOOP("FormTabParam", "Information"), "tab_devideInfo", "gridLayout_11",
      "tabWidget_deviceInfoCfg" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Time and Network"), "tab_deviceManage", "gridLayout_3",
      "tabWidget_deviceManageCfg" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Media Setup"), "tab_meidaCfg", "gridLayout_2",
      "tabWidget_mediaCfg" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Trigger"), "tab_trigger", "gridLayout_7", "tabWidget_triggerCfg" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Schedule Setup"), "tab_schedule", "gridLayout_8",
      "tabWidget_scheduleCfg" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Alarm Setup"), "tab_alarm", "gridLayout_9", "tabWidget_alarmCfg" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Services Security"), "tab_platform", "gridLayout_6",
      "tabWidget_platform" },
    { QT_TRANSLATE_NOOP("FormTabParam", "PTZ"), "tab_ptz", "gridLayout_10", "tabWidget_ptz" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Account"), "tab_account", "gridLayout_14", "tabWidget_accountCfg" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Storage"), "tab_storage", "gridLayout_5", "tabWidget_storage" },
    { QT_TRANSLATE_NOOP("FormTabParam", "Maintenance"), "tab_maintenance", "gridLayout_4",
      "tabWidget_maintenance" },
};

// Pages are asked only once they exist: while they are built, a group may already report its first tab.
template<class P, class Owner> void EmitIfBuilt(P *page, void (Owner::*signal)())
{
    // Qt signals are public member functions, so the frame can raise a page's own signal from
    // outside, here through a member pointer.
    if (page)
        emit(page->*signal)();
}

} // namespace

FormTabParam::FormTabParam(QWidget *parent)
    : QWidget(parent)
{
    // Must come before connectSlotsByName, which binds only existing children, and before
    // DeviceTree, which is given m_tree.
    BuildForm();
    // The group handlers are connected by name before the pages exist: while the pages are
    // added, each group reports its first page as current and asks it to load (no MAC yet).
    QMetaObject::connectSlotsByName(this);
    m_deviceTree = std::make_unique<DeviceTree>(m_tree, tr("Device List"));
    InitPages();
    // The rules store page pointers, so the pages must exist by now.
    InitTabRules();

    // Tab memory only after every page exists, so building the pages stores nothing.
    connect(m_tabParam, &QTabWidget::currentChanged, this,
            &FormTabParam::slot_tabWidget_Level_Primary_currentChanged);
    // One entry per group in Group order, because the loop below pairs memory[group] with
    // m_groups[group]. Qt calls slots in the order of their connection, and these are connected
    // after the named ones, so a page is asked to load before its index is stored.
    void (FormTabParam::*memory[kGroupCount])(int) = {
        &FormTabParam::slot_tabWidget_Level_DeviceInfo_currentChanged,
        &FormTabParam::slot_tabWidget_Level_DeviceManage_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Media_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Trigger_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Schedule_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Alarm_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Platform_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Ptz_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Account_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Storage_currentChanged,
        &FormTabParam::slot_tabWidget_Level_Maintenance_currentChanged,
    };
    for (int group = 0; group < kGroupCount; ++group)
        connect(m_groups[group], &QTabWidget::currentChanged, this, memory[group]);
}

FormTabParam::~FormTabParam()
{
    // Pages die with their tab widgets; no handler may run on a frame being destroyed.
    m_tabParam->blockSignals(true);
    for (QTabWidget *group : m_groups)
        group->blockSignals(true);
    // The root item is deleted while both the DeviceTree that knows it and the QTreeWidget that
    // shows it still exist; the widget is a child and goes later, with the QWidget base.
    delete m_deviceTree->root();
    m_deviceTree.reset();
}

void FormTabParam::BuildForm()
{
    setObjectName(QStringLiteral("FormTabParam"));
    resize(1038, 473);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_13"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *treePanel = new QWidget(this);
    treePanel->setObjectName(QStringLiteral("widget_tree"));
    treePanel->setMaximumWidth(260);
    auto *treeGrid = new QGridLayout(treePanel);
    treeGrid->setObjectName(QStringLiteral("gridLayout"));
    treeGrid->setSpacing(6);
    treeGrid->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(treePanel);
    // This name, like pushButton_clean and tabWidget_param below, ties the widget to its on_ slot.
    m_tree->setObjectName(QStringLiteral("treeWidget_device"));
    m_tree->setFrameShape(QFrame::StyledPanel);
    m_tree->setFrameShadow(QFrame::Sunken);
    m_tree->setLineWidth(0);
    m_tree->setColumnCount(1);
    treeGrid->addWidget(m_tree, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(9, 9, 0, 9);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_refresh = new QPushButton(tr("Refresh"), treePanel);
    m_refresh->setObjectName(QStringLiteral("pushButton_clean"));
    buttons->addWidget(m_refresh);
    treeGrid->addLayout(buttons, 1, 0);
    grid->addWidget(treePanel, 0, 0);

    auto *paramPanel = new QWidget(this);
    paramPanel->setObjectName(QStringLiteral("widget_param"));
    paramPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    paramPanel->setContextMenuPolicy(Qt::NoContextMenu);
    auto *paramGrid = new QGridLayout(paramPanel);
    paramGrid->setObjectName(QStringLiteral("gridLayout_12"));
    paramGrid->setContentsMargins(0, 0, 0, 0);
    m_tabParam = new QTabWidget(paramPanel);
    m_tabParam->setObjectName(QStringLiteral("tabWidget_param"));
    m_tabParam->setTabPosition(QTabWidget::North);
    m_tabParam->setTabShape(QTabWidget::Rounded);
    m_tabParam->setDocumentMode(true);
    m_tabParam->setTabsClosable(false);
    m_tabParam->setMovable(false);
    m_tabParam->setTabBarAutoHide(false);
    paramGrid->addWidget(m_tabParam, 0, 0);
    grid->addWidget(paramPanel, 0, 1);

    // Adding the tabs in this order makes an index of m_tabParam equal to a Group value, which the
    // handlers rely on when they cast one to the other.
    for (int group = 0; group < kGroupCount; ++group) {
        const GroupForm &form = kGroupForms[group];
        auto *tab = new QWidget;
        tab->setObjectName(QLatin1String(form.tab));
        auto *tabGrid = new QGridLayout(tab);
        tabGrid->setObjectName(QLatin1String(form.grid));
        tabGrid->setContentsMargins(0, 0, 0, 0);
        m_groups[group] = new QTabWidget(tab);
        m_groups[group]->setObjectName(QLatin1String(form.tabWidget));
        m_groups[group]->setDocumentMode(true);
        tabGrid->addWidget(m_groups[group], 0, 0);
        m_tabParam->addTab(tab, tr(form.title));
    }
    m_tabParam->setCurrentIndex(0);
}

// P needs a constructor taking a parent, a SetMac method and a RequestParam signal. The two
// lambdas hide the page's type, so other methods can treat m_pages alike in one loop; the typed
// pointer is returned for rules and for signals that only some pages have.
template<class P> P *FormTabParam::AddPage(Group group, const char *title)
{
    auto *page = new P(this);
    // Known before the tab is added: adding the group's first tab asks that page to load.
    m_pages.append(Page { page, [page](const QString &mac) { page->SetMac(mac); },
                          [page]() { emit page->RequestParam(); } });
    // addTab reparents the page into the tab widget, so from here on it is destroyed with that
    // widget and not directly with this frame.
    m_groups[group]->addTab(page, tr(title));
    return page;
}

// The order of the calls fixes the first tab index of a page, and InitTabRules repeats such
// indexes: HTTPS is the eighth page added to TimeNetwork, so its rule says 7. A page inserted in
// the middle shifts those after it, and their rules have to follow.
void FormTabParam::InitPages()
{
    m_pages.clear();
    m_deviceInfo = AddPage<FormParamDeviceInfo>(Information, QT_TR_NOOP("Information"));

    m_network = AddPage<FormParamNetwork>(TimeNetwork, QT_TR_NOOP("IP Address"));
    m_port = AddPage<FormParamPort>(TimeNetwork, QT_TR_NOOP("Ports"));
    m_date = AddPage<FormParamDate>(TimeNetwork, QT_TR_NOOP("Date and Time"));
    m_ddns = AddPage<FormParamDdns>(TimeNetwork, QT_TR_NOOP("DDNS"));
    m_smtp = AddPage<FormParamSmtp>(TimeNetwork, QT_TR_NOOP("SMTP"));
    m_alarmCenter = AddPage<FormParamAlarmCenter>(TimeNetwork, QT_TR_NOOP("AlarmCenter"));
    m_uart = AddPage<FormParamUart>(TimeNetwork, QT_TR_NOOP("RS485"));
    m_https = AddPage<FormParamHttps>(TimeNetwork, QT_TR_NOOP("HTTPS"));
    m_ipFiltering = AddPage<FormParamIpFiltering>(TimeNetwork, QT_TR_NOOP("IP Address Filtering"));
    m_wifiAp = AddPage<FormParamWifiAp>(TimeNetwork, QT_TR_NOOP("WIFIAP"));
    m_wifi = AddPage<FormParamWifi>(TimeNetwork, QT_TR_NOOP("WIFI"));

    m_video = AddPage<FormParamVideo>(Media, QT_TR_NOOP("Video Setup"));
    m_img = AddPage<FormParamImg>(Media, QT_TR_NOOP("Image Setup"));
    m_audio = AddPage<FormParamAudio>(Media, QT_TR_NOOP("Audio Setup"));
    m_osd = AddPage<FormParamOsd>(Media, QT_TR_NOOP("OSD"));
    m_mask = AddPage<FormParamMask>(Media, QT_TR_NOOP("Privacy Mask"));
    m_roi = AddPage<FormParamRoi>(Media, QT_TR_NOOP("ROI"));
    m_stitch = AddPage<FormParamStitch>(Media, QT_TR_NOOP("Stitch"));

    m_trigger = AddPage<FormParamTrigger>(Trigger, QT_TR_NOOP("Trigger"));
    m_schedule = AddPage<FormParamSchedule>(Schedule, QT_TR_NOOP("Schedule Setup"));

    m_motion = AddPage<FormParamMotion>(Alarm, QT_TR_NOOP("Motion Detection"));
    m_io = AddPage<FormParamIO>(Alarm, QT_TR_NOOP("Digital I/O Alarm"));
    m_smart = AddPage<FormParamSmart>(Alarm, QT_TR_NOOP("Human Vehicle"));
    m_lcd = AddPage<FormParamLcd>(Alarm, QT_TR_NOOP("Cross Line Detection"));
    m_pid = AddPage<FormParamPid>(Alarm, QT_TR_NOOP("Perimeter Protection"));
    m_face = AddPage<FormParamFace>(Alarm, QT_TR_NOOP("Face Detection"));

    m_onvif = AddPage<FormParamOnvif>(Platform, QT_TR_NOOP("ONVIF"));
    m_rtsp = AddPage<FormParamRtsp>(Platform, QT_TR_NOOP("RTSP"));
    m_rtp = AddPage<FormParamRtp>(Platform, QT_TR_NOOP("RTP"));
    m_rtmp = AddPage<FormParamRtmp>(Platform, QT_TR_NOOP("RTMP"));
    m_mobileView = AddPage<FormParamMobileView>(Platform, QT_TR_NOOP("P2P Mobile View"));
    m_hik = AddPage<FormParamHik>(Platform, QT_TR_NOOP("HIK"));
    m_meari = AddPage<FormParamMeari>(Platform, QT_TR_NOOP("MEARI"));

    m_ptz = AddPage<FormParamPtz>(Ptz, QT_TR_NOOP("PTZ Control"));
    m_ptzSetup = AddPage<FormParamPtzSetup>(Ptz, QT_TR_NOOP("PTZ Setup"));
    m_digitalZoom = AddPage<FormParamDigitalZoom>(Ptz, QT_TR_NOOP("Digital Zoom"));
    m_specialPreset = AddPage<FormParamSpecialPreset>(Ptz, QT_TR_NOOP("Special Preset"));

    m_account = AddPage<FormParamAccount>(Account, QT_TR_NOOP("Account"));

    m_sd = AddPage<FormParamSd>(Storage, QT_TR_NOOP("TF Card"));
    m_ftp = AddPage<FormParamFtp>(Storage, QT_TR_NOOP("FTP"));
    m_nas = AddPage<FormParamNas>(Storage, QT_TR_NOOP("NAS"));

    m_reboot = AddPage<FormParamReboot>(Maintenance, QT_TR_NOOP("Reboot"));
    m_reset = AddPage<FormParamReset>(Maintenance, QT_TR_NOOP("Reset"));
    m_autoMaintain = AddPage<FormParamAutoMaintain>(Maintenance, QT_TR_NOOP("Scheduled Restart"));
}

// What the rules read of a device: the records its login kept and its firmware version.
struct FormTabParam::TabInputs
{
    SysCapability cap;
    NSD_SYS_INFO_S sys;
    QString model;
    // Read by the Alarm rules: [0] for cross line, [1] for perimeter, [2] for face, [3] for human
    // and vehicle.
    int32_t ai[4]; // ai_vg, ai_region, ai_face, ai_pv
    QString firmware;

    // Takes one snapshot, so that a pass of UpdateTabs judges its rules by the same values.
    explicit TabInputs(const DeviceObject &device)
        : cap(device.GetCapability())
        , sys(device.GetSysInfo())
        , firmware(device.GetVersion())
    {
        const NSD_SYS_MODULE_S module = device.GetSysModule();
        model = RecordText(module.machine_type);
        for (int i = 0; i < 4; ++i) {
            // Preset to 0, so a query that delivers nothing counts as unsupported and the page is
            // hidden.
            ai[i] = 0;
            device.GetStreamInfo(300 + i, false, 0, 0, &ai[i], nullptr);
        }
    }
    static Visibility ShownIf(bool show) { return show ? Visibility::Show : Visibility::Hide; }
    // Without a capability record the page stays as the previous device left it.
    Visibility ByCapability(int32_t flag) const
    {
        // Three outcomes: no record gives Keep, a record with flag 0 gives Hide, and a record with
        // a nonzero flag gives Show.
        return cap.present ? ShownIf(flag != 0) : Visibility::Keep;
    }
    // A case-sensitive substring match, so "RZN" is also found in a model name containing
    // "RZN-71".
    bool HasModel(const char *text) const { return model.contains(QLatin1String(text)); }
    // There is no Keep here: without a capability record the result is false, and both WIFI pages
    // are hidden. The firmware is compared only if the record lists wifi.
    bool Wifi() const { return cap.present && cap.wifi && MERZAN::FwVersion::isNewerThan_1_0_4_3(firmware); }
};

// A row holds the group, the page, the index and title for putting its tab back, and the decision.
// m_mobileView has two rows, the first by model and the second by capability. With a record the
// second one wins; without one it answers Keep and the first one stands. So an RZN-71 without a
// record ends up hidden, while one whose record has mobile set is hidden by the first row and
// shown again by the second.
void FormTabParam::InitTabRules()
{
    using In = TabInputs;
    // In calling order; the later of two rows for one page has the last word.
    m_rules = {
        { TimeNetwork, m_uart, 6, QT_TR_NOOP("RS485"),
          [](const In &in) { return In::ShownIf(in.sys.rs485 != 0); } },
        { TimeNetwork, m_https, 7, QT_TR_NOOP("HTTPS"),
          [](const In &in) { return in.ByCapability(in.cap.https); } },
        { Alarm, m_smart, 2, QT_TR_NOOP("Human Vehicle Detection"),
          [](const In &in) { return In::ShownIf(in.ai[3] != 0); } },
        { Alarm, m_lcd, 3, QT_TR_NOOP("Cross Line Detection"),
          [](const In &in) { return In::ShownIf(in.ai[0] != 0); } },
        { Alarm, m_pid, 4, QT_TR_NOOP("Perimeter Protection"),
          [](const In &in) { return In::ShownIf(in.ai[1] != 0); } },
        { Alarm, m_face, 5, QT_TR_NOOP("Face Detection"),
          [](const In &in) { return In::ShownIf(in.ai[2] != 0); } },
        { Platform, m_mobileView, 4, QT_TR_NOOP("Mobile View"),
          [](const In &in) { return In::ShownIf(!in.HasModel("RZN-71")); } },
        { Storage, m_nas, 2, QT_TR_NOOP("NAS"),
          [](const In &in) {
              // Shown unless something speaks against it: the model, the hardware platform, or a
              // capability record without nas. A missing record is no objection, so unlike
              // ByCapability this rule never answers Keep.
              return In::ShownIf(!(in.HasModel("RZT") || in.HasModel("RZN") || in.sys.hwplatform == 29
                                   || (in.cap.present && !in.cap.nas)));
          } },
        { Platform, m_meari, 6, QT_TR_NOOP("MEARI"),
          [](const In &in) {
              // The same pattern without the model test: if there is no record, only hwplatform
              // can hide the page.
              return In::ShownIf(!((in.cap.present && !in.cap.meari) || in.sys.hwplatform == 29));
          } },
        { Alarm, m_motion, 0, QT_TR_NOOP("Motion Detection"),
          [](const In &in) { return in.ByCapability(in.cap.vmotion); } },
        { TimeNetwork, m_ddns, 3, QT_TR_NOOP("DDNS"),
          [](const In &in) { return in.ByCapability(in.cap.ddns); } },
        { Platform, m_rtp, 2, QT_TR_NOOP("RTP"), [](const In &in) { return in.ByCapability(in.cap.rtp); } },
        { Storage, m_ftp, 1, QT_TR_NOOP("FTP"), [](const In &in) { return in.ByCapability(in.cap.ftp); } },
        { TimeNetwork, m_smtp, 4, QT_TR_NOOP("SMTP"),
          [](const In &in) { return in.ByCapability(in.cap.smtp); } },
        { Platform, m_rtsp, 1, QT_TR_NOOP("RTSP"),
          [](const In &in) { return in.ByCapability(in.cap.rtsp); } },
        { Platform, m_rtmp, 3, QT_TR_NOOP("RTMP"),
          [](const In &in) { return in.ByCapability(in.cap.rtmp); } },
        { Platform, m_hik, 5, QT_TR_NOOP("HIK"), [](const In &in) { return in.ByCapability(in.cap.hik); } },
        { Platform, m_onvif, 0, QT_TR_NOOP("ONVIF"),
          [](const In &in) { return in.ByCapability(in.cap.onvif); } },
        { Platform, m_mobileView, 4, QT_TR_NOOP("Mobile View"),
          [](const In &in) { return in.ByCapability(in.cap.mobile); } },
        { Media, m_stitch, 6, QT_TR_NOOP("Stitch"),
          [](const In &in) { return in.ByCapability(in.cap.stitchcfg); } },
        { Ptz, m_digitalZoom, 6, QT_TR_NOOP("Digital Zoom"),
          [](const In &in) { return In::ShownIf(in.cap.digitptz != 0); } },
        { Ptz, m_specialPreset, 3, QT_TR_NOOP("Special Preset"),
          [](const In &in) { return In::ShownIf(in.sys.externaltype != 0); } },
        { TimeNetwork, m_ipFiltering, 8, QT_TR_NOOP("IP Address Filtering"),
          [](const In &in) { return in.ByCapability(in.cap.ip_filter); } },
        // Access point first, then station, when shown and when hidden.
        { TimeNetwork, m_wifiAp, 9, QT_TR_NOOP("WIFIAP"),
          [](const In &in) { return In::ShownIf(in.Wifi()); } },
        { TimeNetwork, m_wifi, 10, QT_TR_NOOP("WIFI"), [](const In &in) { return In::ShownIf(in.Wifi()); } },
        { Storage, m_sd, 0, QT_TR_NOOP("SD"), [](const In &in) { return in.ByCapability(in.cap.sdcard); } },
    };
}

// ---- Device tree ----

void FormTabParam::AddOrUpdateDevice(const QString &mac)
{
    m_deviceTree->AddOrUpdateDevice(mac);
}

void FormTabParam::UpdateNetState(const QString &mac, int state)
{
    m_deviceTree->UpdateNetState(mac, state);
}

void FormTabParam::RemoveDevice(const QString &mac)
{
    Q_UNUSED(mac);
}

void FormTabParam::RemoveAllRows()
{
    m_deviceTree->RemoveAllRows();
}

QStringList FormTabParam::macs() const
{
    return m_deviceTree->macs();
}

QList<QWidget *> FormTabParam::pages() const
{
    // Includes pages without a tab at the moment, since m_pages keeps a page that a rule has
    // hidden.
    QList<QWidget *> result;
    for (const Page &page : m_pages)
        result << page.widget;
    return result;
}

// ---- Selection ----

void FormTabParam::on_treeWidget_device_itemClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    QString mac;
    // SelectClicked also delivers the MAC. On a null result the pages stay with the device they
    // had.
    const DevicePtr device = m_deviceTree->SelectClicked(item, &mac);
    if (!device)
        return;
    // Set before the restore, because the tab handlers and RememberIndex find the device through
    // m_tabDevice.
    m_tabDevice = mac;
    // Both calls must precede RestoreGroup: the page it loads needs the new MAC, and a stored tab
    // index counts the tabs visible for this device.
    SetDeviceToPages(mac);
    UpdateTabs(mac);
    RestoreGroup(device);
}

void FormTabParam::SyncCurrentDevice()
{
    // Input and output at once: ItemToSelect may replace it with the MAC of the item it chose.
    QString mac = DeviceToolsApp::GetCurrentMac();
    {
        // The block releases the tree's lock before GetDeviceObject is called, in keeping with the
        // lock order that RememberIndex states.
        std::lock_guard<std::mutex> lock(m_deviceTree->lock());
        // The first device is shown without becoming the application's current one.
        QTreeWidgetItem *item = m_deviceTree->ItemToSelect(&mac);
        if (!item)
            return;
        // Selecting in code does not emit itemClicked, so the work of the click handler is done
        // below.
        m_tree->setCurrentItem(item);
    }
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device)
        return;
    device->SetChecked(true);
    m_tabDevice = mac;
    UpdateTabs(mac);
    SetDeviceToPages(mac);
    RestoreGroup(device);
}

void FormTabParam::SetDeviceToPages(const QString &mac)
{
    // Hidden pages get the MAC as well, so a page whose tab comes back already has the right
    // device.
    for (const Page &page : qAsConst(m_pages))
        page.setMac(mac);
}

// Byte 0 holds the group. With bytes[0] = 2 and bytes[3] = 4 while another group is open,
// setCurrentIndex(2) leads to on_tabWidget_param_currentChanged(2), which brings up tab 4 of
// Media, and OnGroupChanged asks the Privacy Mask page there to load. If group 2 is already open,
// setCurrentIndex would emit nothing, hence the direct call.
void FormTabParam::RestoreGroup(const DevicePtr &device)
{
    DeviceTabState state;
    device->GetTabState(&state);
    const int group = state.bytes[0];
    // The same group reloads its page; another one loads through the tab change.
    if (group == m_tabParam->currentIndex())
        on_tabWidget_param_currentChanged(group);
    else
        m_tabParam->setCurrentIndex(group);
}

// ---- Optional pages ----

void FormTabParam::UpdateTabs(const QString &mac)
{
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (!device)
        return;
    const TabInputs inputs(*device);
    for (const TabRule &rule : qAsConst(m_rules))
        ApplyRule(rule, rule.decide(inputs));
}

// Acts only on a difference: Keep, Show for a tab that is there and Hide for one that is gone
// change nothing.
void FormTabParam::ApplyRule(const TabRule &rule, Visibility visibility)
{
    QTabWidget *group = m_groups[rule.group];
    const int at = group->indexOf(rule.page);
    // Blocked: neither the group's handler nor its tab memory sees these changes.
    if (visibility == Visibility::Show && at < 0) {
        const QSignalBlocker blocker(group);
        // insertTab appends if the index lies past the end, as can happen while other tabs are
        // hidden. The title is passed again because removeTab discards it.
        group->insertTab(rule.index, rule.page, tr(rule.title));
    } else if (visibility == Visibility::Hide && at >= 0) {
        const QSignalBlocker blocker(group);
        // removeTab takes the page out without deleting it, so the pointers in m_rules and m_pages
        // stay valid for a later Show.
        group->removeTab(at);
    }
}

// ---- Groups and pages ----

int FormTabParam::SlotOfGroup(int group)
{
    // Slot 0 holds the open group, so the groups start at 1, and slot 9 is left out: Information
    // uses 1, PTZ 8, Account 10 and Maintenance 12. The bytes array must therefore reach index 12,
    // and states already stored depend on this numbering.
    return group <= Ptz ? group + 1 : group + 2;
}

void FormTabParam::on_tabWidget_param_currentChanged(int index)
{
    // Done before the device test, so that leaving a group ends its videos and jobs even if no
    // device is selected.
    CloseVideos();
    StopPollers();
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_tabDevice);
    // Qt reports -1 when there is no current tab, which must not reach the m_groups array.
    if (!device || index < 0 || index >= kGroupCount)
        return;
    DeviceTabState state;
    device->GetTabState(&state);
    const int sub = state.bytes[SlotOfGroup(index)];
    QTabWidget *group = m_groups[index];
    // Qt emits currentChanged only on a real change, so a tab that is already current has to be
    // loaded by a direct call. Calling OnGroupChanged in the other case too would load the page
    // twice.
    if (sub == group->currentIndex())
        OnGroupChanged(Group(index), sub);
    else
        group->setCurrentIndex(sub); // an index the group lacks changes nothing
}

void FormTabParam::OnGroupChanged(Group group, int index)
{
    // A move between tabs of one group does not pass through on_tabWidget_param_currentChanged, so
    // jobs of the group's pages are stopped here. The voice test of Trigger needs no case: its
    // page is alone in the group, and a change of group runs StopPollers.
    switch (group) {
    case TimeNetwork:
        EmitIfBuilt(m_smtp, &FormParamSmtp::StopSmtpTest);
        EmitIfBuilt(m_wifiAp, &FormParamWifiAp::StopWifiApThread);
        EmitIfBuilt(m_wifi, &FormParamWifi::StopWifiStaThread);
        break;
    case Media:
    case Ptz:
        CloseVideos();
        break;
    case Platform:
        EmitIfBuilt(m_mobileView, &FormParamMobileView::StopUpdateCuidInfo);
        break;
    case Storage:
        EmitIfBuilt(m_sd, &FormParamSd::StopUpdateSdInfo);
        EmitIfBuilt(m_nas, &FormParamNas::StopUpdateNasInfo);
        EmitIfBuilt(m_ftp, &FormParamFtp::StopFtpTest);
        break;
    default:
        break;
    }
    LoadShown(group, index);
}

void FormTabParam::LoadShown(Group group, int index)
{
    // By identity: an optional page loads wherever it stands after others were hidden.
    QWidget *shown = m_groups[group]->widget(index);
    // widget() returns null for -1, the index reported when a group has lost its last tab.
    if (!shown)
        return;
    for (const Page &page : qAsConst(m_pages)) {
        if (page.widget == shown) {
            page.request();
            return;
        }
    }
}

// Addresses pages in four groups, whichever one is open, so a job started in the group being left
// ends too. A page that gains a background job needs a line here, and one in OnGroupChanged if its
// group has other tabs.
void FormTabParam::StopPollers()
{
    EmitIfBuilt(m_sd, &FormParamSd::StopUpdateSdInfo);
    EmitIfBuilt(m_nas, &FormParamNas::StopUpdateNasInfo);
    EmitIfBuilt(m_smtp, &FormParamSmtp::StopSmtpTest);
    EmitIfBuilt(m_wifiAp, &FormParamWifiAp::StopWifiApThread);
    EmitIfBuilt(m_wifi, &FormParamWifi::StopWifiStaThread);
    EmitIfBuilt(m_ftp, &FormParamFtp::StopFtpTest);
    EmitIfBuilt(m_trigger, &FormParamTrigger::StopVoiceTest);
    EmitIfBuilt(m_mobileView, &FormParamMobileView::StopUpdateCuidInfo);
}

void FormTabParam::CloseVideos()
{
    EmitIfBuilt(m_img, &FormParamImg::CloseVideo);
    EmitIfBuilt(m_osd, &FormParamOsd::CloseVideo);
    EmitIfBuilt(m_mask, &FormParamMask::CloseVideo);
    EmitIfBuilt(m_roi, &FormParamRoi::CloseVideo);
    EmitIfBuilt(m_stitch, &FormParamStitch::CloseVideo);
    EmitIfBuilt(m_ptz, &FormParamPtz::CloseVideo);
}

// This slot and the ten after it are bound by name alone: on_, the object name from kGroupForms,
// then the signal. The signal carries only an index, so each slot adds the Group it stands for.
void FormTabParam::on_tabWidget_deviceInfoCfg_currentChanged(int index)
{
    OnGroupChanged(Information, index);
}

void FormTabParam::on_tabWidget_deviceManageCfg_currentChanged(int index)
{
    OnGroupChanged(TimeNetwork, index);
}

void FormTabParam::on_tabWidget_mediaCfg_currentChanged(int index)
{
    OnGroupChanged(Media, index);
}

void FormTabParam::on_tabWidget_triggerCfg_currentChanged(int index)
{
    OnGroupChanged(Trigger, index);
}

void FormTabParam::on_tabWidget_scheduleCfg_currentChanged(int index)
{
    OnGroupChanged(Schedule, index);
}

void FormTabParam::on_tabWidget_alarmCfg_currentChanged(int index)
{
    OnGroupChanged(Alarm, index);
}

void FormTabParam::on_tabWidget_platform_currentChanged(int index)
{
    OnGroupChanged(Platform, index);
}

void FormTabParam::on_tabWidget_ptz_currentChanged(int index)
{
    OnGroupChanged(Ptz, index);
}

void FormTabParam::on_tabWidget_accountCfg_currentChanged(int index)
{
    OnGroupChanged(Account, index);
}

void FormTabParam::on_tabWidget_storage_currentChanged(int index)
{
    OnGroupChanged(Storage, index);
}

void FormTabParam::on_tabWidget_maintenance_currentChanged(int index)
{
    OnGroupChanged(Maintenance, index);
}

// ---- Tab memory ----

void FormTabParam::RememberIndex(int slot, int index)
{
    // The registry's lock is never taken under the tree's.
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_tabDevice);
    if (!device)
        return;
    std::lock_guard<std::mutex> lock(m_deviceTree->lock());
    // Nothing is stored while the tab device has no item (after Refresh emptied the tree).
    if (!m_deviceTree->FindItem(m_tabDevice))
        return;
    // Reads the state, changes one byte and writes it back, so the other slots survive. The tree's
    // lock covers all three steps, so no other holder of it can come between them.
    DeviceTabState state;
    device->GetTabState(&state);
    // An index of -1, from a group without tabs, is stored as 0; one byte leaves room for indexes
    // up to 255.
    state.bytes[slot] = uint8_t(qMax(index, 0));
    device->SetTabState(&state);
}

// Runs after on_tabWidget_param_currentChanged, so slot 0 still names the former group while that
// handler works; this does no harm, because the handler reads only the slot of the new group.
void FormTabParam::slot_tabWidget_Level_Primary_currentChanged(int index)
{
    RememberIndex(0, index);
}

// For the groups, SlotOfGroup picks the byte: tab 4 of Media, for example, is stored as bytes[3] =
// 4.
void FormTabParam::slot_tabWidget_Level_DeviceInfo_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Information), index);
}

void FormTabParam::slot_tabWidget_Level_DeviceManage_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(TimeNetwork), index);
}

void FormTabParam::slot_tabWidget_Level_Media_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Media), index);
}

void FormTabParam::slot_tabWidget_Level_Trigger_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Trigger), index);
}

void FormTabParam::slot_tabWidget_Level_Schedule_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Schedule), index);
}

void FormTabParam::slot_tabWidget_Level_Alarm_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Alarm), index);
}

void FormTabParam::slot_tabWidget_Level_Platform_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Platform), index);
}

void FormTabParam::slot_tabWidget_Level_Ptz_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Ptz), index);
}

void FormTabParam::slot_tabWidget_Level_Account_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Account), index);
}

void FormTabParam::slot_tabWidget_Level_Storage_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Storage), index);
}

void FormTabParam::slot_tabWidget_Level_Maintenance_currentChanged(int index)
{
    RememberIndex(SlotOfGroup(Maintenance), index);
}

// ---- Refresh ----

void FormTabParam::on_pushButton_clean_clicked()
{
    // Stays disabled until slot_cleanSearchObj has run, so a second click cannot queue another
    // removal during the pause.
    m_refresh->setEnabled(false);
    // Search and videos are told to stop while the devices still exist; the timer then lets this
    // handler return before the removal. It is bound to this frame and does not fire once the
    // frame is destroyed.
    DeviceToolsApp::StopSearchNow();
    CloseVideos();
    QTimer::singleShot(kRefreshDelayMs, this, &FormTabParam::slot_cleanSearchObj);
}

void FormTabParam::slot_cleanSearchObj()
{
    // The removal must precede StartSearch, or devices found by the new search could be dropped
    // with the old ones.
    DeviceToolsApp::RemoveAllDevice();
    m_refresh->setEnabled(true);
    DeviceToolsApp::StartSearch(false);
}

void FormTabParam::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event);
}
