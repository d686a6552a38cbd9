#pragma once

#include "device_tools/pages/event/formparamareabase.h"

#include "device_protocol/paramperimeter.h"

class NumberBinder;
class QLineEdit;
class QSlider;

// The area editor of human and vehicle detection: up to eight rules drawn over the channel's live
// picture, the targets, "Show Target box", duration, sensitivity and threshold.
class FormParamSmartArea : public FormParamAreaBase
{
    Q_OBJECT

public:
    static constexpr int kMinDurationS = 3;
    static constexpr int kMaxDurationS = 255;

    explicit FormParamSmartArea(QWidget *parent = nullptr);
    ~FormParamSmartArea() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void SetSensitivity(int value);
    void SetThreshold(int value);

protected:
    int RuleCount(const NSD_AI_RULE_NUM_S &counts) const override { return counts.max_ai_pv_rule; }
    int Kind() const override;
    bool CheckInput() override { return CheckDetectInterval(); }

private:
    // The duration is a number from 3 to 255; otherwise the field shows the record's again.
    bool CheckDetectInterval();
    void AddFieldRow(QLabel *label, QWidget *field, QLabel *tip);

    NSD_PERIMETER_CFG_S m_record {};
    QCheckBox *m_human = nullptr;
    QCheckBox *m_vehicle = nullptr;
    QCheckBox *m_motorcycle = nullptr;
    QCheckBox *m_cycle = nullptr;
    QCheckBox *m_drawFlag = nullptr;
    QLabel *m_durationLabel = nullptr;
    QLineEdit *m_duration = nullptr;
    QLabel *m_durationTip = nullptr;
    QLabel *m_sensitivityLabel = nullptr;
    QSlider *m_sensitivity = nullptr;
    QLabel *m_sensitivityTip = nullptr;
    QLabel *m_thresholdLabel = nullptr;
    QSlider *m_threshold = nullptr;
    QLabel *m_thresholdTip = nullptr;
    NumberBinder *m_durationBinder = nullptr;
};
