/*
 * Lets the user mark motion cells over the live picture and set sensitivity and threshold for one
 * channel. SetMacChannel starts the work: PrepareLoad opens the picture, ReadParams fills
 * m_record, and ShowParams passes it to the sliders and the grid. Save goes the other way, from
 * grid and sliders into m_record, and sends the whole record. Parts that have no control here,
 * such as the schedule, therefore travel along as they were read.
 */
#include "device_tools/pages/event/formparammotionarea.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/pagepreview.h"
#include "device_tools/pages/sliderbinder.h"
#include "device_tools/pages/sliderclick.h"
#include "device_tools/video/ffmpegwidget.h"

#include "core_base/strutil.h"
#include "device_protocol/paramkindtable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The texts of the page base, translated in this editor's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamMotionArea", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamMotionArea", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamMotionArea", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamMotionArea", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamMotionArea", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamMotionArea", "Configuration failure!"),
};

// Shared by the slider captions and the textless labels in front of the buttons and the tip, so
// that all rows start their content at about the same place.
constexpr int kCaptionWidth = 80;

// The object name matters beyond styling: RetranslateUi finds the captions by it.
QLabel *Label(QWidget *parent, const char *name, int minimumWidth)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(minimumWidth);
    return label;
}

// Takes up the spare width at the end of a row, so the widgets before it stay at the left.
QSpacerItem *RowEnd()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Row of a caption, a 0 to 100 slider and the label of its value.
QSlider *SliderRow(QGroupBox *group, QGridLayout *rows, int row, const char *caption, const char *slider,
                   const char *value, QLabel **valueLabel)
{
    QLabel *label = Label(group, caption, kCaptionWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *bar = new QSlider(Qt::Horizontal, group);
    bar->setObjectName(QLatin1String(slider));
    bar->setRange(0, 100);
    // One page step moves the value by 1 instead of Qt's default of 10, so a percentage can be set
    // exactly.
    bar->setPageStep(1);
    bar->setMinimumWidth(160);
    *valueLabel = Label(group, value, 60);
    (*valueLabel)->setText(QStringLiteral("0"));
    rows->addWidget(label, row, 0);
    rows->addWidget(bar, row, 1);
    rows->addWidget(*valueLabel, row, 2);
    return bar;
}

} // namespace

FormParamMotionArea::FormParamMotionArea(QWidget *parent)
    : ParamPage(parent)
{
    // Must come first: the tip line, the preview, the binders and the event filters below all use
    // pointers that BuildForm stores in m_form.
    BuildForm();
    RetranslateUi();
    SetTipLine(m_form.tip);
    m_preview = std::make_unique<PagePreview>(m_form.preview);

    Bind<SliderBinder>(m_form.sensitivity, m_form.sensitivityTip, PAGE_FIELD(m_record.sensitivity));
    Bind<SliderBinder>(m_form.threshold, m_form.thresholdTip, PAGE_FIELD(m_record.threshold));
    m_form.sensitivity->installEventFilter(this);
    m_form.threshold->installEventFilter(this);
    // This form is built by hand without setupUi, so the on_ names connect nothing by themselves.
    // A new button needs its own connect here.
    connect(m_form.save, &QPushButton::clicked, this, &FormParamMotionArea::on_pushButton_save_clicked);
    connect(m_form.clean, &QPushButton::clicked, this, &FormParamMotionArea::on_pushButton_clean_clicked);
}

FormParamMotionArea::~FormParamMotionArea()
{
    // The picture stops, its thread waited for, before the widget and the form go.
    m_preview->Close();
}

