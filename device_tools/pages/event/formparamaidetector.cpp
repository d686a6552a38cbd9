/*
 * Adds to the detector frame what AI detector pages share: two sliders, a duration, a blink
 * selector and the check that lets one detector run at a time. A page binds the widgets it has,
 * and the parts it leaves unbound stay null and are skipped by the checks here. Before a save or a
 * reset, Approve finds the camera, puts the question to AiDetectorRule and turns its outcome into
 * yes or no.
 */
#include "device_tools/pages/event/formparamaidetector.h"

#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/sliderclick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSlider>

namespace {

// Nothing reads this table: it marks the texts for lupdate under each page's context, which the
// PageText calls in BindBlink do not do.
[[maybe_unused]] const char *const kBlinkTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSmart", "Close"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Detection Area Box"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Video Border"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Close"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Detection Area Box"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Video Border"),
    QT_TRANSLATE_NOOP("FormParamFace", "Close"),
    QT_TRANSLATE_NOOP("FormParamFace", "Detection Area Box"),
    QT_TRANSLATE_NOOP("FormParamFace", "Video Border"),
    QT_TRANSLATE_NOOP("FormParamPid", "Close"),
    QT_TRANSLATE_NOOP("FormParamPid", "Detection Area Box"),
    QT_TRANSLATE_NOOP("FormParamPid", "Video Border"),
};

} // namespace

// Only a reference to the rule table is kept, so the table must outlive the page.
FormParamAiDetector::FormParamAiDetector(const AiDetectorRule::Table &rule, QWidget *parent)
    : FormParamDetectorBase(parent)
    , m_rule(rule)
{
}

void FormParamAiDetector::BindSliders(const Sliders &sliders, FieldAccess sensitivity,
                                      ScoreSliderBinder::Score score)
{
    // Stored before the filter and the connections go in, because eventFilter and both setters
    // work from m_sliders and skip their work while it is null.
    m_sliders = sliders;
    for (QSlider *slider : { sliders.sensitivity, sliders.threshold }) {
        slider->setRange(0, 100);
        slider->installEventFilter(this);
    }
    connect(sliders.sensitivity, &QSlider::valueChanged, this, &FormParamAiDetector::SetSensitivity);
    connect(sliders.threshold, &QSlider::valueChanged, this, &FormParamAiDetector::SetThreshold);
    m_sensitivity = Bind<SliderBinder>(sliders.sensitivity, sliders.sensitivityTip, std::move(sensitivity));
    Bind<ScoreSliderBinder>(sliders.threshold, sliders.thresholdTip, std::move(score));
}

bool FormParamAiDetector::SensitivityMoved() const
{
    return m_sensitivity && m_sensitivity->IsTouched();
}

NumberBinder *FormParamAiDetector::BindInterval(QLineEdit *edit, FieldAccess field, quint32 min, quint32 max)
{
    m_intervalEdit = edit;
    m_minInterval = int(min);
    m_maxInterval = int(max);
    m_interval = Bind<NumberBinder>(edit, std::move(field), min, max);
    // The validator lets in digits but knows no range; the bounds are enforced by CheckInput.
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), edit));
    return m_interval;
}

bool FormParamAiDetector::CheckInput()
{
    if (!m_interval)
        return true;
    const int seconds = m_intervalEdit->text().toInt(); // not a number: 0
    // With bounds of 10 to 300, an entry of 5 fails here and the loaded duration returns to the
    // edit.
    if (seconds >= m_minInterval && seconds <= m_maxInterval)
        return true;
    // Inside the scope the restored text is not taken for the user's input.
    ShowingGuard::Scope scope(Showing());
    m_interval->Restore();
    return false;
}

bool FormParamAiDetector::eventFilter(QObject *watched, QEvent *event)
{
    if (m_sliders.sensitivity) {
        // Both sliders are offered the event together with the watched object; whether the event
        // is consumed is left to the base class below.
        SliderClick::Apply(watched, event, m_sliders.sensitivity);
        SliderClick::Apply(watched, event, m_sliders.threshold);
    }
    return FormParamDetectorBase::eventFilter(watched, event);
}

void FormParamAiDetector::SetSensitivity(int value)
{
    if (!m_sliders.sensitivity)
        return;
    // Moving the slider from 30 to 40 emits valueChanged, which calls this slot again with 40;
    // that inner setValue changes nothing and emits nothing, so the loop ends there.
    m_sliders.sensitivity->setValue(value);
    m_sliders.sensitivityTip->setText(QString::number(value));
}

void FormParamAiDetector::SetThreshold(int value)
{
    if (!m_sliders.threshold)
        return;
    // Ends its own signal loop in the same way as SetSensitivity.
    m_sliders.threshold->setValue(value);
    m_sliders.thresholdTip->setText(QString::number(value));
}

void FormParamAiDetector::BindBlink(QComboBox *box, FieldAccess field)
{
    const ChoiceBinder::Names names = { { PageText("Close"), 0 },
                                        { PageText("Detection Area Box"), 1 },
                                        { PageText("Video Border"), 2 } };
    auto *binder = Bind<ChoiceBinder>(box, field, ChoiceBinder::FromNames(names));
    // Filling the list can change the selection, which must not count as a choice by the user.
    ShowingGuard::Scope scope(Showing());
    binder->SetList({ 0, 1, 2 });
}

bool FormParamAiDetector::ApproveSave()
{
    return Approve(false);
}

bool FormParamAiDetector::ApproveReset()
{
    return Approve(true);
}

bool FormParamAiDetector::Approve(bool reset)
{
    DeviceState state = DeviceState::Absent;
    const DevicePtr device = FindDevice(GetMac(), &state);
    // The device is dereferenced only past this test, once its state is Ready.
    if (state != DeviceState::Ready) {
        ShowGetFailed();
        return false;
    }
    // A reset goes on to the rule even with the box cleared.
    if (!reset && !FrameWidgets().enable->isChecked())
        return true; // switching off needs no check
    const auto outcome = reset ? AiDetectorRule::CheckReset(m_rule, *device, Channel(), this)
                               : AiDetectorRule::CheckSwitchOn(m_rule, *device, Channel(), this);
    // A refusal reloads the page, while Stop leaves the user's entries in place; both return
    // false, so the save or reset does not go ahead.
    if (outcome == AiDetectorRule::Outcome::Refused)
        emit RequestParam();
    return outcome == AiDetectorRule::Outcome::Go;
}
