/*
 * Builds the line editor's controls in code and adds a crossing direction to the area editor of
 * the base. The base finds each rule's line in m_record through the offsets given to
 * SetupRecord(). A direction picked in the list goes to the preview, which holds it together with
 * the drawn line, while ShowParams() takes the list's entry from the current rule in the record.
 */
#include "device_tools/pages/event/formparamlcdarea.h"

#include "device_tools/video/ffmpegwidget.h"

#include "device_protocol/airulexml.h"
#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstddef>

namespace {

// The texts of the page base, translated in this editor's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamLcdArea", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamLcdArea", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamLcdArea", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamLcdArea", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamLcdArea", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamLcdArea", "Configuration failure!"),
};

// Shared by the direction label and the tip's indent, so that both start their content at the same
// distance.
constexpr int kRowLabelWidth = 60;

} // namespace

FormParamLcdArea::FormParamLcdArea(QWidget *parent)
    : FormParamAreaBase(parent)
{
    Layout layout;
    layout.previewName = "widget_lcdVideo";
    layout.designSize = QSize(1017, 653);
    layout.groupMinimumWidth = 260;
    layout.tipIndentWidth = kRowLabelWidth;
    BuildFrame(layout);
    // Adds its rows before the direction row, which puts the targets above it. Both belong between
    // BuildFrame(), which provides the group and its rows, and FinishFrame().
    const Targets targets = AddTargetRows();

    auto *directLabel = new QLabel(Frame().group);
    directLabel->setObjectName(QStringLiteral("label_direct"));
    directLabel->setMinimumWidth(kRowLabelWidth);
    directLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_direct = new QComboBox(Frame().group);
    m_direct->setObjectName(QStringLiteral("comboBox_direct"));
    m_direct->setMinimumWidth(160);
    auto *directRow = new QHBoxLayout;
    directRow->addWidget(directLabel);
    directRow->addWidget(m_direct);
    directRow->addStretch();
    Frame().rows->addLayout(directRow);
    FinishFrame();
    // Offsets and element size let the base reach a rule's points without knowing the record's
    // type. Shape::Line marks them as a line instead of a polygon.
    SetupRecord({ &m_record, sizeof m_record, offsetof(NSD_LINE_CROSSING_CFG_S, line), sizeof(NSD_LINE_S),
                  offsetof(NSD_LINE_S, start_point), NETSDK::CAiRuleXml::kSentRuleCount,
                  PolygonBinder::Skip::Empty, Shape::Line });

    setWindowTitle(tr("Form"));
    SetFrameTexts(tr("Regional parameters"), tr("Rule:"), tr("Save"), tr("Clear"));
    targets.enable->setText(tr("Enable"));
    targets.human->setText(tr("Human detection"));
    targets.vehicle->setText(tr("Vehicle detection"));
    targets.motorcycle->setText(tr("Motorcycle detection"));
    targets.cycle->setText(tr("Bicycle detection"));
    targets.pet->setText(tr("Pet detection"));
    directLabel->setText(tr("Direct:"));
    const QString directions[] = { tr("A->B"), tr("B->A"), tr("A<-->B") };
    // Each item's data equals its position, 0 to 2, which is why the slot can pass the plain index
    // on as the direction.
    for (int i = 0; i < 3; ++i)
        m_direct->insertItem(i, QStringLiteral("%1").arg(directions[i]), i);
    // Connected only after the list is filled, since the first item inserted into an empty list
    // becomes current and would already call the slot.
    connect(m_direct, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormParamLcdArea::on_comboBox_direct_currentIndexChanged);

    BindTargets(targets, PAGE_FIELD(m_record.line[Rule()].enable),
                PAGE_FIELD(m_record.line[Rule()].detect_type));
}

FormParamLcdArea::~FormParamLcdArea() = default;

int FormParamLcdArea::Kind() const
{
    return NSD_PARAM_LINECROSSING;
}

void FormParamLcdArea::on_comboBox_direct_currentIndexChanged(int index)
{
    // Qt reports -1 when nothing is selected, which is no direction.
    if (index >= 0)
        Preview()->setAreaLineDirection(index);
}

void FormParamLcdArea::AreaCleared()
{
    // A line drawn next carries the direction the list shows.
    Preview()->setAreaLineDirection(m_direct->currentData().toInt());
}

void FormParamLcdArea::ShowParams()
{
    {
        // The preview takes the rule's own mode with its line; an unknown mode leaves the list.
        const QSignalBlocker blocker(m_direct);
        // Searches by value: a mode of 2 selects "A<-->B", while a mode of 7 is not found, gives
        // -1 and keeps the entry shown before.
        const int item = m_direct->findData(int(m_record.line[Rule()].double_direct));
        if (item >= 0)
            m_direct->setCurrentIndex(item);
    }
    // Runs after the blocker is gone, so signals of the list work again while the base shows the
    // rest.
    FormParamAreaBase::ShowParams();
}
