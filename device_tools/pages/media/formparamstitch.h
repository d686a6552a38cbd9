#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramstitch.h"

#include <QString>

#include <memory>

namespace Ui {
class FormParamStitch;
}

class FFmpegWidget;
class PagePreview;

// The "Stitch" page of a dual-lens camera: the stitching distance in millimetres over a live
// picture of channel 1, within the range the firmware reports, saved to every ticked camera.
class FormParamStitch : public ParamPage
{
    Q_OBJECT

public:
    void on_pushButton_refresh_clicked() override;
    static constexpr int kMinDistance = 1;
    static constexpr int kMaxDistance = 50000;

    struct Range
    {
        int min = kMinDistance;
        int max = kMaxDistance;
    };
    // The distances a camera takes: its own range on firmware newer than V1.0.4.2 that reports a
    // usable one, else 1 to 50000.
    static Range RangeFor(const QString &firmware, int min, int max);

    explicit FormParamStitch(QWidget *parent = nullptr);
    ~FormParamStitch() override;

    // For tests and the pictures: the preview (none while closed), its address with the account
    // hidden.
    FFmpegWidget *Preview() const { return m_video; }
    QString PreviewUrl() const;

signals:
    void CloseVideo();

public slots:
    void OnCloseVideo();
    void OpenVideo();
    void on_pushButton_save_clicked();
    void on_checkBox_mainStream_stateChanged(int state);
    void on_checkBox_hwDecode_stateChanged(int state);

protected:
    void PrepareLoad() override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void PrepareRequest();
    bool CheckDistance();

    Ui::FormParamStitch *ui;
    FFmpegWidget *m_video = nullptr;
    std::unique_ptr<PagePreview> m_preview;
    NSD_STITCH_CFG_S m_record {};
    bool m_mainStream = false;
    bool m_hwDecode = false;
    Range m_range;
};
