#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <mutex>
#include <optional>

class CAddThread;
class CBatchCommandThread;
class CCloseAllSubnetThread;
class COpenAllSubnetThread;
class CRebootThread;
class CResetThread;
class CUpgradeThread;
class FormParamAddDevice;
class FormParamCustomer;
class FormParamInformation;
class FormParamIPConfig;
class FormParamPassword;
class FormParamTalk;
class FormParamVideoView;
class FramelessWindow;
class QMenu;
class QDragEnterEvent;
class QDropEvent;
class QStandardItem;
class QStandardItemModel;

namespace NETSDK {
struct DeviceSearchRecord;
}
namespace Ui {
class FormTabSearch;
}

// The Search tab: the list of every registered camera with its tick box, online icon and the
// Status of the operations on it, and the controls below it (discovery with the common account on
// a chosen network card, "Clean", the preview options, the current device).
//
// The main window calls the list operations on the GUI thread for the application's reports.
// The list lock guards the rows; it is not recursive, so no holder calls another holder, and no
// message box or menu runs under it.
class FormTabSearch : public QWidget
{
    Q_OBJECT
public:
    // The list's columns; the MAC column identifies a row.
    enum SearchListColumn {
        ColIndex,
        ColIp,
        ColHttpPort,
        ColModel,
        ColSoftwareVersion,
        ColStatus,
        ColMac,
        ColSn,
        ColDeviceName,
        ColRunningTime,
        ColMachineType,
        ColPtzType,
        ColAfVersion,
        ColumnCount
    };

    explicit FormTabSearch(QWidget *parent = nullptr);
    ~FormTabSearch() override;

    // ---- The list ----
    void AddOrUpdateDevice(const QString &mac);
    void UpdateNetState(const QString &mac, int state);
    // data: the operation's data block as hexadecimal text, empty for none.
    void ShowFactoryResult(const QString &mac, int type, int result, const QString &data);
    void RemoveAllRows();
    void UpdateTotalCount();
    void UpdateSelectedCount(int count);
    // Copies the tick boxes into the devices' ticked flags; the number of ticked registered devices.
    // With none it tells the user and returns 0.
    int SyncTicksToDevices();

    // The Status text of an operation's report; nothing where the cell keeps what it shows.
    static std::optional<QString> StatusText(int type, int result, const QString &data);
    static QString FormatRunTime(unsigned int seconds);
    // The PTZ/zoom module: the camera's own name when it reports one, else the first of bits 16..21.
    static QString PtzTypeText(uint32_t externalType, const QString &ptzTypeName);

    // ---- The form ----
    QString GetUser() const;
    QString GetPassword() const;
    // Selects the current device's row (its MAC cell), or row 0's when no row is the current device.
    void SyncCurrentDevice();
    void InitNetCards();

    QStandardItemModel *model() const { return m_model; }

    // ---- Menus, live view and popups ----
    // Closes the live-view window when one is open.
    void CloseVideoView();
    // The row menu for the cell at pos (view coordinates); null below the last row. The caller runs it.
    QMenu *BuildContextMenu(const QPoint &pos);
    QMenu *BuildVideoMenu();
    // The popups while open, null otherwise.
    FormParamIPConfig *ipConfigPopup() const;
    FormParamTalk *talkPopup() const;
    FormParamPassword *passwordPopup() const;
    FormParamAddDevice *addDevicePopup() const;
    FormParamInformation *informationPopup() const;
    FormParamCustomer *customerPopup() const;
    FormParamVideoView *videoView() const;
    FramelessWindow *videoWindow() const;
    CAddThread &addThread() { return *m_addThread; }

public slots:
    void slot_showStartSearchButton();
    void slot_showStopSearchButton();

    void contextMenu(const QPoint &pos);
    void intoWeb();
    void reboot();
    void reset();
    void information();
    void customerInformation();
    void copyOriginMac();
    void copyMac();
    void copySerial();
    void copyVersion();
    void copyAllInfo();
    void on_pushButton_videoWin_clicked();
    void slot_openVideoView();
    void slot_closeVideoView();
    void on_treeView_doubleClicked(const QModelIndex &index);
    void on_pushButton_talk_clicked();
    void on_pushButton_ipConfig_clicked();
    void on_pushButton_batchSetPassword_clicked();
    void on_pushButton_add_clicked();
    void slot_addDevice(const QString &text);

private slots:
    void onItemChanged(QStandardItem *item);
    void on_checkBox_deviceAll_clicked();
    void onSectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void onSectionResized(int logicalIndex, int oldSize, int newSize);

