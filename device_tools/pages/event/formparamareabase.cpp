/*
 * Runs a page that edits one rule of a channel's AI record, with a line or polygon drawn over the
 * picture. The page calls BuildFrame, adds its rows, calls FinishFrame, and hands over its record
 * buffer in SetupRecord. SetMacChannel starts a full load, which opens the video and fills the
 * rule list; later loads only read the record again. Loads, shape binders and saves all work on
 * that one buffer, and m_rule selects the part of it they use. Save stores the widgets into it,
 * sends it and loads again.
 */
#include "device_tools/pages/event/formparamareabase.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/pagepreview.h"
#include "device_tools/video/ffmpegwidget.h"

#include "device_protocol/paramability.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

// The layout that receives the item takes ownership of it.
QSpacerItem *RowEnd()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// An empty label whose minimum width pushes the rest of its row to the right.
QLabel *Indent(QWidget *parent, const char *name, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(width);
    return label;
}

} // namespace

FormParamAreaBase::FormParamAreaBase(QWidget *parent)
    : ParamPage(parent)
{
}

FormParamAreaBase::~FormParamAreaBase()
{
    // The picture stops, its thread waited for, before the widget and the form go.
    if (m_preview)
        m_preview->Close();
}

// Must run before the other builders and SetupRecord, since they use the group, the row layout and
// the preview widget made here.
void FormParamAreaBase::BuildFrame(const Layout &layout)
{
    // Kept because AddRow, AddRowWidget and FinishFrame still need the indent widths.
    m_layout = layout;
    resize(layout.designSize);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setMinimumSize(0, 0);
    auto *grid = new QGridLayout(contents);
    grid->setContentsMargins(9, 9, 9, 9);
    grid->setSpacing(6);

    m_form.video = new QWidget(contents);
    m_form.video->setObjectName(QStringLiteral("widget"));
    m_form.video->setMinimumSize(200, 200);
    auto *videoGrid = new QGridLayout(m_form.video);
    videoGrid->setContentsMargins(0, 0, 0, 0);
    videoGrid->setSpacing(0);
    m_form.preview = new FFmpegWidget(m_form.video);
    m_form.preview->setObjectName(QLatin1String(layout.previewName));
    m_form.preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_form.preview->setMinimumSize(layout.previewMinimum);
    m_form.preview->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_form.preview->setMouseTracking(false);
    m_form.preview->setFocusPolicy(Qt::NoFocus);
    videoGrid->addWidget(m_form.preview, 0, 0);
    grid->addWidget(m_form.video, 0, 0);
    m_preview = std::make_unique<PagePreview>(m_form.preview);

    m_form.group = new QGroupBox(contents);
    m_form.group->setObjectName(QStringLiteral("groupBox"));
    m_form.group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_form.group->setMinimumWidth(layout.groupMinimumWidth);
    m_form.group->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_form.group, 0, 1);
    if (layout.stretch) {
        grid->setColumnStretch(0, layout.pictureStretch);
        grid->setColumnStretch(1, layout.settingsStretch);
    }
    // The scroll area takes ownership of contents here, and its layout must already be set, or the
    // contents would not show.
    scroll->setWidget(contents);
    outer->addWidget(scroll, 0, 0);

    m_form.rows = new QVBoxLayout(m_form.group);
    m_form.ruleRow = new QWidget(m_form.group);
    m_form.ruleRow->setObjectName(QStringLiteral("widget_rule"));
    auto *ruleGrid = new QGridLayout(m_form.ruleRow);
    ruleGrid->setContentsMargins(0, 0, 0, 0);
    m_form.ruleLabel = new QLabel(m_form.ruleRow);
    m_form.ruleLabel->setObjectName(QStringLiteral("label_rule"));
    m_form.ruleLabel->setMinimumWidth(layout.ruleLabelWidth);
    m_form.ruleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form.rules = new QComboBox(m_form.ruleRow);
    m_form.rules->setObjectName(QStringLiteral("comboBox_rule"));
    m_form.rules->setMinimumWidth(layout.ruleComboWidth);
    ruleGrid->addWidget(m_form.ruleLabel, 0, 0);
    ruleGrid->addWidget(m_form.rules, 0, 1);
    ruleGrid->addItem(RowEnd(), 0, 2);
    m_form.rows->addWidget(m_form.ruleRow);
}

// Rows appear in the order of the calls. All of them belong before FinishFrame, which closes the
// column with the buttons, the tip and a spacer; a later row would end up below those.
QWidget *FormParamAreaBase::AddRow(QWidget *content, const char *indentName)
{
    auto *line = new QHBoxLayout;
    if (m_layout.indentWidth > 0)
        line->addWidget(Indent(m_form.group, indentName, m_layout.indentWidth));
    line->addWidget(content);
    line->addItem(RowEnd());
    m_form.rows->addLayout(line);
    return content;
}

