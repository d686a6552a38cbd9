/*
 * Sets up the area editor for perimeter intrusion: a polygon, a switch and target boxes per rule.
 * Nearly all the work is in FormParamAreaBase, which this class supplies with a layout, the
 * record's address and offsets, the texts and the record kind. The constructor builds the frame
 * first, then describes the record and finally binds the boxes.
 */
#include "device_tools/pages/event/formparampidarea.h"

#include "device_protocol/airulexml.h"
#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QGroupBox>

#include <cstddef>

namespace {

// The texts of the page base, translated in this editor's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPidArea", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPidArea", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamPidArea", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamPidArea", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamPidArea", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamPidArea", "Configuration failure!"),
};

} // namespace

FormParamPidArea::FormParamPidArea(QWidget *parent)
    : FormParamAreaBase(parent)
{
    Layout layout;
    layout.previewName = "widget_pidVideo";
    layout.designSize = QSize(1071, 605);
    // The target rows are added between BuildFrame and FinishFrame, so they become part of the
    // frame before it is closed.
    BuildFrame(layout);
    const Targets targets = AddTargetRows();
    FinishFrame();
    // The base finds points by arithmetic: those of rule 2 begin at the polygon offset plus 2
    // times the polygon size plus the point offset. All these numbers must come from the same two
    // structs.
    SetupRecord({ &m_record, sizeof m_record, offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon),
                  sizeof(NSD_PID_POLYGON_S), offsetof(NSD_PID_POLYGON_S, point),
                  NETSDK::CAiRuleXml::kSentRuleCount, PolygonBinder::Skip::LaterZeroOrEmpty });

    setWindowTitle(tr("Form"));
    SetFrameTexts(tr("Regional parameters"), tr("Rule:"), tr("Save"), tr("Clear"));
    targets.enable->setText(tr("Enable"));
    targets.human->setText(tr("Human detection"));
    targets.vehicle->setText(tr("Vehicle detection"));
    targets.motorcycle->setText(tr("Motorcycle detection"));
    targets.cycle->setText(tr("Bicycle detection"));
    targets.pet->setText(tr("Pet detection"));

    // Both expressions index with Rule(), so the boxes belong to the current rule. The targets
    // share the single field detect_type, while the switch has its own.
    BindTargets(targets, PAGE_FIELD(m_record.polygon[Rule()].enable),
                PAGE_FIELD(m_record.polygon[Rule()].detect_type));
}

FormParamPidArea::~FormParamPidArea() = default;

// Must name the kind whose struct is m_record, since the base knows the record only as an address
// and a size.
int FormParamPidArea::Kind() const
{
    return NSD_PARAM_PERIMETER_INTRUSION;
}