    void on_pushButton_search_clicked();
    void on_pushButton_clean_clicked();
    void slot_cleanSearchObj();
    void on_checkBox_hwDecode_clicked(bool checked);
    void on_checkBox_openAudio_clicked(bool checked);
    void on_checkBox_originalScale_clicked(bool checked);
    void on_treeView_clicked(const QModelIndex &index);
    void on_pushButton_allSubnet_clicked();
    void on_pushButton_batchReset_clicked();
    void on_pushButton_batchReboot_clicked();
    void slot_openAllSbunet();
    void slot_closeAllSbunet();
    void on_toolButton_firmwareUpgrade_clicked();
    void on_pushButton_firmwareUpgrade_clicked();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The live-view cells of one camera: one for a single channel, channels 1 and 2 otherwise.
    struct VideoCells
    {
        QStringList ips;
        QList<int> ports, streamCounts, channelCounts, channels;
        void Add(const QString &ip, int port, int streams, int channelCount, int channel);
        // The cells of a logged-in camera; none when it is gone or not logged in.
        void AddCamera(const QString &mac, const QString &ip);
    };
    // The context row's cell text; empty when the row has no such cell.
    QString ContextText(int column) const;
    // A device command on the context row's camera, its outcome in the row's Status cell.
    void ContextCommand(int command, const char *param, const char *keep, int rebootFlag, const QString &done,
                        const QString &failed);
    void SetStatusText(const QString &mac, const QString &text);
    // Copies the tick boxes into the ticked flags for a popup; the MACs of the ticked rows and the
    // number of devices ticked.
    enum class TickRule { Registered, LoggedIn };
    QStringList SyncTicksForPopup(TickRule rule, int *ticked);
    // Opens a dialog popup unless its reference is set: handOver runs before it is shown.
    template<class Popup, class HandOver>
    Popup *OpenPopup(QPointer<Popup> &reference, const QString &title, const QSize &size, bool childOfWindow,
                     HandOver handOver);
    void OpenVideoWindow(const VideoCells &cells);
    void ShowVideoLayout(const QString &flag, int count);
    void CopyToClipboard(const QString &text);

    // Shows and stores the chosen package path.
    void SetUpgradeFile(const QString &file);
    // Asks, collects the ticked registered cameras and hands their MACs to the worker.
    void RunBatch(CBatchCommandThread &worker, const QString &question);
    // The MACs of the ticked rows whose camera is registered.
    QStringList TickedRegisteredMacs();
    void InitDeviceList();
    void InitFromConfig();
    // The first row whose MAC cell holds mac, -1 for none. Callers hold the list lock.
    int FindRow(const QString &mac) const;
    void SetRowTexts(int row, const NETSDK::DeviceSearchRecord &record);
    void SaveHeaderState();
    void ShowCredentialNotice();

    Ui::FormTabSearch *ui;
    QStandardItemModel *m_model = nullptr;
    std::mutex m_listLock;
    QString m_bindAddress;
    // The tab waits for them when it goes.
    std::unique_ptr<CResetThread> m_resetThread;
    std::unique_ptr<CRebootThread> m_rebootThread;
    std::unique_ptr<COpenAllSubnetThread> m_openAllSubnetThread;
    std::unique_ptr<CCloseAllSubnetThread> m_closeAllSubnetThread;
    std::unique_ptr<CUpgradeThread> m_upgradeThread;
    std::unique_ptr<CAddThread> m_addThread;

    QModelIndex m_contextIndex;
    QPointer<FormParamIPConfig> m_ipConfig;
    QPointer<FormParamTalk> m_talk;
    QPointer<FormParamPassword> m_password;
    QPointer<FormParamVideoView> m_videoView;
    QPointer<FramelessWindow> m_videoWindow;
    QPointer<FormParamAddDevice> m_addDevice;
    QPointer<FormParamInformation> m_information;
    QPointer<FormParamCustomer> m_customer;
};
