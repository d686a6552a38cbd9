/*
 * Loads one channel's face detection record into the form's widgets and sends it back as edited.
 * BindFields() ties the widgets to fields of m_record. A load first settles in m_units whether
 * face sizes count in pixels, which also picks the record kind, and then reads the record and the
 * main stream's width. ShowMore() and CheckInput() take the size range from that same m_units, so
 * the range shown beside a field is the one its text is checked against. On saving, WriteEvent()
 * completes the record before the base sends it.
 */
#include "device_tools/pages/event/formparamface.h"

#include "ui_formparamface.h"

#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/event/facesizebinder.h"
#include "device_tools/pages/event/formparamfacearea.h"
#include "device_tools/pages/event/formparamfacetime.h"
#include "device_tools/pages/numberbinder.h"

#include "device_protocol/paramability.h"
#include "device_protocol/paramkindtable.h"

#include <QRegExpValidator>

#include <cstddef>
#include <cstring>

namespace {

// The texts of the page base and the frame, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamFace", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamFace", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamFace", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamFace", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamFace", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamFace", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamFace", "Action trigger"),
    QT_TRANSLATE_NOOP("FormParamFace", "Status"),
};

// The areas the face kinds carry, and the start of the next one: what an answer leaves out of
// them reads as all ones.
constexpr size_t kPresetAreaBytes = 512;

// Both ends count as inside. Empty text and numbers too large for an int also read as 0, which is
// refused only where min is above 0, as with the photo count (1 to 3) and the period (1 to 1800).
bool InRange(const QLineEdit *edit, int min, int max)
{
    const int value = edit->text().toInt(); // not a number: 0
    return value >= min && value <= max;
}

} // namespace

FormParamFace::FormParamFace(QWidget *parent)
    : FormParamAiDetector(AiDetectorRule::Face(), parent)
    , ui(new Ui::FormParamFace)
{
    // Creates the widgets that SetupFrame() and BindFields() take pointers to, so it has to run
    // first.
    ui->setupUi(this);
    // The kind given here is only a starting value, as ReadParams() sets it anew on each load. The
    // event keeps the address of m_record, which therefore has to stay a member that lives as long
    // as the page.
    Event event { NSD_PARAM_FACE, &m_record, sizeof m_record, PAGE_FIELD(m_record.on), {}, &m_record.link };
    event.enableOn = CheckBinder::On::NonZero;
    SetupFrame(ui->comboBox_chn, ui->widget_chn, event);
    BindFields();
}

FormParamFace::~FormParamFace()
{
    // Frees only the struct of pointers; the widgets are children of this page and go with it.
    delete ui;
}

