/*
 * Loads one channel's video record and the camera's ability tables, shows them as lists and edits,
 * and writes the changed record back. ReadParams fills m_record and m_ability, from which
 * ShowParams builds the lists and then selects the record's values. Picking an encoder type or a
 * resolution sends a further query: the type decides the resolutions, and the resolution decides
 * the frame rates and the offered bitrate. The queries and Entry() depend on m_channel and
 * m_stream, so these are set first. A failed query sets m_queryFailed, which blocks both saves
 * until ReadParams clears it.
 */
#include "device_tools/pages/media/formparamvideo.h"

#include "ui_formparamvideo.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/channellist.h"
#include "device_tools/pages/media/packedresolution.h"
#include "device_tools/pages/sliderbinder.h"
#include "device_tools/pages/sliderclick.h"

#include "core_base/fwversion.h"
#include "device_protocol/paramability.h"
#include "device_protocol/paramkindtable.h"

#include <QRegExpValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamVideo", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamVideo", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamVideo", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamVideo", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamVideo", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamVideo", "Configuration failure!"),
};

const char kRecommendFirmware[] = "V1.0.3.22-build:20250308101721";
// Opens the root element; each query appends its own venc element and the closing root tag.
const char kPrologue[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
constexpr int kMjpeg = 2;
constexpr int kCbr = 1;
constexpr int kMinGop = 1;
constexpr int kMaxGop = 128;
constexpr int kVideoModule = 3;

// Also acts as a filter: an encoder type the camera reports but this table lacks is not offered in
// the list.
const ChoiceBinder::Names kEncodeTypes = { { QStringLiteral("H.264"), 1 },
                                           { QStringLiteral("MJPEG"), 2 },
                                           { QStringLiteral("H.265"), 6 },
                                           { QStringLiteral("H.265+"), 8 } };
const ChoiceBinder::Names kBitrateTypes = { { QStringLiteral("CBR"), 1 }, { QStringLiteral("VBR"), 2 } };
const ChoiceBinder::Names kProfiles
    = { { QStringLiteral("Baseline"), 1 }, { QStringLiteral("Main"), 2 }, { QStringLiteral("High"), 3 } };
const ChoiceBinder::Names kSystems = { { QStringLiteral("PAL"), 1 }, { QStringLiteral("NTSC"), 2 } };

// The values of an encoder's slots that the table names, in slot order; 0xFF marks an empty slot.
template<size_t N>
QVector<quint32> NamedSlots(const quint8 (&entrySlots)[N], const ChoiceBinder::Names &names)
{
    const ChoiceBinder::TextOf textOf = ChoiceBinder::FromNames(names);
    QVector<quint32> values;
    for (quint8 slot : entrySlots) {
        // An empty slot is skipped and does not end the scan, so with the bit-rate names the slots
        // 1, 0xFF, 2, 9 give 1 and 2; the 9 has no name and is dropped.
        if (slot != 0xFF && !textOf(slot).isNull())
            values << slot;
    }
    return values;
}

struct Encoder
{
    quint16 type;
    quint8 bitrateTypes[6];
    quint8 profiles[4];
};

// The item must have kEncoderSize (14) readable bytes. Copying with memcpy avoids reading a
// quint16 through a byte pointer that may not be aligned. The type is at offset 0, bytes 2 and 3
// are skipped, the bit-rate types take 4 to 9 and the profiles 10 to 13.
Encoder EncoderAt(const quint8 *item)
{
    Encoder e {};
    std::memcpy(&e.type, item, 2);
    std::memcpy(e.bitrateTypes, item + 4, 6);
    std::memcpy(e.profiles, item + 10, 4);
    return e;
}

} // namespace

