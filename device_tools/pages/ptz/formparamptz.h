#pragma once

#include "device_tools/pages/parampage.h"
#include "device_tools/pages/ptz/ptzcommand.h"

#include <QTimer>

#include <memory>

class FFmpegWidget;
class FormParamPtzPreset;
class FormParamPtzTour;
class FormParamPtzTrack;
class PagePreview;
class QPushButton;
struct SysCapability;

namespace Ui {
class FormParamPtz;
}

// The "PTZ Control" page: the current camera's live picture, the buttons that move its head while
// they are held, light, wiper and auto tracking, and the Preset, Tour and Track tabs the camera
// offers. Everything goes to the current camera only; the page has no Save.
class FormParamPtz : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kSettleMs = 300; // after a release, presses are ignored this long
    static constexpr int kTabSlot = 9; // the remembered sub-tab in the device's tab state
    static constexpr int kTourBit = 0x2;
    static constexpr int kTrackBit = 0x4;
    static constexpr int kWiperBit = 0x8;
    static constexpr int kLightBit = 0x10;
    static constexpr int kAutoTrackBit = 0x20;

    explicit FormParamPtz(QWidget *parent = nullptr);
    ~FormParamPtz() override;

    // Stores the device key; a light this page switched on is switched off on the camera that had
    // it when another camera is given.
    void SetMac(const QString &mac);

    int Speed() const { return m_speed; }
    int SettleMs() const { return m_releaseTimer.interval(); }
    bool IsSettling() const { return m_releaseTimer.isActive(); }
    bool IsLightOn() const { return m_lightOn; }
    bool IsAutoTrackOn() const { return m_autoTrack; }
    FFmpegWidget *Preview() const { return m_video; }
    FormParamPtzPreset *PresetTab() const { return m_presetTab; }
    FormParamPtzTour *TourTab() const { return m_tourTab; }
    FormParamPtzTrack *TrackTab() const { return m_trackTab; }

signals:
    void CloseVideo();

public slots:
    void OnCloseVideo();
    void SetPtzSpeed(int speed);

    void on_pushButton_ptzUp_pressed();
    void on_pushButton_ptzUp_released();
    void on_pushButton_ptzDown_pressed();
    void on_pushButton_ptzDown_released();
    void on_pushButton_ptzLeft_pressed();
    void on_pushButton_ptzLeft_released();
    void on_pushButton_ptzRight_pressed();
    void on_pushButton_ptzRight_released();
    void on_pushButton_zoomM_pressed();
    void on_pushButton_zoomM_released();
    void on_pushButton_zoomA_pressed();
    void on_pushButton_zoomA_released();
    void on_pushButton_focusM_pressed();
    void on_pushButton_focusM_released();
    void on_pushButton_focusA_pressed();
    void on_pushButton_focusA_released();
    void on_pushButton_irisM_pressed();
    void on_pushButton_irisM_released();
    void on_pushButton_irisA_pressed();
    void on_pushButton_irisA_released();
    void on_pushButton_ptzStop_clicked();

    void on_checkBox_mainStream_stateChanged(int state);
    void on_checkBox_hwDecode_stateChanged(int state);
    void on_tabWidget_currentChanged(int index);
    void on_pushButton_autoTrack_clicked();
    void on_pushButton_wiper_clicked();
    void on_pushButton_light_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The icons, the picture, the tabs fitted to the camera and its remembered sub-tab; a camera
    // that is not logged in gets the failure box here.
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void CreatePtzTabs();
    void SetIcons();
    void CreatePreview();
    void OpenVideo();
    void FitToCamera(const SysCapability &capability);
    void RestoreTab(const DeviceObject &device);
    void Press(PtzCommand::Code code);
    void Release();
    void StopStep();
    void ShowOn(QPushButton *button, bool on);
    void SetAutoTrack(bool on);
    void SetLight(bool on);

    Ui::FormParamPtz *ui;
    FFmpegWidget *m_video = nullptr;
    std::unique_ptr<PagePreview> m_preview;
    FormParamPtzPreset *m_presetTab = nullptr;
    FormParamPtzTour *m_tourTab = nullptr;
    FormParamPtzTrack *m_trackTab = nullptr;
    QTimer m_releaseTimer;
    int m_speed = 100;
    bool m_mainStream = false;
    bool m_hwDecode = false;
    bool m_autoTrack = false;
    bool m_lightOn = false;
    bool m_pressActive = false;
};
