#pragma once

#include "device_tools/pages/event/facesizeunits.h"
#include "device_tools/pages/event/formparamaidetector.h"

#include "device_protocol/paramface.h"
#include "device_protocol/paramvideo.h"

class FaceSizeBinder;
class NumberBinder;
class QLabel;

namespace Ui {
class FormParamFace;
}

// The "Face Detection" page: face detection of one video channel, the marks the camera draws,
// how it picks its snapshots, the accepted face size, duration, sensitivity, score threshold, the
// picture it uploads and the alarm actions it triggers. Areas and schedule are edited in the
// popups and sent back by the page as loaded.
class FormParamFace : public FormParamAiDetector
{
    Q_OBJECT

public:
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 3;
    static constexpr int kMinPeriodS = 1;
    static constexpr int kMaxPeriodS = 1800;
    static constexpr int kMinIntervalS = 1;
    static constexpr int kMaxIntervalS = 255;
    static constexpr int kPeriodicMode = 2;
    // The areas whose sensitivity the slider sets.
    static constexpr int kSliderAreas = 4;
    static constexpr int kAbilityBytes = 1024;

    explicit FormParamFace(QWidget *parent = nullptr);
    ~FormParamFace() override;

public slots:
    void on_comboBox_chn_currentIndexChanged(int index);
    void on_comboBox_snapMode_currentIndexChanged(int index);
    void on_pushButton_area_clicked();

protected:
    bool ReadParams(DeviceObject &device) override;
    void PresetEvent() override;
    bool ReadMore(DeviceObject &device) override;
    void ShowMore() override;
    bool CheckInput() override;
    int WriteEvent() override;
    int ResetModule() const override;
    void OpenSchedule() override;

private:
    // The camera's pixel limits of the face size; false when the request failed.
    bool ReadSizeLimits(DeviceObject &device);
    void BindFields();
    // A refused field: its loaded value shown again, its caption and range as the tip.
    bool Refuse(const std::function<void()> &restore, const QLabel *caption, const QLabel *range);

    Ui::FormParamFace *ui;
    NSD_FACE_CFG_S m_record {};
    NSD_VIDEO_CFG_S m_video {};
    FaceSizeUnits m_units;
    NumberBinder *m_count = nullptr;
    NumberBinder *m_period = nullptr;
    FaceSizeBinder *m_minSize = nullptr;
    FaceSizeBinder *m_maxSize = nullptr;
};