FormParamVideo::FormParamVideo(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamVideo)
{
    // setupUi also connects the slots named on_<object>_<signal>, so those have no connect call
    // here; renaming a widget or such a slot breaks the link without a compile error.
    ui->setupUi(this);
    SetRecordSelectors({ ui->comboBox_chn, ui->comboBox_streamId });

    // Lets only digits be typed; the ranges are left to CheckEncodeParam. The page owns the
    // validator as its parent, and both edits share it.
    auto *digits = new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$"), Qt::CaseSensitive), this);
    ui->lineEdit_gop->setValidator(digits);
    ui->lineEdit_bitrate->setValidator(digits);

    // tr() picks the language when it runs, so these texts stay in the one in force when the page
    // is constructed.
    const ChoiceBinder::Names rotations
        = { { tr("0°"), 0 }, { tr("90°"), 1 }, { tr("180°"), 2 }, { tr("270°"), 3 } };
    const ChoiceBinder::Names mirrors = {
        { tr("Close"), 0 }, { tr("Horizontal"), 1 }, { tr("Vertical"), 2 }, { tr("Horizontal & Vertical"), 3 }
    };
    // The bound fields travel between widgets and m_record through ShowFields and StoreFields. The
    // encoding fields are not bound, because they belong to whichever stream is current;
    // ShowRecord and StoreEncoding move them one by one.
    m_system = Bind<ChoiceBinder>(ui->comboBox_system, PAGE_FIELD(m_record.system),
                                  ChoiceBinder::FromNames(kSystems));
    m_rotate = Bind<ChoiceBinder>(ui->comboBox_rotate, PAGE_FIELD(m_record.rotate),
                                  ChoiceBinder::FromNames(rotations));
    m_mirror = Bind<ChoiceBinder>(ui->comboBox_mirror, PAGE_FIELD(m_record.mirror),
                                  ChoiceBinder::FromNames(mirrors));
    m_cropX
        = Bind<SliderBinder>(ui->horizontalSlider_cropX, ui->label_cropXTip, PAGE_FIELD(m_record.crop_width));
    m_cropY = Bind<SliderBinder>(ui->horizontalSlider_cropY, ui->label_cropYTip,
                                 PAGE_FIELD(m_record.crop_height));

    connect(this, &ParamPage::RequestParam, this, &FormParamVideo::PrepareLists);

    for (QSlider *slider : { ui->horizontalSlider_cropX, ui->horizontalSlider_cropY }) {
        // With tracking on, valueChanged fires during a drag too, so the number beside the slider
        // follows the handle.
        slider->setTracking(true);
        slider->installEventFilter(this);
    }
    connect(ui->horizontalSlider_cropX, &QSlider::valueChanged, this, &FormParamVideo::SetCropX);
    connect(ui->horizontalSlider_cropY, &QSlider::valueChanged, this, &FormParamVideo::SetCropY);

    for (QComboBox *box : { ui->comboBox_frameRate, ui->comboBox_quality }) {
        // Some styles ignore the visible item limit for a popup-style list. This style sheet turns
        // that popup off so that the limit below works; the frame rate list can reach 241 entries
        // (0 to 240).
        box->setStyleSheet(QStringLiteral("QComboBox{combobox-popup:0;}"));
        box->setMaxVisibleItems(12);
    }
}

FormParamVideo::~FormParamVideo()
{
    delete ui;
}

// ---- Rules ----

int FormParamVideo::DefaultBitrate(int width, int height)
{
    // Widened before multiplying so that large sides cannot overflow an int. The bounds below are
    // exclusive: 1920 x 1080 is exactly 2073600, so it fails that test and gets 3000, while 2560 x
    // 1440 (3686400) gets 5000.
    const qint64 area = qint64(width) * height;
    if (area > 6291456)
        return 6000;
    if (area > 3584000)
        return 5000;
    if (area > 2073600)
        return 4000;
    if (area > 921600)
        return 3000;
    if (area > 405504)
        return 1000;
    return 500;
}

bool FormParamVideo::HasRecommendBitrate(const DeviceSearchRecord &record)
{
    // The length is bounded by the array, so a version that fills it without a terminating zero is
    // not read past its end.
    const QString version = QString::fromLatin1(record.softwareVer,
                                                int(qstrnlen(record.softwareVer, sizeof record.softwareVer)));
    return MERZAN::FwVersion::compare(version, QLatin1String(kRecommendFirmware));
}

QVector<QPair<QString, int>> FormParamVideo::StreamItems(int streamnum)
{
    QVector<QPair<QString, int>> items;
    // A streamnum of 3 gives the ids 1 and 2; 1 or less gives an empty list. The cap keeps each id
    // a valid index into m_record.venc.
    const int last = std::min(streamnum - 1, int(kMaxStreamId));
    for (int id = 1; id <= last; ++id) {
        const QString text = id == 1 ? QStringLiteral("Main Stream")
            : id == 2                ? QStringLiteral("Sub Stream")
            : id == 3                ? QStringLiteral("Third Stream")
                                     : QStringLiteral("Stream%1").arg(id);
        items.append({ text, id });
    }
    return items;
}