void FormParamFace::BindFields()
{
    Bind<CheckBinder>(ui->checkBox_drawFlag, PAGE_FIELD(m_record.drawline_flag), CheckBinder::On::NonZero);
    Bind<CheckBinder>(ui->checkBox_drawOsd, PAGE_FIELD(m_record.draw_video_osd), CheckBinder::On::NonZero);
    Bind<CheckBinder>(ui->checkBox_osdQualityScore, PAGE_FIELD(m_record.draw_face_info),
                      CheckBinder::On::NonZero);
    BindBlink(ui->comboBox_osdRuleBlink, PAGE_FIELD(m_record.rect_osd_flicker_mode));
    const ChoiceBinder::Names snapModes = { { tr("Effect Priority"), 0 },
                                            { tr("Speed Priority"), 1 },
                                            { tr("Periodic Selection"), kPeriodicMode } };
    const ChoiceBinder::Names uploads
        = { { tr("Face"), 0 }, { tr("Original"), 1 }, { tr("Face+Original"), 2 } };
    auto *snapMode = Bind<ChoiceBinder>(ui->comboBox_snapMode, PAGE_FIELD(m_record.snap_mode),
                                        ChoiceBinder::FromNames(snapModes));
    auto *upload = Bind<ChoiceBinder>(ui->comboBox_imgeUploadMethod, PAGE_FIELD(m_record.capture_picture),
                                      ChoiceBinder::FromNames(uploads));
    {
        ShowingGuard::Scope scope(Showing());
        // The values offered here become the items' data, which the snap mode slot compares with
        // kPeriodicMode, so they have to match the named values above.
        snapMode->SetList({ 0, 1, kPeriodicMode });
        upload->SetList({ 0, 1, 2 });
    }
    // Brings the two dependent rows in line with the list before anything is loaded.
    on_comboBox_snapMode_currentIndexChanged(ui->comboBox_snapMode->currentIndex());

    // The count, period and size binders are kept in members because CheckInput() restores these
    // fields one by one.
    m_count = Bind<NumberBinder>(ui->lineEdit_selectedPhotos, PAGE_FIELD(m_record.snap_num), kMinCount,
                                 kMaxCount);
    m_period = Bind<NumberBinder>(ui->lineEdit_period, PAGE_FIELD(m_record.periodic_interval), kMinPeriodS,
                                  kMaxPeriodS);
    BindInterval(ui->lineEdit_detectInterval, PAGE_FIELD(m_record.leave_interval), kMinIntervalS,
                 kMaxIntervalS);
    // Both size rows edit area 0. WriteEvent() carries only the sensitivity over to further areas,
    // not these limits.
    m_minSize = Bind<FaceSizeBinder>(ui->lineEdit_minPixel, PAGE_FIELD(m_record.polygon[0].min_face_pixel),
                                     m_units);
    m_maxSize = Bind<FaceSizeBinder>(ui->lineEdit_maxPixel, PAGE_FIELD(m_record.polygon[0].max_face_pixel),
                                     m_units);
    // Limits typing to digits but not to a range: 9999 can be typed as a period and is turned down
    // only by CheckInput().
    auto *digits = new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this);
    for (QLineEdit *edit : { ui->lineEdit_period, ui->lineEdit_minPixel, ui->lineEdit_maxPixel })
        edit->setValidator(digits);
    // Lets through a single digit from 1 to 3. The pattern repeats kMinCount and kMaxCount, so all
    // three have to change together.
    ui->lineEdit_selectedPhotos->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^([1-3])$")), this));

    // The slider works on area 0, whose sensitivity stands for the first kSliderAreas areas once
    // it is moved.
    BindSliders({ ui->horizontalSlider_sensitivity, ui->label_sensitivityTip, ui->horizontalSlider_threshold,
                  ui->label_thresholdTip },
                PAGE_FIELD(m_record.polygon[0].sensitivity),
                { [this]() { return m_record.score; }, [this](float score) { m_record.score = score; } });
}

// ---- Load and show ----

bool FormParamFace::ReadParams(DeviceObject &device)
{
    // One answer decides both the unit of the face sizes and the kind of the record, so it comes
    // before the base reads. With the extended kind the pixel limits are fetched first, and if
    // that fails the load ends with the record still unread.
    m_units.pixels = device.SupportsFaceEx();
    SetEventKind(m_units.pixels ? NSD_PARAM_FACEEX : NSD_PARAM_FACE);
    if (m_units.pixels && !ReadSizeLimits(device))
        return false;
    return FormParamAiDetector::ReadParams(device);
}

bool FormParamFace::ReadSizeLimits(DeviceObject &device)
{
    NSD_ABILITY_REQUEST request {};
    request.id[0] = NSD_ABILITY_MIN_AI_FACE_PIXEL;
    request.id[1] = NSD_ABILITY_MAX_AI_FACE_PIXEL;
    // Declared as 32-bit values so that the buffer is aligned for reading them; 1024 bytes make
    // 256 values. What a shorter answer leaves out stays 0.
    qint32 answer[kAbilityBytes / sizeof(qint32)] = {};
    if (device.GetAbility(&request, answer, int(sizeof answer), nullptr) != 0)
        return false;
    // Takes the number of values (256), not of bytes. After a failed request this is not reached,
    // and the limits keep their earlier values.
    FaceSizeUnits::ReadLimits(answer, int(std::size(answer)), &m_units.lower, &m_units.upper);
    return true;
}

void FormParamFace::PresetEvent()
{
    std::memset(&m_record, 0, sizeof m_record);
    // Has to follow the zero fill, which covers the whole record and would wipe the ones. The
    // record must extend at least kPresetAreaBytes beyond the start of polygon.
    std::memset(reinterpret_cast<uint8_t *>(&m_record) + offsetof(NSD_FACE_CFG_S, polygon), 0xFF,
                kPresetAreaBytes);
}

bool FormParamFace::ReadMore(DeviceObject &device)
{
    // Cleared so that a short answer cannot leave the width of the channel read before.
    std::memset(&m_video, 0, sizeof m_video);
    if (device.GetParam(NSD_PARAM_VIDEO, &m_video, Channel(), 0) != 0)
        return false;
    m_units.width = m_video.venc[1].width; // the main stream
    return true;
}

