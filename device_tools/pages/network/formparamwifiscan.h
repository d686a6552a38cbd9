#pragma once

#include "device_protocol/paramwifiscan.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <mutex>

class CWifiScanThread;
class FramelessWindow;
class QStandardItem;
class QStandardItemModel;

namespace Ui {
class FormParamWifiScan;
}

// Takes a copy of the chosen access point and the context it was registered with.
using WifiChosenCallback = int (*)(char *item, void *context);

// The "WIFI Scan" popup of the "WIFI" page: the access points a camera's station sees, strongest
// first; the ticked one goes back to the page through the callback when "OK" closes the popup.
// It writes nothing to the camera.
class FormParamWifiScan : public QWidget
{
    Q_OBJECT

public:
    explicit FormParamWifiScan(QWidget *parent = nullptr);
    ~FormParamWifiScan() override;

    void SetHostWindow(FramelessWindow *window);
    // Stores both, only when both are given.
    void SetChosenCallback(WifiChosenCallback fn, void *context);
    // Stores the device key; the survey starts 10 ms later.
    void SetMac(const QString &mac);

    // The list as shown: at most 128 items of result, strongest first, equal strengths in the
    // order received.
    static NSD_WIFI_SCAN_AP SortedResult(const NSD_WIFI_SCAN_AP &result);
    // The texts of a row's columns 1 to 6.
    static QStringList CellTexts(const NSD_WIFI_SCAN_ITEM_S &item);

signals:
    void UpdateWifiScanInfo(QSharedPointer<NSD_WIFI_SCAN_AP> result);

public slots:
    void Load();
    void slot_defaultTip();
    void slot_scaningTip();
    void OnUpdateWifiScanInfo(QSharedPointer<NSD_WIFI_SCAN_AP> result);
    void on_pushButton_refresh_clicked();
    void OnThreadFinished();
    void sloat_onItemChanged(QStandardItem *item);
    void on_pushButton_sava_clicked();

private:
    void InitTable();
    void StartScan();
    void ShowScanResult(QSharedPointer<NSD_WIFI_SCAN_AP> result);
    void AbandonScan();

    Ui::FormParamWifiScan *ui;
    QString m_mac;
    CWifiScanThread *m_worker = nullptr; // the survey under way; it deletes itself
    QStandardItemModel *m_model = nullptr;
    QPointer<FramelessWindow> m_hostWindow;
    std::mutex m_lock; // the table and m_result agree while held
    QSharedPointer<NSD_WIFI_SCAN_AP> m_result;
    WifiChosenCallback m_chosen = nullptr;
    void *m_chosenContext = nullptr;
};