QVector<quint32> FormParamVideo::QualityValues(qint32 maximum)
{
    // The loop stops before q, so the maximum itself is not offered unless the cap applies: 50
    // gives 10 to 40, 100 gives 10 to 90, and anything below 20 gives an empty list.
    const int q = std::min(maximum / 10, kMaxQualityItems + 1);
    QVector<quint32> values;
    for (int k = 1; k < q; ++k)
        values << quint32(10 * k);
    return values;
}

QVector<quint32> FormParamVideo::BitrateTypes(const quint8 (&entrySlots)[6])
{
    return NamedSlots(entrySlots, kBitrateTypes);
}

QVector<quint32> FormParamVideo::Profiles(const quint8 (&entrySlots)[4])
{
    return NamedSlots(entrySlots, kProfiles);
}

// ---- Lists and load ----

void FormParamVideo::PrepareLists()
{
    DeviceState state = DeviceState::Absent;
    const DevicePtr device = FindDevice(GetMac(), &state);
    // A camera that is not ready leaves the lists, the capability copy and m_channel as they were.
    if (state != DeviceState::Ready)
        return;
    m_capability = device->GetCapability();
    ui->widget_system->setVisible(m_capability.video_pal_ntsc != 0);
    const NSD_SYS_INFO_S info = device->GetSysInfo();

    m_channel = 0;
    ChannelList::Fill(ui->comboBox_chn, ui->groupBox_chn, info.channelnum);
    {
        // Clearing the list and adding its first item both change the current index; unblocked,
        // the second would start an ability load from the stream slot.
        const QSignalBlocker blocker(ui->comboBox_streamId);
        ui->comboBox_streamId->clear();
        for (const auto &item : StreamItems(info.streamnum))
            ui->comboBox_streamId->addItem(item.first, item.second);
    }
}

void FormParamVideo::Reload()
{
    OnRequestParam();
    PrepareLists();
}

bool FormParamVideo::ReadParams(DeviceObject &device)
{
    // Everything from the previous load is dropped before the read, so a failure cannot leave
    // another camera's record or abilities behind. This is also the one place where m_queryFailed
    // is cleared after construction.
    std::memset(&m_record, 0, sizeof m_record);
    FreeAbility();
    m_queryFailed = false;
    if (device.GetParam(NSD_PARAM_VIDEO, &m_record, m_channel, 0) != 0)
        return false;
    // Must come before LoadAbility, which asks for the tables of m_stream.
    m_stream = 1;
    m_sysInfo = device.GetSysInfo();
    m_module = device.GetSysModule();
    m_capability = device.GetCapability();
    return LoadAbility(device) == 0;
}

void FormParamVideo::ShowParams()
{
    // The lists come first, since ShowRecord can only select values that are already in them.
    FillAbilityCombos();
    ShowRecord();
    ShowInputRows();
}

void FormParamVideo::ShowInputRows()
{
    const QByteArray model(m_module.machine_type,
                           int(qstrnlen(m_module.machine_type, sizeof m_module.machine_type)));
    const int platform = m_sysInfo.hwplatform;
    // First a guess from model and platform, which the capability flags override when the camera
    // reports them: a model containing "RZT" with a nonzero rotate flag has its row hidden here
    // and shown again below. Without those flags the mirror and crop rows keep their visibility.
    if (model.contains("RZT") || model.contains("RZN") || model.contains("RZM") || platform == 29
        || platform == 25 || platform == 26) {
        ui->widget_rotate->hide();
    } else {
        ui->widget_rotate->show();
        ui->groupBox_vi->show();
    }
    if (m_capability.present == 0)
        return;
    ui->widget_rotate->setVisible(m_capability.rotate != 0);
    ui->widget_mirror->setVisible(m_capability.mirror != 0);
    ui->groupBox_vi->setVisible(m_capability.rotate != 0 || m_capability.mirror != 0);
    ui->widget_cropImage->setVisible(m_capability.sensorcrop != 0);
}

