#pragma once

#include <QModelIndex>
#include <QMutex>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CBatchCommandThread;
class CCloseAllSubnetThread;
class COpenAllSubnetThread;
class CRebootThread;
class CResetThread;
class CUpgradeThread;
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

public slots:
    void slot_showStartSearchButton();
    void slot_showStopSearchButton();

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
    QMutex m_listLock;
    QString m_bindAddress;
    // The tab waits for them when it goes.
    std::unique_ptr<CResetThread> m_resetThread;
    std::unique_ptr<CRebootThread> m_rebootThread;
    std::unique_ptr<COpenAllSubnetThread> m_openAllSubnetThread;
    std::unique_ptr<CCloseAllSubnetThread> m_closeAllSubnetThread;
    std::unique_ptr<CUpgradeThread> m_upgradeThread;
};
