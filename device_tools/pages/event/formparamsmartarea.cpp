/*
 * Builds the area editor in code, without a form: the constructor lays out the frame, adds the
 * rows, tells the base where the polygons lie in the record, and binds the controls to its other
 * fields. The binders then carry values between m_record and the controls. Slider changes also go
 * through SetSensitivity and SetThreshold, which keep the numbers beside them current, and the
 * event filter passes slider clicks to SliderClick. The duration is the one typed value, so it has
 * a check of its own through CheckInput.
 */
#include "device_tools/pages/event/formparamsmartarea.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/sliderbinder.h"
#include "device_tools/pages/sliderclick.h"

#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include <cstddef>

namespace {

// The texts of the page base, translated in this editor's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSmartArea", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmartArea", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamSmartArea", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmartArea", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamSmartArea", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamSmartArea", "Configuration failure!"),
};

// Shared by the rule label, the indent and the field labels, so that the columns of the settings
// line up.
constexpr int kIndentWidth = 120;

// The page step is 1 instead of Qt's default of 10, so paging moves the value as finely as the
// arrow keys. The parent owns the slider.
QSlider *Slider(QWidget *parent, const char *name)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, 100);
    slider->setPageStep(1);
    slider->setMinimumWidth(160);
    return slider;
}

// Creates the label without text; the constructor sets the texts once the layout is complete.
QLabel *Label(QWidget *parent, const char *name, int minimumWidth = 0)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(minimumWidth);
    return label;
}

} // namespace

// The order matters: BuildFrame creates the group that serves as parent for the controls, the rows
// follow from top to bottom, and FinishFrame comes after the last one. The binders come at the end
// because they take pointers to finished controls.
FormParamSmartArea::FormParamSmartArea(QWidget *parent)
    : FormParamAreaBase(parent)
{
    Layout layout;
    layout.previewName = "widget_smartVideo";
    layout.designSize = QSize(1071, 605);
    layout.groupMinimumWidth = 360;
    layout.ruleLabelWidth = kIndentWidth;
    layout.indentWidth = kIndentWidth;
    layout.stretch = true;
    layout.pictureStretch = 6;
    layout.settingsStretch = 4;
    BuildFrame(layout);
    QWidget *group = Frame().group;

    m_human = AddCheckRow("checkBox_humanDetection", "label_3");
    m_vehicle = AddCheckRow("checkBox_vehicleDetection", "label_4");
    m_motorcycle = AddCheckRow("checkBox_motorcycleDetection", "label_5");
    m_cycle = AddCheckRow("checkBox_cycleDetection", "label_6");
    // This box stays a local pointer, as just SetPetRow and the bits binder below need it. It is
    // added with a row widget of its own, so the base gets both the row and the box.
    auto *pet = new QCheckBox(group);
    pet->setObjectName(QStringLiteral("checkBox_petDetection"));
    QWidget *petRow = AddRowWidget("widget_petDetection", pet, "label_7");
    m_drawFlag = AddCheckRow("checkBox_drawFlag", "label_8");

    m_durationLabel = Label(group, "label_detectInterval", kIndentWidth);
    m_duration = new QLineEdit(group);
    m_duration->setObjectName(QStringLiteral("lineEdit_detectInterval"));
    m_durationTip = Label(group, "label_detectIntervalTip");
    AddFieldRow(m_durationLabel, m_duration, m_durationTip);
    m_sensitivityLabel = Label(group, "label_sensitivity", kIndentWidth);
    m_sensitivity = Slider(group, "horizontalSlider_sensitivity");
    m_sensitivityTip = Label(group, "label_sensitivityTip", 30);
    AddFieldRow(m_sensitivityLabel, m_sensitivity, m_sensitivityTip);
    m_thresholdLabel = Label(group, "label_threshold", kIndentWidth);
    m_threshold = Slider(group, "horizontalSlider_threshold");
    m_thresholdTip = Label(group, "label_thresholdTip", 30);
    AddFieldRow(m_thresholdLabel, m_threshold, m_thresholdTip);
    FinishFrame("label_9", "label_10");

    // The base sees the record as bytes; the offset and size of the polygon member tell it where
    // the drawn rules are kept.
    SetupRecord({ &m_record, sizeof m_record, offsetof(NSD_PERIMETER_CFG_S, polygon), sizeof(NSD_POLYGON_S),
                  0, kRules, PolygonBinder::Skip::Empty });
    SetPetRow(petRow, pet);

    setWindowTitle(tr("Form"));
    SetFrameTexts(tr("Regional parameters"), tr("Rule:"), tr("Save"), tr("Clear"));
    m_human->setText(tr("Human detection"));
    m_vehicle->setText(tr("Vehicle detection"));
    m_motorcycle->setText(tr("Motorcycle detection"));
    m_cycle->setText(tr("Bicycle detection"));
    pet->setText(tr("Pet detection"));
    m_drawFlag->setText(tr("Show Target box"));
    m_durationLabel->setText(tr("Duration:"));
    m_durationTip->setText(tr("(3-255)s"));
    m_sensitivityLabel->setText(tr("Sensitivity:"));
    m_sensitivityTip->setText(QStringLiteral("0"));
    m_thresholdLabel->setText(tr("Threshold:"));
    m_thresholdTip->setText(QStringLiteral("0"));

    // The five boxes share one field, one bit each: human and pet ticked together stand for 0x02 +
    // 0x20 = 0x22.
    Bind<CheckBitsBinder>(QVector<CheckBitsBinder::Bit> { { m_human, 0x02 },
                                                          { m_vehicle, 0x04 },
                                                          { m_motorcycle, 0x08 },
                                                          { m_cycle, 0x10 },
                                                          { pet, 0x20 } },
                          PAGE_FIELD(m_record.detect_type));
    Bind<CheckBinder>(m_drawFlag, PAGE_FIELD(m_record.drawline_flag));
    m_durationBinder
        = Bind<NumberBinder>(m_duration, PAGE_FIELD(m_record.leave_interval), kMinDurationS, kMaxDurationS);
    // The validator keeps out anything but digits, but not a wrong range or an empty field: 0 or
    // 999 can still be typed and is caught by CheckDetectInterval.
    m_duration->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_duration));
    // Three digits are enough for the upper limit of 255.
    m_duration->setMaxLength(3);
    Bind<SliderBinder>(m_sensitivity, m_sensitivityTip, PAGE_FIELD(m_record.sensitivity));
    // The score is a float, unlike the slider's whole steps, so it goes through a getter and a
    // setter. Both capture this and use the record of this editor.
    Bind<ScoreSliderBinder>(m_threshold, m_thresholdTip,
                            ScoreSliderBinder::Score { [this]() { return m_record.score; },
                                                       [this](float score) { m_record.score = score; } });

    connect(m_sensitivity, &QSlider::valueChanged, this, &FormParamSmartArea::SetSensitivity);
    connect(m_threshold, &QSlider::valueChanged, this, &FormParamSmartArea::SetThreshold);
    // Without the filters eventFilter would not see the mouse events of the two sliders.
    m_sensitivity->installEventFilter(this);
    m_threshold->installEventFilter(this);
}