void FormParamVideo::FreeAbility()
{
    // A null m_ability stands for "nothing loaded"; the list filling, ShowRecord and the stream
    // and encoder slots return early on it.
    m_ability.reset();
}

int FormParamVideo::LoadAbility(DeviceObject &device)
{
    device.ReloadVideoAbility(m_channel);
    if (!m_ability)
        m_ability = std::make_unique<Abilities>();
    Abilities &a = *m_ability;
    // Blanks the old tables, including the frame rate range, so a table the calls below do not
    // fill reads as zeros and not as the previous stream's values.
    a = Abilities();
    int count = 0;
    device.GetStreamInfo(NSD_ABILITY_VI, false, m_channel, m_stream, a.vi, &count);
    device.GetStreamInfo(NSD_ABILITY_VENC, false, m_channel, m_stream, a.encoders, &a.encoderCount);
    device.GetStreamInfo(NSD_ABILITY_RES, false, m_channel, m_stream, a.resolutions, &a.resolutionCount);
    device.GetStreamInfo(NSD_ABILITY_VBITRATE, false, m_channel, m_stream, a.bitrate, &count);
    device.GetStreamInfo(NSD_ABILITY_GOV, false, m_channel, m_stream, a.gop, &count);
    device.GetStreamInfo(NSD_ABILITY_QUALITY, false, m_channel, m_stream, a.quality, &count);
    // These counts later bound loops and copies over fixed arrays of 24 entries, so a negative
    // count becomes 0 and a larger one becomes 24.
    a.encoderCount = std::clamp(a.encoderCount, 0, int(kMaxEncoders));
    a.resolutionCount = std::clamp(a.resolutionCount, 0, int(kMaxResolutions));
    return 0;
}

int FormParamVideo::LoadAbility()
{
    DeviceState state = DeviceState::Absent;
    const DevicePtr device = FindDevice(GetMac(), &state);
    return state == DeviceState::Ready ? LoadAbility(*device) : -1;
}

// Appends only, so callers clear the box first. The signals are blocked because the first item
// added to an empty box becomes current, which would run the box's slot before the record's value
// is selected.
void FormParamVideo::FillList(QComboBox *box, const QVector<quint32> &values,
                              const ChoiceBinder::TextOf &textOf)
{
    for (quint32 value : values) {
        const QSignalBlocker blocker(box);
        box->addItem(textOf(value), value);
    }
}

void FormParamVideo::FillAbilityCombos()
{
    if (!m_ability)
        return;
    const Abilities &a = *m_ability;
    ui->comboBox_src_reso->clear();
    // The list's single entry stays in use although its row is hidden: saving the video input
    // copies it into vi_width and vi_height.
    ui->comboBox_src_reso->addItem(PackedResolution::Text(quint32(a.vi[0])), quint32(a.vi[0]));
    ui->widget_src_reso->hide();

    // These clears do signal, with index -1; the encoder slot ignores that, and the bitrate type
    // slot merely enables the quality list.
    ui->comboBox_encodeType->clear();
    ui->comboBox_bitrateType->clear();
    ui->comboBox_profile->clear();
    QVector<quint32> types;
    for (int i = 0; i < a.encoderCount; ++i) {
        const quint16 type = EncoderAt(a.encoders + i * kEncoderSize).type;
        if (!ChoiceBinder::FromNames(kEncodeTypes)(type).isNull())
            types << type;
    }
    FillList(ui->comboBox_encodeType, types, ChoiceBinder::FromNames(kEncodeTypes));

    ui->comboBox_resolution->clear();
    // The stream's general list, which stands until QueryResolutionsByEncodeType replaces it with
    // the list for the selected type.
    FillList(ui->comboBox_resolution, QVector<quint32>(a.resolutions, a.resolutions + a.resolutionCount),
             &PackedResolution::Text);

    ui->label_bitrateTip->setText(QStringLiteral("(%1-%2)kbps").arg(a.bitrate[0]).arg(a.bitrate[1]));
    ui->label_gopTip->setText(tr("(%1-%2)frame (The length of GOV determines the number of images(I-VOPs, "
                                 "P-VOPs) in the GOV structure, it affects the fluency of video decoding)")
                                  .arg(a.gop[0])
                                  .arg(a.gop[1]));
    ui->comboBox_quality->clear();
    // Shown as a tenth of the stored value: 10 appears as "1" and 90 as "9".
    FillList(ui->comboBox_quality, QualityValues(a.quality[1]),
             [](quint32 v) { return QString::number(v / 10); });

    m_rotate->SetList({ 0, 1, 2, 3 });
    m_mirror->SetList({ 0, 1, 2, 3 });
    m_system->SetList({ 1, 2 });
}

