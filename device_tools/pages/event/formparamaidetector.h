#pragma once

#include "device_tools/pages/event/aidetectorrule.h"
#include "device_tools/pages/event/formparamdetectorbase.h"

// The frame of an AI detector page: the detector frame, the blink mode selector and the rule of
// one AI detector at a time on saving with "Enable" ticked and on Reset.
class FormParamAiDetector : public FormParamDetectorBase
{
    Q_OBJECT

public:
    FormParamAiDetector(const AiDetectorRule::Table &rule, QWidget *parent);

protected:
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
};
