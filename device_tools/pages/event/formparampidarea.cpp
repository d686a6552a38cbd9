#include "device_tools/pages/event/formparampidarea.h"

#include "device_tools/pages/checkbinder.h"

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
    BuildFrame(layout);
    QCheckBox *enable = AddCheckRow("checkBox_enable", "label_10");
    QCheckBox *human = AddCheckRow("checkBox_humanDetection", "label_9");
    QCheckBox *vehicle = AddCheckRow("checkBox_vehicleDetection", "label_8");
    QCheckBox *motorcycle = AddCheckRow("checkBox_motorcycleDetection", "label_7");
    QCheckBox *cycle = AddCheckRow("checkBox_cycleDetection", "label_6");
    auto *pet = new QCheckBox(Frame().group);
    pet->setObjectName(QStringLiteral("checkBox_petDetection"));
    SetPetRow(AddRowWidget("widget_petDetection", pet, "label_3"), pet);
    FinishFrame();
    SetupRecord({ &m_record, sizeof m_record, offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon),
                  sizeof(NSD_PID_POLYGON_S), offsetof(NSD_PID_POLYGON_S, point),
                  NETSDK::CAiRuleXml::kSentRuleCount, PolygonBinder::Skip::LaterZeroOrEmpty });

    setWindowTitle(tr("Form"));
    SetFrameTexts(tr("Regional parameters"), tr("Rule:"), tr("Save"), tr("Clear"));
    enable->setText(tr("Enable"));
    human->setText(tr("Human detection"));
    vehicle->setText(tr("Vehicle detection"));
    motorcycle->setText(tr("Motorcycle detection"));
    cycle->setText(tr("Bicycle detection"));
    pet->setText(tr("Pet detection"));

    Bind<CheckBinder>(enable, PAGE_FIELD(m_record.polygon[Rule()].enable), CheckBinder::On::NonZero);
    Bind<CheckBitsBinder>(
        QVector<CheckBitsBinder::Bit> {
            { human, 0x02 }, { vehicle, 0x04 }, { motorcycle, 0x08 }, { cycle, 0x10 }, { pet, 0x20 } },
        PAGE_FIELD(m_record.polygon[Rule()].detect_type));
}

FormParamPidArea::~FormParamPidArea() = default;

int FormParamPidArea::Kind() const
{
    return NSD_PARAM_PERIMETER_INTRUSION;
}