void FormParamVideo::ShowRecord()
{
    if (!m_ability)
        return;
    Select(ui->comboBox_src_reso, PackedResolution::Pack(m_record.vi_width, m_record.vi_height));
    ShowFields();

    const NSD_VENC_S &entry = Entry();
    {
        // Select signals only when the index really changes. Blocking it and calling the slot
        // directly runs the slot exactly once, even when the stored type is already the current
        // item.
        const QSignalBlocker blocker(ui->comboBox_encodeType);
        Select(ui->comboBox_encodeType, entry.enc_type);
    }
    on_comboBox_encodeType_currentIndexChanged(ui->comboBox_encodeType->currentIndex());
    ui->lineEdit_gop->setText(QString::number(entry.keyinterval));
    // Called directly because a stored resolution at the first position causes no index change and
    // so no signal.
    QueryFrameRateByResolution();
    // Has to follow the frame rate query, which puts a recommended or default bitrate into this
    // edit; this brings the stored one back.
    ui->lineEdit_bitrate->setText(QString::number(entry.bitrate));

    QComboBox *quality = ui->comboBox_quality;
    Select(quality, entry.qulity);
    // A stored quality at or above the last item picks that item: with 10 to 90 listed, 95 shows
    // as 90. A value between two items, such as 55, is not found and leaves the first item
    // current.
    if (quality->count() > 0 && quality->itemData(quality->count() - 1).toUInt() <= entry.qulity)
        quality->setCurrentIndex(quality->count() - 1);
}

void FormParamVideo::Select(QComboBox *box, quint32 value)
{
    // A value missing from the list leaves the current item alone.
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

bool FormParamVideo::CurrentValue(const QComboBox *box, quint32 *value)
{
    // Without a current item the target is not written, so callers keep their preset or must test
    // the result.
    if (box->currentIndex() < 0)
        return false;
    *value = box->currentData().toUInt();
    return true;
}

// ---- Channel and stream ----

void FormParamVideo::on_comboBox_chn_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    m_channel = ui->comboBox_chn->itemData(index).toInt();
    {
        // ReadParams returns to stream 1, so the list goes to its first item to match; blocked,
        // because OnRequestParam below starts the load anyway.
        const QSignalBlocker blocker(ui->comboBox_streamId);
        if (ui->comboBox_streamId->count() > 0)
            ui->comboBox_streamId->setCurrentIndex(0);
    }
    ClearLoaded(); // the widgets show another channel until the load
    OnRequestParam();
}

void FormParamVideo::on_comboBox_streamId_currentIndexChanged(int index)
{
    if (index < 0 || !m_ability)
        return;
    // The record already holds the entries of the other streams, so a switch fetches only
    // abilities and then shows another venc entry. Encoding edits not yet saved are lost, as the
    // widgets are refilled.
    m_stream = std::clamp(ui->comboBox_streamId->itemData(index).toInt(), 1, int(kMaxStreamId));
    if (LoadAbility() != 0) {
        // The widgets would show one stream's values under another stream's id.
        m_queryFailed = true;
        ClearLoaded();
        return;
    }
    ShowingGuard::Scope scope(Showing());
    FillAbilityCombos();
    ShowRecord();
}

int FormParamVideo::CurrentStream() const
{
    quint32 stream = 0;
    if (!CurrentValue(ui->comboBox_streamId, &stream))
        return m_stream;
    return std::clamp(int(stream), 1, int(kMaxStreamId));
}

// ---- Encoder options ----

