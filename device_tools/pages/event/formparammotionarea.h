#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/parammotion.h"

#include <QString>

#include <memory>

class FFmpegWidget;
class PagePreview;
class QLabel;
class QPushButton;
class QSlider;

// The motion area editor: the 22 × 18 grid of watched cells over the channel's live picture, with
// the detection's sensitivity and threshold. Saves to every ticked camera, then reads again.
//
// Every read starts from a zeroed record; Save and Clear are refused until the last read of the
// editor's camera and channel succeeded.
class FormParamMotionArea : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamMotionArea(QWidget *parent = nullptr);
    ~FormParamMotionArea() override;

    // Stores the device and the 0-based channel; Load() 10 ms later.
    void SetMacChannel(const QString &mac, int channel);
    int Channel() const { return m_channel; }
    FFmpegWidget *Preview() const { return m_form.preview; }
    // The address of the live picture last opened, credentials hidden.
    QString PreviewUrl() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // The slider at value (a value outside its range at the nearer end), its label the value itself.
    void SetSensitivity(int value);
    void SetThreshold(int value);

private slots:
    void on_pushButton_save_clicked();
    void on_pushButton_clean_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    void PrepareLoad() override;

private:
    struct Form
    {
        FFmpegWidget *preview = nullptr;
        QSlider *sensitivity = nullptr;
        QLabel *sensitivityTip = nullptr;
        QSlider *threshold = nullptr;
        QLabel *thresholdTip = nullptr;
        QPushButton *save = nullptr;
        QPushButton *clean = nullptr;
        QLabel *tip = nullptr;
    };

    void BuildForm();
    void RetranslateUi();
    void OpenVideo();
    void ShowGrid();
    void StoreGrid();
    void Save(bool clear);

    Form m_form;
    std::unique_ptr<PagePreview> m_preview;
    NSD_MOTION_CFG_S m_record {};
    int m_channel = 0;
    bool m_openVideo = false; // the next load opens the picture
};