QCheckBox *FormParamAreaBase::AddCheckRow(const char *name, const char *indentName)
{
    auto *box = new QCheckBox(m_form.group);
    box->setObjectName(QLatin1String(name));
    AddRow(box, indentName);
    return box;
}

// Unlike AddRow, this wraps the row in a widget of its own, because a bare layout cannot be hidden
// and a widget takes its indent and content with it.
QWidget *FormParamAreaBase::AddRowWidget(const char *rowName, QWidget *content, const char *indentName)
{
    auto *row = new QWidget(m_form.group);
    row->setObjectName(QLatin1String(rowName));
    row->setMinimumSize(0, 0);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Indent(row, indentName, m_layout.indentWidth), 0, 0);
    // The content may have been created under the group, so it moves under the row to be shown and
    // hidden with it.
    content->setParent(row);
    grid->addWidget(content, 0, 1);
    grid->addItem(RowEnd(), 0, 2);
    m_form.rows->addWidget(row);
    return row;
}

void FormParamAreaBase::FinishFrame(const char *buttonsIndentName, const char *tipIndentName)
{
    m_form.save = new QPushButton(m_form.group);
    m_form.save->setObjectName(QStringLiteral("pushButton_save"));
    m_form.clean = new QPushButton(m_form.group);
    m_form.clean->setObjectName(QStringLiteral("pushButton_clean"));
    m_form.tip = new QLabel(m_form.group);
    m_form.tip->setObjectName(QStringLiteral("label_tipMessage"));
    m_form.tip->setMinimumWidth(150);
    m_form.tip->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    auto *tip = new QHBoxLayout;
    // With an indent the buttons and the tip start at the left behind it; without one, expanding
    // spacers on both sides centre them.
    if (m_layout.indentWidth > 0) {
        buttons->addWidget(Indent(m_form.group, buttonsIndentName, m_layout.indentWidth));
        tip->addWidget(Indent(m_form.group, tipIndentName, m_layout.tipIndentWidth));
    } else {
        buttons->addItem(RowEnd());
        tip->addItem(RowEnd());
    }
    buttons->addWidget(m_form.save);
    buttons->addWidget(m_form.clean);
    buttons->addItem(RowEnd());
    tip->addWidget(m_form.tip);
    tip->addItem(RowEnd());
    m_form.rows->addLayout(buttons);
    m_form.rows->addLayout(tip);
    // Takes the spare height, so the rows above stay together at the top.
    m_form.rows->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    SetTipLine(m_form.tip);
    // The slots by their widgets' names; the page base's refresh slot has no button here.
    connect(m_form.save, &QPushButton::clicked, this, &FormParamAreaBase::on_pushButton_save_clicked);
    connect(m_form.clean, &QPushButton::clicked, this, &FormParamAreaBase::on_pushButton_clean_clicked);
    connect(m_form.rules, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormParamAreaBase::on_comboBox_rule_currentIndexChanged);
}

// Needs FinishFrame to have run, since the save and clean buttons do not exist before it.
void FormParamAreaBase::SetFrameTexts(const QString &group, const QString &rule, const QString &save,
                                      const QString &clean)
{
    m_form.group->setTitle(group);
    m_form.ruleLabel->setText(rule);
    m_form.save->setText(save);
    m_form.clean->setText(clean);
}

// The buffer stays the caller's: only its pointer is copied, so it must outlive the page's use of
// it and hold kRules rules, as Preset writes points into each of them.
void FormParamAreaBase::SetupRecord(const Record &record)
{
    m_record = record;
    // One of m_line and m_polygon is set and the other stays null; Save and ShowPolygon choose
    // their path by that.
    if (record.shape == Shape::Line) {
        // The accessors look up m_rule when they are called, not when they are bound, so one
        // binder serves whichever rule is current.
        m_line = Bind<LineBinder>(
            m_form.preview,
            LineAccess { [this]() {
                            NSD_LINE_S line;
                            std::memcpy(&line, RecordBytes() + RuleOffset(m_rule), sizeof line);
                            return line;
                        },
                         [this](const NSD_LINE_S &line) {
                             std::memcpy(RecordBytes() + RuleOffset(m_rule), &line, sizeof line);
                         } });
        return;
    }
    m_polygon
        = Bind<PolygonBinder>(m_form.preview,
                              AreaAccess { [this]() { return Points(m_rule); },
                                           [this](const AreaPoints &points) { SetPoints(m_rule, points); } },
                              record.skip);
}