void FormParamVideo::on_comboBox_encodeType_currentIndexChanged(int index)
{
    if (index < 0 || !m_ability)
        return;
    const quint32 type = ui->comboBox_encodeType->itemData(index).toUInt();
    if (type == 0)
        return;
    // Goes first because it refills the resolutions for the new type, and selecting one there can
    // set off the frame rate query.
    QueryResolutionsByEncodeType();

    const NSD_VENC_S &entry = Entry();
    const Abilities &a = *m_ability;
    // There is no break, so if two entries share a type, the later one's lists replace the earlier
    // one's.
    for (int i = 0; i < a.encoderCount; ++i) {
        const Encoder encoder = EncoderAt(a.encoders + i * kEncoderSize);
        if (encoder.type != type)
            continue;
        ui->comboBox_bitrateType->clear();
        for (quint32 value : BitrateTypes(encoder.bitrateTypes))
            ui->comboBox_bitrateType->addItem(ChoiceBinder::FromNames(kBitrateTypes)(value), value);
        Select(ui->comboBox_bitrateType, entry.br_type);
        // Called directly since Select sends no signal when the index stays the same; a second
        // call does no harm.
        on_comboBox_bitrateType_currentIndexChanged(ui->comboBox_bitrateType->currentIndex());
        // For MJPEG the profile list is left as it is. After a fresh fill it is empty, so
        // StoreEncoding keeps the profile as read.
        if (type != kMjpeg) {
            ui->comboBox_profile->clear();
            for (quint32 value : Profiles(encoder.profiles))
                ui->comboBox_profile->addItem(ChoiceBinder::FromNames(kProfiles)(value), value);
            Select(ui->comboBox_profile, entry.profiles);
        }
    }
    // Hiding a row does not take it out of the save: CheckEncodeParam still checks the GOP length
    // and bitrate, and StoreEncoding still writes them.
    const bool mjpeg = type == kMjpeg;
    ui->widget_profile->setVisible(!mjpeg);
    ui->widget_gop->setVisible(!mjpeg);
    ui->widget_bitrate->setVisible(!mjpeg);
}

void FormParamVideo::on_comboBox_bitrateType_currentIndexChanged(int index)
{
    const quint32 type = index < 0 ? 0 : ui->comboBox_bitrateType->itemData(index).toUInt();
    // Only CBR greys out the quality list; an empty type list counts as 0 and leaves it enabled.
    ui->comboBox_quality->setEnabled(type != kCbr);
}

void FormParamVideo::on_comboBox_resolution_currentIndexChanged(int index)
{
    if (index >= 0)
        QueryFrameRateByResolution();
}

int FormParamVideo::Query(const quint16 (&ids)[2], const QByteArray &data, qint32 (&answer)[kAnswerSize / 4],
                          bool *newer)
{
    int result = -1;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        // This path returns -1 without calling ShowGetFailed, unlike a failed ability request.
        if (state != DeviceState::Ready) {
            QueryFailed();
            return -1;
        }
        NSD_ABILITY_REQUEST request {};
        request.id[0] = ids[0];
        request.id[1] = ids[1];
        request.channel = quint8(m_channel);
        request.stream = quint8(m_stream);
        // Only the frame rate query passes newer. On firmware that recommends bitrates the second
        // id then asks for one in the same answer, and the flag tells the caller to look for it.
        if (newer) {
            DeviceSearchRecord record {};
            device->GetSearchInfo(&record);
            *newer = HasRecommendBitrate(record);
            if (*newer)
                request.id[1] = NSD_ABILITY_RECOMMEND_VBITRATE;
        }
        // The parameter is a reference to an array, so sizeof is the full 2048 bytes. Zeroing
        // means that whatever the camera does not fill reads as a count of 0.
        std::memset(answer, 0, sizeof answer);
        result = device->GetAbility(&request, answer, int(sizeof answer), data.constData());
    } // the device is let go before the box runs its own event loop
    if (result != 0) {
        QueryFailed();
        ShowGetFailed();
    }
    return result;
}

void FormParamVideo::QueryFailed()
{
    m_queryFailed = true;
    ClearLoaded();
}

void FormParamVideo::QueryResolutionsByEncodeType()
{
    quint32 type = 0;
    CurrentValue(ui->comboBox_encodeType, &type);
    const QByteArray data
        = kPrologue + QByteArray("<venc enc_type='") + QByteArray::number(type) + "'></venc></root>";
    qint32 answer[kAnswerSize / 4];
    if (Query({ NSD_ABILITY_RES, 0 }, data, answer) != 0 || !m_ability)
        return;

    Abilities &a = *m_ability;
    // The answer is a count followed by that many packed resolutions. Clamping the count to 24
    // first limits the copy to 96 bytes, which fits both arrays.
    a.resolutionCount = std::clamp(answer[0], 0, int(kMaxResolutions));
    std::memset(a.resolutions, 0, sizeof a.resolutions);
    std::memcpy(a.resolutions, answer + 1, size_t(a.resolutionCount) * 4);

    ui->comboBox_resolution->clear();
    FillList(ui->comboBox_resolution, QVector<quint32>(a.resolutions, a.resolutions + a.resolutionCount),
             &PackedResolution::Text);
    // With the signals on: a stored resolution other than the first asks for its frame rates.
    Select(ui->comboBox_resolution, PackedResolution::Pack(Entry().width, Entry().height));
}