void FormParamMotionArea::BuildForm()
{
    setObjectName(QStringLiteral("FormParamMotionArea"));
    resize(986, 486);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the contents grow with the window; without it they would keep their own size and the
    // column stretches below would have no spare width to share.
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *grid = new QGridLayout(contents);

    auto *video = new QWidget(contents);
    video->setObjectName(QStringLiteral("widget"));
    video->setMinimumSize(200, 200);
    auto *videoGrid = new QGridLayout(video);
    videoGrid->setContentsMargins(0, 0, 0, 0);
    m_form.preview = new FFmpegWidget(video);
    m_form.preview->setObjectName(QStringLiteral("widget_motionVideo"));
    m_form.preview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_form.preview->setMinimumSize(220, 160);
    m_form.preview->setMaximumSize(506, 288);
    m_form.preview->setMouseTracking(false);
    m_form.preview->setFocusPolicy(Qt::NoFocus);
    videoGrid->addWidget(m_form.preview, 0, 0);
    grid->addWidget(video, 0, 0);

    auto *group = new QGroupBox(contents);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setAlignment(Qt::AlignCenter);
    grid->addWidget(group, 0, 1);
    // Stretches of 12 and 8 share the width 3 to 2: of 1000 pixels about 600 go to the video
    // column and 400 to the controls, as far as minimum sizes allow.
    grid->setColumnStretch(0, 12);
    grid->setColumnStretch(1, 8);
    scroll->setWidget(contents);
    outer->addWidget(scroll, 0, 0);

    auto *rows = new QVBoxLayout(group);
    auto *sliders = new QGridLayout;
    m_form.sensitivity = SliderRow(group, sliders, 0, "label_sensitivity", "horizontalSlider_sensitivity",
                                   "label_sensitivityTip", &m_form.sensitivityTip);
    m_form.threshold = SliderRow(group, sliders, 1, "label_threshold", "horizontalSlider_threshold",
                                 "label_thresholdTip", &m_form.thresholdTip);
    rows->addLayout(sliders);

    m_form.save = new QPushButton(group);
    m_form.save->setObjectName(QStringLiteral("pushButton_save"));
    m_form.clean = new QPushButton(group);
    m_form.clean->setObjectName(QStringLiteral("pushButton_clean"));
    auto *buttons = new QHBoxLayout;
    // An empty label as wide as a caption moves the buttons in under the sliders.
    buttons->addWidget(Label(group, "label", kCaptionWidth));
    buttons->addWidget(m_form.save);
    buttons->addWidget(m_form.clean);
    buttons->addItem(RowEnd());
    rows->addLayout(buttons);

    m_form.tip = Label(group, "label_tipMessage", 150);
    auto *tip = new QHBoxLayout;
    tip->addWidget(Label(group, "label_2", kCaptionWidth));
    tip->addWidget(m_form.tip);
    tip->addItem(RowEnd());
    rows->addLayout(tip);
    rows->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void FormParamMotionArea::RetranslateUi()
{
    setWindowTitle(tr("Form"));
    // The names must match those given in BuildForm. findChild returns null for an unknown name,
    // and the result is used without a test, so a rename has to be made in both places.
    findChild<QGroupBox *>(QStringLiteral("groupBox"))->setTitle(tr("Motion Area"));
    findChild<QLabel *>(QStringLiteral("label_sensitivity"))->setText(tr("Sensitivity:"));
    findChild<QLabel *>(QStringLiteral("label_threshold"))->setText(tr("Threshold:"));
    m_form.save->setText(tr("Save"));
    m_form.clean->setText(tr("Clear"));
}

// The device, the channel and the picture flag are all set before the load is requested, because
// PrepareLoad and ReadParams take them from the members and not as arguments.
void FormParamMotionArea::SetMacChannel(const QString &mac, int channel)
{
    SetMac(mac);
    m_channel = channel;
    m_openVideo = true;
    OnRequestParam();
}

QString FormParamMotionArea::PreviewUrl() const
{
    return m_preview->LoggableUrl();
}

void FormParamMotionArea::PrepareLoad()
{
    if (!m_openVideo)
        return;
    // Cleared before the opening is tried, so each SetMacChannel gives one attempt. The load at
    // the end of Save finds the flag false and leaves the running picture alone.
    m_openVideo = false;
    OpenVideo();
}

void FormParamMotionArea::OpenVideo()
{
    // Starts as Absent, so a lookup that leaves the state untouched opens nothing. For a device
    // that is not Ready, the picture and the marking both stay as they are.
    DeviceState state = DeviceState::Absent;
    FindDevice(GetMac(), &state);
    if (state != DeviceState::Ready)
        return;
    m_preview->Open(GetMac(), m_channel);
    m_form.preview->setMotionGridEnable(true); // marking needs no picture
}

bool FormParamMotionArea::ReadParams(DeviceObject &device)
{
    // Wipes the values of the previous read, so they cannot pass for the new camera's if the read
    // fails.
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_MOTION, &m_record, m_channel, 0) == 0;
}