void FormParamFace::ShowMore()
{
    ShowingGuard::Scope scope(Showing());
    // Limits of 30 and 700 give "(30-700)px". Refuse() later reads this label for its message, so
    // the text must be current before a save.
    const QString range = tr("(%1-%2)px").arg(m_units.RangeLower()).arg(m_units.RangeUpper());
    ui->label_minPixelTip->setText(range);
    ui->label_maxPixelTip->setText(range);
    // Qt reports no index change when the loaded mode equals the one already selected, so the rows
    // are set here in either case.
    on_comboBox_snapMode_currentIndexChanged(ui->comboBox_snapMode->currentIndex());
}

void FormParamFace::on_comboBox_snapMode_currentIndexChanged(int index)
{
    // With nothing selected the index is -1 and the data reads as 0, so the photo count row is
    // shown.
    const bool periodic = ui->comboBox_snapMode->itemData(index).toInt() == kPeriodicMode;
    ui->widget_selsectedPhotos->setVisible(!periodic);
    ui->widget_period->setVisible(periodic);
}

// ---- Save ----

bool FormParamFace::Refuse(const std::function<void()> &restore, const QLabel *caption, const QLabel *range)
{
    {
        // Covers the restore only and ends before the message is raised.
        ShowingGuard::Scope scope(Showing());
        restore();
    }
    RefuseInput(caption->text() + QLatin1Char(' ') + range->text());
    // The fixed result lets CheckInput() return the call directly.
    return false;
}

bool FormParamFace::CheckInput()
{
    // Rows that are not shown are checked too: a camera's value that no row shows still goes back.
    if (!InRange(ui->lineEdit_selectedPhotos, kMinCount, kMaxCount))
        return Refuse([this] { m_count->Restore(); }, ui->label_selectedPhotos, ui->label_selectedPhotosTip);
    if (!InRange(ui->lineEdit_period, kMinPeriodS, kMaxPeriodS))
        return Refuse([this] { m_period->Restore(); }, ui->label_period, ui->label_periodTip);
    const int lower = m_units.RangeLower();
    const int upper = m_units.RangeUpper();
    if (!InRange(ui->lineEdit_minPixel, lower, upper))
        return Refuse([this] { m_minSize->Restore(); }, ui->label_minPixel, ui->label_minPixelTip);
    if (!InRange(ui->lineEdit_maxPixel, lower, upper))
        return Refuse([this] { m_maxSize->Restore(); }, ui->label_maxPixel, ui->label_maxPixelTip);
    // Equal sizes pass: 100 and 100 is accepted, 120 and 100 is not. Either value may be the
    // mistaken one, so both go back to what was loaded.
    if (ui->lineEdit_minPixel->text().toInt() > ui->lineEdit_maxPixel->text().toInt()) {
        const auto both = [this] {
            m_minSize->Restore();
            m_maxSize->Restore();
        };
        return Refuse(both, ui->label_minPixel, ui->label_minPixelTip);
    }
    if (!FormParamAiDetector::CheckInput()) // the duration, shown as loaded again
        return Refuse([] {}, ui->label_detectInterval, ui->label_detectIntervalTip);
    return true;
}

int FormParamFace::WriteEvent()
{
    // Areas 1 to 3 follow area 0 only after the slider was moved. Loaded values of 50, 60, 70 and
    // 80 go back unchanged if it was not touched; once area 0 holds a new 40, all four are sent as
    // 40. The copy must precede the base call, which sends the record.
    if (SensitivityMoved()) {
        for (int area = 1; area < kSliderAreas; ++area)
            m_record.polygon[area].sensitivity = m_record.polygon[0].sensitivity;
    }
    return FormParamAiDetector::WriteEvent();
}

// ---- Channels, popups and reset ----

void FormParamFace::on_comboBox_chn_currentIndexChanged(int index)
{
    ChooseChannel(index);
}

int FormParamFace::ResetModule() const
{
    return NSD_PARAM_FACE; // both face kinds
}

void FormParamFace::OpenSchedule()
{
    OpenEditor<FormParamFaceTime>("time", tr("Time"), Channel());
}

void FormParamFace::on_pushButton_area_clicked()
{
    OpenEditor<FormParamFaceArea>("area", tr("Area"), Channel(), PagePopups::HalfWidth(0.6));
}