void FormParamVideo::QueryFrameRateByResolution()
{
    quint32 resolution = 0;
    if (!CurrentValue(ui->comboBox_resolution, &resolution))
        return;
    const int width = PackedResolution::Width(resolution);
    const int height = PackedResolution::Height(resolution);
    const QByteArray data = kPrologue + QByteArray("<venc width='") + QByteArray::number(width) + "' height='"
        + QByteArray::number(height) + "'></venc></root>";
    qint32 answer[kAnswerSize / 4];
    bool newer = false;
    if (Query({ NSD_ABILITY_FRAMERATE, 0 }, data, answer, &newer) != 0 || !m_ability)
        return;

    // One range, and one the list can hold; anything else leaves the list and the bitrate alone.
    const qint32 min = answer[1];
    const qint32 max = answer[2];
    if (answer[0] != 1 || min < 0 || min > max || max > kMaxFrameRate)
        return;
    m_ability->hasFrameRate = true;
    m_ability->frameRate[0] = min;
    m_ability->frameRate[1] = max;

    QComboBox *rates = ui->comboBox_frameRate;
    rates->clear();
    for (int v = min; v <= max; ++v)
        rates->addItem(QString::number(v), v);
    // A stored rate outside the range falls back to the highest: 30 with a range of 1 to 25
    // selects 25. The checks above ensure at least one item.
    const int stored = rates->findData(Entry().fr_numerator);
    rates->setCurrentIndex(stored >= 0 ? stored : rates->count() - 1);

    // The second block has its own count in answer[3]. If it is absent or its value is not
    // positive, the default for the size applies, such as 3000 for 1920 x 1080.
    const qint32 recommended = answer[5];
    const int bitrate
        = newer && answer[3] == 1 && recommended > 0 ? recommended : DefaultBitrate(width, height);
    ui->lineEdit_bitrate->setText(QString::number(bitrate));
}

bool FormParamVideo::CheckEncodeParam()
{
    if (!m_ability)
        return false;
    bool ok = false;
    // An empty or overflowing text clears ok and is treated like a value out of range. The first
    // bad field ends the check, so a bad bitrate is restored only once the GOP length passes.
    const int gop = ui->lineEdit_gop->text().toInt(&ok);
    if (!ok || gop < kMinGop || gop > kMaxGop) {
        ui->lineEdit_gop->setText(QString::number(Entry().keyinterval));
        return false;
    }
    const quint32 bitrate = ui->lineEdit_bitrate->text().toUInt(&ok);
    // Compared as qint64, since comparing quint32 with a negative qint32 limit would turn the
    // limit into a huge unsigned number. Both limits are allowed values.
    if (!ok || qint64(bitrate) > m_ability->bitrate[1] || qint64(bitrate) < m_ability->bitrate[0]) {
        ui->lineEdit_bitrate->setText(QString::number(Entry().bitrate));
        return false;
    }
    return true;
}

// ---- Saves and reset ----

bool FormParamVideo::CheckVideoLoaded(QLabel *tip)
{
    // A query can also fail while ShowParams is still running, so the loaded state is cleared
    // again here, whatever became of it since the failure.
    if (m_queryFailed)
        ClearLoaded();
    return CheckLoaded(tip);
}