void FormParamMotionArea::ShowParams()
{
    ShowFields();
    ShowGrid();
}

void FormParamMotionArea::ShowGrid()
{
    // The grid widget takes its cells as text, so the whole cell array goes over in hex. StoreGrid
    // is the way back, and the two must keep the same byte order.
    const std::string text = MERZAN::BytesToHex(reinterpret_cast<const char *>(m_record.block.cell),
                                                int(sizeof m_record.block.cell));
    m_form.preview->setMotionGridText(text.c_str());
}

void FormParamMotionArea::StoreGrid()
{
    // Cells the user left keep the camera's byte; at most the grid's cells are taken.
    const QByteArray text = m_form.preview->getMotionGridText().toUtf8();
    // Starts as zeros and has the size of the record's array. If the text is too short to fill it,
    // the memcpy below still copies defined bytes.
    char cells[sizeof m_record.block.cell] = {};
    MERZAN::HexToBytes(text.constData(), cells, text.size(), int(sizeof cells));
    std::memcpy(m_record.block.cell, cells, sizeof cells);
}

void FormParamMotionArea::SetSensitivity(int value)
{
    // QSlider limits the position to its range, and the label is written last from the argument.
    // SetSensitivity(130) thus leaves the slider at 100 and the label at "130".
    m_form.sensitivity->setSliderPosition(value);
    m_form.sensitivityTip->setText(QString::number(value));
}

void FormParamMotionArea::SetThreshold(int value)
{
    m_form.threshold->setSliderPosition(value);
    m_form.thresholdTip->setText(QString::number(value));
}

// Serves both sliders, so each call gets the watched object along with the slider it is meant for.
// The return value is the base's alone, so handling a click here does not by itself keep the event
// from the slider.
bool FormParamMotionArea::eventFilter(QObject *watched, QEvent *event)
{
    SliderClick::Apply(watched, event, m_form.sensitivity);
    SliderClick::Apply(watched, event, m_form.threshold);
    return ParamPage::eventFilter(watched, event);
}

void FormParamMotionArea::on_pushButton_save_clicked()
{
    Save(false);
}

void FormParamMotionArea::on_pushButton_clean_clicked()
{
    Save(true);
}

// Save and Clear share this path; Clear only empties the grid on screen first. The load check
// comes before that, so a refused Clear leaves the marks alone. The check for ticked cameras comes
// before StoreGrid, so a refusal there leaves m_record as it was read. Clear also sends the
// sliders' current values, since StoreFields runs in both cases.
void FormParamMotionArea::Save(bool clear)
{
    if (!CheckLoaded(m_form.tip))
        return;
    if (clear)
        m_form.preview->clearMotionGrid(); // stays empty when no camera is ticked
    if (!CheckTicked())
        return;
    // Both stores must finish before the send, which takes nothing but m_record.
    StoreGrid();
    StoreFields();
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_MOTION, &m_record, m_channel, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
    // Reads again after success and failure alike, so the editor returns to what its own camera
    // holds, even when other cameras were ticked.
    Load();
}
