#pragma once

#include "device_tools/pages/event/aidetectorrule.h"
#include "device_tools/pages/event/formparamdetectorbase.h"
#include "device_tools/pages/sliderbinder.h"

class NumberBinder;
class QLabel;
class QLineEdit;
class QSlider;

// The frame of an AI detector page: the detector frame, the blink mode selector, the sensitivity
// and threshold sliders and the rule of one AI detector at a time on saving with "Enable" ticked
// and on Reset.
class FormParamAiDetector : public FormParamDetectorBase
{
    Q_OBJECT

public:
    FormParamAiDetector(const AiDetectorRule::Table &rule, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // Move a slider and show its value (the sliders' valueChanged calls them too).
    void SetSensitivity(int value);
    void SetThreshold(int value);

protected:
    struct Sliders
    {
        QSlider *sensitivity = nullptr;
        QLabel *sensitivityTip = nullptr;
        QSlider *threshold = nullptr;
        QLabel *thresholdTip = nullptr;
    };
    // The sliders, 0 to 100, bound to the sensitivity field and the score; a left press jumps the
    // handle to the pressed place.
    void BindSliders(const Sliders &sliders, FieldAccess sensitivity, ScoreSliderBinder::Score score);
    // The user moved the sensitivity since the last load: a page that keeps one sensitivity per
    // area or rule writes it into the others then.
    bool SensitivityMoved() const;
    // The duration in seconds in edit: digits only, min to max at a save.
    NumberBinder *BindInterval(QLineEdit *edit, FieldAccess field, quint32 min, quint32 max);
    // The duration, when bound: outside its range (or not a number) it shows the loaded value again.
    bool CheckInput() override;
    // The blink modes "Close", "Detection Area Box" and "Video Border" in box, bound to field; a
    // loaded mode without an item is shown as an extra item and saved back unchanged.
    void BindBlink(QComboBox *box, FieldAccess field);
    bool ApproveSave() override;
    bool ApproveReset() override;

private:
    // The current camera logged in ("Failed to get parameters!" otherwise) and the rule passed;
    // after a refusal the page reloads.
    bool Approve(bool reset);

    const AiDetectorRule::Table &m_rule;
    Sliders m_sliders;
    SliderBinder *m_sensitivity = nullptr;
    QLineEdit *m_intervalEdit = nullptr;
    NumberBinder *m_interval = nullptr;
    int m_minInterval = 0;
    int m_maxInterval = 0;
};