void FormParamAreaBase::SetPetRow(QWidget *row, QCheckBox *pet)
{
    m_form.petRow = row;
    m_form.pet = pet;
}

FormParamAreaBase::Targets FormParamAreaBase::AddTargetRows()
{
    Targets targets;
    targets.enable = AddCheckRow("checkBox_enable", "label_10");
    targets.human = AddCheckRow("checkBox_humanDetection", "label_9");
    targets.vehicle = AddCheckRow("checkBox_vehicleDetection", "label_8");
    targets.motorcycle = AddCheckRow("checkBox_motorcycleDetection", "label_7");
    targets.cycle = AddCheckRow("checkBox_cycleDetection", "label_6");
    // The pet box gets a row widget of its own because ShowParams hides that row on a camera
    // without pet detection.
    targets.pet = new QCheckBox(m_form.group);
    targets.pet->setObjectName(QStringLiteral("checkBox_petDetection"));
    SetPetRow(AddRowWidget("widget_petDetection", targets.pet, "label_3"), targets.pet);
    return targets;
}

void FormParamAreaBase::BindTargets(const Targets &targets, FieldAccess enable, FieldAccess detect)
{
    Bind<CheckBinder>(targets.enable, std::move(enable), CheckBinder::On::NonZero);
    // The five boxes share one field, a bit each: human and vehicle ticked together give 0x06, pet
    // alone gives 0x20.
    Bind<CheckBitsBinder>(QVector<CheckBitsBinder::Bit> { { targets.human, 0x02 },
                                                          { targets.vehicle, 0x04 },
                                                          { targets.motorcycle, 0x08 },
                                                          { targets.cycle, 0x10 },
                                                          { targets.pet, 0x20 } },
                          std::move(detect));
}

int FormParamAreaBase::RuleEntries(int count, int cap)
{
    // Keeps the list within 0 and cap: with a cap of 4, a count of 8 gives 4 and a count of -1
    // gives 0.
    return std::max(0, std::min(count, cap));
}

QString FormParamAreaBase::PreviewUrl() const
{
    return m_preview ? m_preview->LoggableUrl() : QString();
}

void FormParamAreaBase::SetMacChannel(const QString &mac, int channel)
{
    // Camera, channel, rule and flag are all set before the load is requested, because the load
    // reads them. A new camera or channel starts at rule 0.
    SetMac(mac);
    m_channel = channel;
    m_rule = 0;
    m_fullLoad = true;
    OnRequestParam();
}

// Clears what an earlier channel or read left in the buffer, so that it cannot show up when the
// next read fails or fills only part of the record. The points are set to 0xFF bytes after the
// general zeroing, which would otherwise overwrite them.
void FormParamAreaBase::Preset()
{
    std::memset(m_record.data, 0, m_record.size);
    for (int rule = 0; rule < kRules; ++rule)
        std::memset(RecordBytes() + RuleOffset(rule) + m_record.points, 0xFF, PointBytes());
}

size_t FormParamAreaBase::PointBytes() const
{
    // A line is two points; a polygon is the whole AreaPoints array, the same size that Points and
    // SetPoints copy.
    return m_record.shape == Shape::Line ? 2 * sizeof(NSD_POINT_S) : sizeof(AreaPoints);
}

void FormParamAreaBase::PrepareLoad()
{
    // Has to run before ReadParams, which clears the flag. Changing the rule or saving leaves the
    // flag down, so the running picture is not opened again.
    if (m_fullLoad)
        OpenVideo();
}

void FormParamAreaBase::OpenVideo()
{
    DeviceState state = DeviceState::Absent;
    FindDevice(GetMac(), &state);
    // With no camera ready, neither the picture nor the drawing mode is touched.
    if (state != DeviceState::Ready)
        return;
    m_preview->Open(GetMac(), m_channel);
    // Drawing needs no picture.
    if (m_record.shape == Shape::Line)
        m_form.preview->setAreaLineEnable(true);
    else
        m_form.preview->setAreaPolygonEnable(true);
}

bool FormParamAreaBase::ReadParams(DeviceObject &device)
{
    // Comes before the read, so a failed GetParam leaves the preset values and not those of the
    // previous load.
    Preset();
    if (m_fullLoad) {
        // Lowered before the record is read: after a failed read, a further load keeps the rule
        // list and the picture as they are.
        m_fullLoad = false;
        FillRules(RuleCount(device.GetAiRuleNum()));
        m_rule = 0;
    }
    // Both start at 0, so a query that leaves them untouched counts as no pet detection.
    int pets = 0;
    int count = 0;
    device.GetStreamInfo(NSD_ABILITY_AI_PET, false, 0, 0, &pets, &count);
    m_pets = pets != 0;
    // The kind must be settled first, as Kind() is asked for it in the next statement and again in
    // Save.
    ChooseKind(device);
    return device.GetParam(Kind(), m_record.data, m_channel, 0) == 0;
}

