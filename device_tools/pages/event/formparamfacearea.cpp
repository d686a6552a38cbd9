#include "device_tools/pages/event/formparamfacearea.h"

#include "device_tools/deviceobject.h"

#include "device_protocol/airulexml.h"
#include "device_protocol/paramkindtable.h"

#include <cstddef>
#include <cstring>

namespace {

// The texts of the page base, translated in this editor's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamFaceArea", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamFaceArea", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamFaceArea", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamFaceArea", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamFaceArea", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamFaceArea", "Configuration failure!"),
};

// Bytes set to 0xFF before a read, from the first area on: areas 0 to 3 and the first 16 bytes of
// area 4, so that what an answer leaves out of the sent areas reads as empty.
constexpr size_t kPresetBytes = 512;

} // namespace

FormParamFaceArea::FormParamFaceArea(QWidget *parent)
    : FormParamAreaBase(parent)
{
    Layout layout;
    layout.previewName = "widget_faceVideo";
    layout.designSize = QSize(745, 479);
    layout.previewMinimum = QSize(0, 0);
    layout.ruleComboWidth = 120;
    layout.indentWidth = 0;
    layout.stretch = true;
    BuildFrame(layout);
    FinishFrame();
    SetupRecord({ &m_record, sizeof m_record, offsetof(NSD_FACE_CFG_S, polygon), sizeof(NSD_FACE_AREA_S),
                  offsetof(NSD_FACE_AREA_S, point), NETSDK::CAiRuleXml::kSentRuleCount,
                  PolygonBinder::Skip::LaterZeroOrEmpty });
    setWindowTitle(tr("Form"));
    SetFrameTexts(tr("Regional parameters"), tr("Rule:"), tr("Save"), tr("Clear"));
}

FormParamFaceArea::~FormParamFaceArea() = default;

void FormParamFaceArea::Preset()
{
    std::memset(&m_record, 0, sizeof m_record);
    std::memset(reinterpret_cast<unsigned char *>(&m_record) + offsetof(NSD_FACE_CFG_S, polygon), 0xFF,
                kPresetBytes);
}

int FormParamFaceArea::Kind() const
{
    return m_faceEx ? NSD_PARAM_FACEEX : NSD_PARAM_FACE;
}

void FormParamFaceArea::ChooseKind(DeviceObject &device)
{
    m_faceEx = device.SupportsFaceEx();
}
