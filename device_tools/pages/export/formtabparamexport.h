#pragma once

#include "device_protocol/paramsyscapability.h"
#include "device_tools/deviceobject.h"
#include "device_tools/pages/export/pkgbuilder.h"
#include "device_tools/pages/export/targzarchiver.h"
#include "device_tools/pages/pagework.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class DeviceTree;
struct PageSettingsRecord;
class QCheckBox;
class QTreeWidgetItem;

namespace Ui {
class FormTabParamExport;
}

// The "Export" tab: its own tree of the found cameras and the options of an export, filled from
// the one selected camera (its records kept at login and a few requests of its own). Everything
// runs on the GUI thread but an export's requests for the camera's settings; the tab keeps no
// device handle and finds its camera by MAC.
class FormTabParamExport : public QWidget
{
    Q_OBJECT
public:
    // Values read from the camera's own sysinfo.ini (all 0 when it was not read).
    struct CameraSysinfo
    {
        int facePidHide = 0;
        int shutterExtend = 0;
        int denoiseLevels = 0;
        int palNtsc = 0;
        int digitalZoom = 0;
        int sensorFlipPresent = 0;
        int sensorFlip = 0;
    };

    // What the steps of an export leave for the package.
    struct ExportPlan
    {
        bool configFolder = false; // settings were put into "000"
        bool loginLogo = false;
        bool liveLogo = false;
        bool onvifProfile = false; // "fixed" holds the camera's sysinfo.ini
        bool systemParam = false;
        bool customLogo = false;
        bool customParam = false;
        bool customVoice = false;
        bool isp2a = false;
        bool isp2aGroup = false;
        QStringList leftOut; // settings boxes whose kinds the camera does not support
    };

    explicit FormTabParamExport(QWidget *parent = nullptr);
    ~FormTabParamExport() override;

    // What the main window calls as the registry changes.
    void UpdateNetState(const QString &mac, int state);
    void AddOrUpdateDevice(const QString &mac);
    // A single dropped camera keeps its item.
    void RemoveDevice(const QString &mac);
    void RemoveAllRows();
    // Selects and reads the application's current camera, or the first one when there is none;
    // while an export runs, once it has ended.
    void SyncCurrentDevice();

    // The groups usable only while a logged-in camera with a known sensor is selected.
    void SetOptionGroupsEnabled(bool enabled);
    // Enables the settings kinds the selected camera offers.
    void UpdateCustomParamOptions();
    void RefillDigitalZoomList();

    // The ticked languages as a mask (bit code - 1); 0xFFFFFFFF when none is ticked.
    unsigned LanguageMask() const;
    void ApplyLanguageMask(unsigned mask);
    bool IsDefaultLanguageSupported() const;
    bool IsKestrelDome() const;
    bool IsHarrierDome() const;
    bool IsFalconDome() const;

    // The working folder and the files collected into it.
    static bool PrepareWorkFolders();
    bool CheckLogoFiles();
    bool CopyToDomeFolder(const QString &file);
    bool CopyWiperPreset();
    bool CleanVoiceFolder();
    quint64 VoiceFolderSize() const;
    void UpdateVoiceTotal();
    bool ResetLanguageFolder();
    bool HasWebLanguagePackage() const;

    // The settings files of "000": then(true) once the camera's settings were exported (or
    // nothing was ticked), then(false) after a failure it reported. The camera's requests run off
    // the window's thread, the tab disabled meanwhile; then runs only while the tab exists.
    void ExportDeviceConfig(const std::function<void(bool)> &then);
    bool WriteSysDef();
    int WriteUserDef();
    int WriteKcmarkDef();
    bool WriteDigitPtzDef();

    // The device profile and the pre-process script.
    bool WriteSysinfoIni();
    bool WritePreprocessScript();

    // The archive jobs and the package.
    bool PackWebLanguage();
    bool PackIsp2a();
    bool CheckIsp2a();
    void SavePackage();
    // 0 when the package was built; -1 after a failure, already reported.
    int BuildPackage(const QString &path);
    // What the package and archive steps run on; tests put doubles here.
    void SetPkgBuilder(std::unique_ptr<PkgBuilder> builder);
    void SetArchiver(std::unique_ptr<TarGzArchiver> archiver);

    // The page-settings file (".qvx").
    bool FillPageSettings(PageSettingsRecord *record);
    void ApplyPageSettings(const PageSettingsRecord &record);

    const ExportPlan &plan() const { return m_plan; }
    QStringList macs() const;
    QString currentDevice() const { return m_currentDevice; }
    CameraSysinfo cameraSysinfo() const { return m_cameraSysinfo; }

public slots:
    void slot_defaultTip();
    void slot_messageTip(const QString &text);

private slots:
    void on_pushButton_export_clicked();
    void on_pushButton_save_config_clicked();
    void on_pushButton_load_config_clicked();
    void on_pushButton_clean_clicked();
    void on_checkBox_allExport_stateChanged(int state);
    void on_pushButton_loginLogoBrowse_clicked();
    void on_pushButton_LiveLogoBrowse_clicked();
    void on_checkBox_customVoice_stateChanged(int state);
    void on_pushButton_addVoice_clicked();
    void on_pushButton_viewVoice_clicked();
    void on_pushButton_addDomeXmlFile_clicked();
    void on_pushButton_viewDomeXmlFile_clicked();
    void on_pushButton_customlg_add_clicked();
    void on_pushButton_customlg_view_clicked();
    void on_pushButton_isp_2a_browse_clicked();
    void on_treeWidget_device_itemClicked(QTreeWidgetItem *item, int column);
    void on_checkBox_language_all_clicked();
    void on_groupBox_CustomParam_clicked(bool checked);
    void on_checkBox_sysDisableFacePid_clicked(bool checked);
    void on_checkBox_thirdStream_clicked(bool checked);
    void on_groupBox_systemParam_clicked(bool checked);
    void on_checkBox_sensorType_clicked(bool checked);
    void on_checkBox_sysDome_clicked(bool checked);
    void on_checkBox_customDomeXml_stateChanged(int state);
    void on_checkBox_account_stateChanged(int state);
    void on_comboBox_customlg_currentIndexChanged(int index);
    void on_comboBox_domeType_currentIndexChanged(int index);
    void on_checkBox_sysSensorFlip_toggled(bool checked);
    void on_checkBox_sysDigitalZoom_toggled(bool checked);

private:
    struct LanguageBox
    {
        int code;
        QCheckBox *box;
    };