void FormParamAreaBase::FillRules(int count)
{
    const int entries = RuleEntries(count, m_record.cap);
    {
        // Clearing the list and inserting the first item both change the current index; unblocked,
        // that would start another load from within this one.
        const QSignalBlocker blocker(m_form.rules);
        m_form.rules->clear();
        // The text counts from 1 and the item data from 0, so the item "1" stands for rule 0.
        for (int i = 0; i < entries; ++i)
            m_form.rules->insertItem(i, QString::number(i + 1), i);
    }
    // With a single rule there is nothing to choose, so the row is hidden.
    m_form.ruleRow->setVisible(count > 1);
}

void FormParamAreaBase::ShowParams()
{
    {
        // Without the blocker, selecting the item would call LoadRule and load again while the
        // page is still being shown.
        const QSignalBlocker blocker(m_form.rules);
        const int item = m_form.rules->findData(m_rule);
        // findData gives -1 when the list has no item for the rule, and the selection then stays
        // as it is.
        if (item >= 0)
            m_form.rules->setCurrentIndex(item);
    }
    ShowFields();
    // Comes after ShowFields, so that a loaded pet bit cannot tick the hidden box again. Pages
    // that never called SetPetRow skip this.
    if (m_form.petRow) {
        m_form.petRow->setVisible(m_pets);
        if (!m_pets)
            m_form.pet->setChecked(false);
    }
}

void FormParamAreaBase::LoadRule(int index)
{
    // The range check keeps RuleOffset inside the rules of the buffer.
    if (index < 0 || index >= kRules)
        return;
    // Set before the load, because the shape accessors and ShowParams go by m_rule.
    m_rule = index;
    Load();
}

// Switches to another rule's polygon from the record already in memory, without asking the camera.
// On a line page m_polygon is null and nothing happens.
void FormParamAreaBase::ShowPolygon(int index)
{
    if (!m_polygon || index < 0 || index >= kRules)
        return;
    m_rule = index;
    ShowingGuard::Scope scope(Showing());
    m_polygon->Show();
}

void FormParamAreaBase::on_comboBox_rule_currentIndexChanged(int index)
{
    // An emptied list reports -1, which is ignored; otherwise the item data, not the row, names
    // the rule.
    if (index >= 0 && index < kRules)
        LoadRule(m_form.rules->itemData(index).toInt());
}

void FormParamAreaBase::on_pushButton_save_clicked()
{
    Save(false);
}

void FormParamAreaBase::on_pushButton_clean_clicked()
{
    Save(true);
}

void FormParamAreaBase::Save(bool clear)
{
    // Before a successful load the buffer may hold nothing but the preset values, and sending
    // those would replace the camera's settings.
    if (!CheckLoaded(m_form.tip))
        return;
    // A rejected entry shows the failure message, while a CheckTicked failure below ends the save
    // without a message from here.
    if (!CheckInput()) {
        slot_failedTip();
        return;
    }
    if (!CheckTicked())
        return;
    const int rule = m_rule; // the rule read and shown; the list selects it at every load
    // The shape is cleared ahead of StoreFields, so that the stored record already has it empty.
    // Clean also saves the other settings as they stand in the widgets.
    if (clear) {
        if (m_line)
            m_line->Clear();
        else
            m_polygon->Clear();
        AreaCleared();
    }
    StoreFields();
    // The whole record is sent, so the other rules go back as they were read, apart from what
    // StoreFields changed. A result of 0 means success.
    if (DeviceToolsApp::SetParamToChecked(Kind(), m_record.data, m_channel, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
    // Reloads after a failure too, which replaces the user's entries with what the camera holds.
    LoadRule(rule);
}

// Copies the points out of the raw bytes, which need not be aligned for AreaPoints. The rule must
// lie between 0 and kRules - 1, as LoadRule and ShowPolygon ensure for m_rule.
AreaPoints FormParamAreaBase::Points(int rule) const
{
    AreaPoints points;
    std::memcpy(points.data(), RecordBytes() + RuleOffset(rule) + m_record.points, sizeof points);
    return points;
}

// The reverse of Points: overwrites the point bytes of one rule and leaves the rest of the record
// alone. The camera sees the change only once Save sends the buffer.
void FormParamAreaBase::SetPoints(int rule, const AreaPoints &points)
{
    std::memcpy(RecordBytes() + RuleOffset(rule) + m_record.points, points.data(), sizeof points);
}