FormParamSmartArea::~FormParamSmartArea() = default;

int FormParamSmartArea::Kind() const
{
    return NSD_PARAM_PERIMETER;
}

void FormParamSmartArea::AddFieldRow(QLabel *label, QWidget *field, QLabel *tip)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *line = new QHBoxLayout;
    line->addWidget(label);
    line->addWidget(field);
    line->addWidget(tip);
    line->addStretch();
    Frame().rows->addLayout(line);
}

// Also runs from the slider's own valueChanged. The position then already equals the value, so
// setSliderPosition does nothing and the calls do not loop.
void FormParamSmartArea::SetSensitivity(int value)
{
    m_sensitivity->setSliderPosition(value);
    m_sensitivityTip->setText(QString::number(value));
}

void FormParamSmartArea::SetThreshold(int value)
{
    m_threshold->setSliderPosition(value);
    m_thresholdTip->setText(QString::number(value));
}

bool FormParamSmartArea::eventFilter(QObject *watched, QEvent *event)
{
    // Both sliders are offered each event, together with the watched object that tells them apart.
    // The results are not used, so the event still reaches the base filter.
    SliderClick::Apply(watched, event, m_sensitivity);
    SliderClick::Apply(watched, event, m_threshold);
    return FormParamAreaBase::eventFilter(watched, event);
}

// Reads the text itself, not the record: an empty field fails the conversion, 2 and 256 fail the
// range, and 007 passes as 7.
bool FormParamSmartArea::CheckDetectInterval()
{
    bool number = false;
    const uint seconds = m_duration->text().toUInt(&number);
    if (number && seconds >= kMinDurationS && seconds <= kMaxDurationS)
        return true;
    // The guard marks the restored text as the page's own change, so handlers that check for it do
    // not take it for the user's input. It has to be in place before Restore.
    ShowingGuard::Scope scope(Showing());
    m_durationBinder->Restore();
    return false;
}
