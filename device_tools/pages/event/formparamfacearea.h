#pragma once

#include "device_tools/pages/event/formparamareabase.h"

#include "device_protocol/paramface.h"

// The area editor of face detection: the polygons of up to four face areas over the channel's
// live picture; everything else of the record goes back as read.
class FormParamFaceArea : public FormParamAreaBase
{
    Q_OBJECT

public:
    explicit FormParamFaceArea(QWidget *parent = nullptr);
    ~FormParamFaceArea() override;

    // The kind of the last read: extended face detection (182) or face detection (106).
    bool FaceEx() const { return m_faceEx; }

protected:
    void Preset() override;
    int RuleCount(const NSD_AI_RULE_NUM_S &counts) const override { return counts.max_ai_face_rule; }
    int Kind() const override;
    void ChooseKind(DeviceObject &device) override;

private:
    NSD_FACE_CFG_S m_record {};
    bool m_faceEx = false;
};