void FormParamVideo::on_pushButton_save_encode_clicked()
{
    if (!CheckVideoLoaded(ui->label_tipMessage))
        return;
    if (!CheckEncodeParam()) {
        slot_failedTip();
        return;
    }
    if (!CheckTicked())
        return;
    const int stream = CurrentStream();
    bool readBack = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state == DeviceState::Ready) {
            StoreEncoding(&m_record.venc[stream]);
            if (device->SetParam(NSD_PARAM_VIDEO, &m_record, m_channel, stream) == 0)
                slot_successTip();
            else
                slot_failedTip();
            // Runs after a refused save too, so that m_record goes back to what the camera holds
            // and does not keep the edits StoreEncoding just wrote. If the camera is not ready or
            // this read fails, the page counts as not loaded.
            readBack = device->GetParam(NSD_PARAM_VIDEO, &m_record, m_channel, 0) == 0;
        }
    } // the device is let go before the box runs its own event loop
    if (!readBack) {
        ClearLoaded();
        ShowGetFailed();
    }
}

void FormParamVideo::StoreEncoding(NSD_VENC_S *entry) const
{
    quint32 value = 0;
    if (CurrentValue(ui->comboBox_encodeType, &value))
        entry->enc_type = quint16(value);
    if (CurrentValue(ui->comboBox_profile, &value))
        entry->profiles = quint8(value);
    if (CurrentValue(ui->comboBox_resolution, &value)) {
        entry->width = PackedResolution::Width(value);
        entry->height = PackedResolution::Height(value);
    }
    // Fits in 16 bits because CheckEncodeParam has already limited it to 1 to 128.
    entry->keyinterval = quint16(ui->lineEdit_gop->text().toUInt());
    if (CurrentValue(ui->comboBox_frameRate, &value))
        entry->fr_numerator = quint16(value);
    if (CurrentValue(ui->comboBox_bitrateType, &value))
        entry->br_type = quint8(value);
    entry->bitrate = ui->lineEdit_bitrate->text().toUInt();
    if (CurrentValue(ui->comboBox_quality, &value))
        entry->qulity = quint8(value);
}

void FormParamVideo::on_pushButton_save_vi_clicked()
{
    if (!CheckVideoLoaded(ui->label_tipMessageVi) || !CheckTicked())
        return;
    quint32 source = 0;
    if (CurrentValue(ui->comboBox_src_reso, &source)) {
        m_record.vi_width = PackedResolution::Width(source);
        m_record.vi_height = PackedResolution::Height(source);
    }
    // Copies the bound widgets into m_record, so it must come before the record is sent.
    StoreFields();
    SaveToChecked(NSD_PARAM_VIDEO, &m_record, m_channel, CurrentStream(), ui->label_tipMessageVi);
    PrepareLists();
}

void FormParamVideo::on_pushButton_reset_clicked()
{
    // An empty result ends here with no tip and no reload; a failed reset still reloads, so the
    // page shows the camera's actual state.
    const std::optional<int> result = ResetChecked(kVideoModule);
    if (!result)
        return;
    if (*result == 0)
        slot_successTip();
    else
        slot_failedTip();
    Reload();
}

void FormParamVideo::on_pushButton_refresh_encode_clicked()
{
    Reload();
}

void FormParamVideo::on_pushButton_refresh_vi_clicked()
{
    Reload();
}

// ---- Crop sliders and tips ----

void FormParamVideo::SetCropX(int value)
{
    // When called from valueChanged the slider already has this value, and setting an equal value
    // emits nothing, so the call does not recurse.
    ui->horizontalSlider_cropX->setValue(value);
    ui->label_cropXTip->setText(QString::number(value));
}

void FormParamVideo::SetCropY(int value)
{
    ui->horizontalSlider_cropY->setValue(value);
    ui->label_cropYTip->setText(QString::number(value));
}

bool FormParamVideo::eventFilter(QObject *watched, QEvent *event)
{
    // Both sliders share this filter, so each event is offered for both along with the watched
    // object. Whether the event is consumed is left to the base class.
    SliderClick::Apply(watched, event, ui->horizontalSlider_cropX);
    SliderClick::Apply(watched, event, ui->horizontalSlider_cropY);
    return ParamPage::eventFilter(watched, event);
}

void FormParamVideo::slot_successTipVi()
{
    ShowSuccessTip(ui->label_tipMessageVi);
}

void FormParamVideo::slot_failedTipVi()
{
    ShowFailureTip(ui->label_tipMessageVi);
}

void FormParamVideo::slot_successTip()
{
    ShowSuccessTip(ui->label_tipMessage);
}

void FormParamVideo::slot_failedTip()
{
    ShowFailureTip(ui->label_tipMessage);
}
