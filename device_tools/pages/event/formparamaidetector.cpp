#include "device_tools/pages/event/formparamaidetector.h"

#include "device_tools/pages/choicebinder.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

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
};

} // namespace

FormParamAiDetector::FormParamAiDetector(const AiDetectorRule::Table &rule, QWidget *parent)
    : FormParamDetectorBase(parent)
    , m_rule(rule)
{
}

void FormParamAiDetector::BindBlink(QComboBox *box, FieldAccess field)
{
    const ChoiceBinder::Names names = { { PageText("Close"), 0 },
                                        { PageText("Detection Area Box"), 1 },
                                        { PageText("Video Border"), 2 } };
    auto *binder = Bind<ChoiceBinder>(box, field, ChoiceBinder::FromNames(names));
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
    if (state != DeviceState::Ready) {
        ShowGetFailed();
        return false;
    }
    if (!reset && !FrameWidgets().enable->isChecked())
        return true; // switching off needs no check
    const auto outcome = reset ? AiDetectorRule::CheckReset(m_rule, *device, Channel(), this)
                               : AiDetectorRule::CheckSwitchOn(m_rule, *device, Channel(), this);
    if (outcome == AiDetectorRule::Outcome::Refused)
        emit RequestParam();
    return outcome == AiDetectorRule::Outcome::Go;
}