    void InitLanguageBoxes();
    void InstallValidators();
    void InitOptionWidgets();
    void ResetAccountOptions();
    void ResetOverlayOptions();
    void ResetOtherOptions();
    void ResetCustomDomeOption();
    void ApplySensorTypeRule(bool custom);
    // Face box and third stream as the platform and stream count of the camera allow.
    void ApplyPlatformRules(const NSD_SYS_INFO_S &sys);
    bool ShowsNotices(const QString &mac) const;

    // Reading the selected camera.
    void SelectDevice(const QString &mac, DeviceObject &device);
    void LoadSelectedDevice(DeviceObject &device);
    void UpdateLanguageGate(const char *softwareVer);
    void ApplySensor(const NSD_SYS_INFO_S &sys);
    void ApplyLightMode(int facetype);
    void ApplyDome(DeviceObject &device, const NSD_SYS_INFO_S &sys);
    quint32 NarrowDomeType(DeviceObject &device, quint32 externaltype);
    void ReadCameraSysinfo();
    void ApplyCameraSysinfo();
    void ApplyCapabilityOptions();
    void ApplyOthers(int facePidHide, int shutterExtend, int digitalZoom, int sensorFlipPresent,
                     int sensorFlip);
    void UpdateModuleOptions();
    void UpdateDigitalZoomOption();
    bool IsDigitalZoomModel() const;
    void ReadModelText(DeviceObject &device);
    QString Firmware() const;

    // Files and folders.
    QString ChooseLogo();
    void ShowFolder(const QString &sub);
    // A new run takes the working folder: numbered, so that an older run let go of asks for
    // nothing more. A request of such a run still under way is waited for off the window's thread
    // (the tab busy), for as long as it can take; then StartRun.
    void TakeWorkFolders();
    // The run's steps on the emptied folder; settled false (the run fails) when an older request
    // outlived its bounds.
    void StartRun(bool settled);
    // How long one export request can take: connect, send and answer, each within the request
    // time-out, after the camera's request lock, which a request ahead holds as long at most.
    static int RequestBound_ms();
    // A ticked settings box: its text and its kinds.
    struct ExportRow
    {
        QString name;
        QVector<int> kinds;
    };
    struct RowsExported
    {
        bool complete = false;
        QStringList leftOut; // boxes whose kinds the camera lacks
        QStringList failed;
    };
    // The ticked settings boxes, in export order.
    QVector<ExportRow> TickedRows(bool faceEx) const;
    // Exports the rows' kinds one by one (off the window's thread) while run may ask; complete
    // when none failed. Kinds the camera lacks are left out and their boxes named.
    static RowsExported CheckedExport(DeviceObject &device, const QVector<ExportRow> &rows, quint64 run);
    // One kind's export: 0, NSD_CODE_NO_SUCH_OPTION, or a failure (also a file not written).
    static int ExportKind(DeviceObject &device, int kind);
    // What follows the camera's export: the failure message or the account file.
    bool EndDeviceExport(const RowsExported &exported);
    bool FailExport(const QString &text);
    QByteArray ComposeSysDef(const QString &name) const;
    QByteArray ComposeSysinfoPart() const;

    // The export run and the package.
    enum class RunNext { Stop, SystemParam, Package };
    bool CheckDefaultPassword();
    bool PrepareCustomVoice();
    RunNext NextAfterChecks();
    // "Dome" ticked with a type that has a built-in wiper preset.
    bool HasWiperDome() const;
    bool PrepareSystemParam();
    // The checks and preparations before the save dialog, then EndRun (after the camera's
    // answers when the settings are exported).
    void RunExportSteps();
    // The steps after the custom parameters; true when the package is to be saved.
    bool RunLaterSteps();
    void EndRun(bool save);
    struct PackageItem
    {
        int priority; // its place in the fill order, 1 to 12
        QString local;
        const char *device;
        bool folder;
    };
    QVector<PackageItem> PendingPackageItems(int *count) const;
    bool PrepareItem(const PackageItem &item);
    void ConsumePlan(const PackageItem &item);

    Ui::FormTabParamExport *ui;
    std::unique_ptr<PkgBuilder> m_pkgBuilder = std::make_unique<PkgBuilder>();
    std::unique_ptr<TarGzArchiver> m_archiver = std::make_unique<TarGzArchiver>();
    bool m_exporting = false;
    bool m_syncAfterRun = false; // the tab became current while a run went on
    quint64 m_folderRun = 0; // the working folder's number of this tab's last run
    PageWork m_work;
    std::unique_ptr<DeviceTree> m_tree;
    QString m_currentDevice;
    QString m_lastPath;
    QVector<LanguageBox> m_languages;
    CameraSysinfo m_cameraSysinfo;
    ExportPlan m_plan;
    bool m_extraLanguages = true;
    bool m_lastLanguage = true;
    int m_tipCount = 0;
    DeviceSearchRecord m_search {};
    SysCapability m_capability {};
};
