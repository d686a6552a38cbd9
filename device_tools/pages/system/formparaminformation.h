#pragma once

#include "device_tools/deviceobject.h"
#include "device_tools/pages/system/updateresourcemonitorthread.h"

#include "device_protocol/paramaction.h"
#include "device_protocol/paramscheme.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The read-only overview of one camera that the Search tab's "Information" entry opens: eight
// tables of label and value pairs (system, network, media, alarm, platform, storage, user links,
// dome) filled from the records kept at login and from fresh reads, and the live CPU and memory
// display of the resource monitor.
//
// Each table is filled with the device held for that table only: a failed read shows its box
// after the device is let go, and the next table looks the device up again.
class FormParamInformation : public QWidget
{
    Q_OBJECT
public:
    enum Table { System, Net, Media, Alarm, Platform, Storage, UserLink, Dome, TableCount };

    explicit FormParamInformation(QWidget *parent);
    ~FormParamInformation() override;

    // Stores the device key and loads 10 ms later.
    void SetMac(const QString &mac);
    QString GetMac() const { return m_mac; }

    QStandardItemModel *Model(Table table) const { return m_models[table]; }
    // The value cell to the right of the label at (row, labelColumn); empty when none.
    QString Value(Table table, int row, int labelColumn) const;
    CUpdateResourceMonitorThread &ResourceMonitor() { return m_monitor; }

    // ---- Value texts of the tables (untranslated fixed texts, or translated in this context) ----
    static QString ChipName(int platform, const QString &machineInfo);
    static QString SensorName(int code);
    static QString LightText(unsigned faceType);
    static QString EncodeText(int type);
    static QString BitrateTypeText(int type);
    static QString RotationText(int rotate);
    static QString MirrorText(int mirror);
    // Whether "Rotation" shows the camera's value: the capability's rotate flag decides when the
    // camera sent it, otherwise restricted modules and platforms show "Not support".
    static bool ShowsRotation(const QString &module, int platform, const SysCapability &capability);
    // The first set bit of 16 to 20 of the external type; "Unknow" for none.
    static QString DomeTypeText(quint32 externalType);
    // "Enable" when the first recording action is linked by a scheme that is on.
    static bool RecordingArmed(const NSD_SCHEME_CFG_S &schemes, const NSD_ACTION_CFG_S &actions);
    static QString CpuText(float cpu);
    static QString MemoryText(int kilobytes);

signals:
    void StopUpdateResourceMonitorInfo();
    void UpdateResourceMonitorInfo(float cpu, int memory);

public slots:
    void Load();
    void OnUpdateResourceMonitorInfo(float cpu, int memory);
    void OnStopUpdateResourceMonitorInfo();
    void on_comboBox_stream_currentIndexChanged(int index);
    void on_pushButton_refresh_clicked();
    void on_checkBox_resourceMonitor_clicked(bool checked);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    using Fill = bool (FormParamInformation::*)(DeviceObject &);

    void BuildForm();
    void InitTables();
    // Runs one fill with the device held for it alone; a failed read's box comes after. False when
    // the page went away during the box.
    bool RunFill(Fill fill, bool silent = false);
    void SetValue(Table table, int row, int labelColumn, const QString &text);
    void SetSwitch(Table table, int row, int labelColumn, int on);
    // A failed read of a table: false, or, for an answer without the asked channel, the table
    // shown empty and true, so the load goes on without a box.
    bool NoRecord(Table table, int result);
    QString Text(const char *source) const;

    bool FillSystemInfo(DeviceObject &device);
    bool FillNetInfo(DeviceObject &device);
    bool FillChannelStreamLists(DeviceObject &device);
    bool FillMediaInfo(DeviceObject &device, int channel, int stream);
    bool FillFirstStream(DeviceObject &device) { return FillMediaInfo(device, 0, 1); }
    bool FillChosenStream(DeviceObject &device);
    bool FillAlarmInfo(DeviceObject &device);
    bool FillPlatformInfo(DeviceObject &device);
    bool FillStorageInfo(DeviceObject &device);
    bool FillUserLinkInfo(DeviceObject &device);
    bool FillDomeInfo(DeviceObject &device);
    QString ReadWiperType(DeviceObject &device);

    QString m_mac;
    QStandardItemModel *m_models[TableCount] {};
    QTableView *m_views[TableCount] {};
    QPushButton *m_refresh = nullptr;
    QCheckBox *m_monitorBox = nullptr;
    QComboBox *m_channels = nullptr;
    QComboBox *m_streams = nullptr;
    int m_chosenStream = 1;
    CUpdateResourceMonitorThread m_monitor;
};
