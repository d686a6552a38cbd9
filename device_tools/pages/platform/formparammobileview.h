#pragma once

#include "device_tools/pages/parampage.h"
#include "device_tools/pages/platform/updatecuidinfothread.h"

#include "device_protocol/parammobile.h"
#include "device_protocol/parammobilecuid.h"

#include <QString>

namespace Ui {
class FormParamMobileView;
}

// The "P2P Mobile View" page: mobile monitoring on or off for every ticked camera; while it is on,
// the current camera's cloud id as text and as a QR code to scan into the mobile app, as soon as
// the camera reports one (asked once a second by the page's poller).
class FormParamMobileView : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamMobileView(QWidget *parent = nullptr);
    ~FormParamMobileView() override;

    CUpdateCuidInfoThread &UpdateThread() { return m_updateThread; }

signals:
    void StopUpdateCuidInfo();
    void UpdateCuidInfo(const QString &cuid);

public slots:
    void OnStopUpdateCuidInfo();
    // Shows a cloud id (Base64) of the current camera: the camera's id text and its QR code.
    void OnUpdateCuidInfo(const QString &cuid);
    // The poller's report of run: passed on as UpdateCuidInfo while run is the poller's current
    // one for this page's camera, else dropped.
    void OnCuidFound(const QString &cuid, quint64 run);
    void GenerateQRcode(const QString &text);
    void on_checkBox_open_clicked();
    void on_pushButton_save_clicked();

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    Ui::FormParamMobileView *ui;
    NSD_MOBILE_CFG_S m_mobile {};
    NSD_MOBILE_CUID_S m_cuid {}; // the cloud id received since the last load
    QString m_shownMac; // the camera whose cloud id the QR area holds
    CUpdateCuidInfoThread m_updateThread;
};
