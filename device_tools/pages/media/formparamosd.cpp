/*
 * Edits the on-screen texts of one camera channel, all held in a single record, and lets the user
 * drag them over the live picture. A load zeroes the record, reads it from the device, shows it
 * through the binders and opens the preview. Changes return by two paths, the bound widgets and
 * the player's move callback, and both end in SaveRecord, which writes the record to the ticked
 * cameras. One set of widgets serves both user elements, with customId telling which of them the
 * fields refer to.
 */
#include "device_tools/pages/media/formparamosd.h"

#include "ui_formparamosd.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/channellist.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagepreview.h"
#include "device_tools/pages/textareabinder.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/widgets/lockerbutton.h"

#include "core_base/fwversion.h"
#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamOsd", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamOsd", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamOsd", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamOsd", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamOsd", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamOsd", "Configuration failure!"),
};

const char kCollapseIcon[] = ":/ico/Collapse.png";
const char kExpandIcon[] = ":/ico/Expand.png";

enum SectionKey { kFontSection = 1, kSysSection = 2, kCustomSection = 3, kAlarmSection = 4 };
// The kinds arrive with the moved items, pick the element in ItemOf and index the positions array,
// so the values must stay consecutive from 0.
enum ItemKind { kDate = 0, kTitle = 1, kCustom1 = 2, kCustom2 = 3, kAlarm = 4 };

QString HeaderStyle(const char *name)
{
    return QStringLiteral("#%1{background-color:transparent}#%1:hover{background-color:rgba(195,195,195,0.4)}"
                          "#%1:pressed{background-color:rgba(127,127,127,0.4)}")
        .arg(QLatin1String(name));
}

// Keeps the values in table order and drops the texts, which the binders already have.
QVector<quint32> Values(const ChoiceBinder::Names &names)
{
    QVector<quint32> values;
    for (const auto &name : names)
        values << name.second;
    return values;
}

// Returns a pointer into the given record, or null for an unknown kind, which MoveItem reports as
// false.
NSD_OSD_ITEM_S *ItemOf(NSD_OSD_CFG_S &record, int kind)
{
    switch (kind) {
    case kDate:
        return &record.date;
    case kTitle:
        return &record.title;
    case kCustom1:
        return &record.custom1;
    case kCustom2:
        return &record.custom2;
    case kAlarm:
        return &record.alarm;
    default:
        return nullptr;
    }
}

} // namespace

// Pairs each shown text with the value the record stores. The order is that of the lists, not of
// the values: "Medium" comes second but is stored as 0.
FormParamOsd::Tables FormParamOsd::InitTables()
{
    Tables t;
    t.font = { { tr("Small"), 2 }, { tr("Medium"), 0 }, { tr("Large"), 1 }, { tr("X-large"), 3 } };
    t.color = { { tr("Black"), 1 },
                { tr("Red"), 2 },
                { tr("White"), 8 },
                { tr("Automatic Black and White"), kAutoColor } };
    const char *const formats[] = {
        "YYYY-MM-DD hh:mm:ss",    "YYYY/MM/DD hh:mm:ss",    "hh:mm:ss DD/MM/YYYY",
        "hh:mm:ss MM/DD/YYYY",    "hh:mm:ss MM-DD-YYYY",    "hh:mm:ss DD-MM-YYYY",
        "MM/DD/YYYY hh:mm:ss",    "MM-DD-YYYY hh:mm:ss",    "DD/MM/YYYY hh:mm:ss",
        "DD-MM-YYYY hh:mm:ss",    "YYYY-MM-DD hh:mm:ss ww", "YYYY/MM/DD hh:mm:ss ww",
        "hh:mm:ss DD/MM/YYYY ww", "hh:mm:ss DD-MM-YYYY ww", "hh:mm:ss MM/DD/YYYY ww",
        "hh:mm:ss MM-DD-YYYY ww", "MM/DD/YYYY hh:mm:ss ww", "MM-DD-YYYY hh:mm:ss ww",
        "DD/MM/YYYY hh:mm:ss ww", "DD-MM-YYYY hh:mm:ss ww",
    };
    // The stored value follows from the place in the list, counted from 1: the first format is 1
    // and the last is 20. Moving or inserting a format would change the meaning of stored values.
    quint32 value = 1;
    for (const char *format : formats)
        t.dateFormat << qMakePair(QLatin1String(format), value++);
    t.hour = { { QStringLiteral("24"), 0 }, { QStringLiteral("12"), 1 } };
    t.customId = { { QStringLiteral("1"), 1 }, { QStringLiteral("2"), 2 } };
    t.customType = { { tr("Text"), 0 } };
    return t;
}

// Returns false and changes nothing for an unknown kind.
bool FormParamOsd::MoveItem(NSD_OSD_CFG_S &record, const OsdItem &item)
{
    NSD_OSD_ITEM_S *element = ItemOf(record, item.kind);
    if (!element)
        return false;
    // Limited before the cast, as -5 would otherwise become 65531 in a quint16; it is stored as 0.
    element->x = quint16(qBound(0, item.x, kMaxPercent));
    element->y = quint16(qBound(0, item.y, kMaxPercent));
    return true;
}

FormParamOsd::FormParamOsd(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamOsd)
    , tables(InitTables())
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    SetRecordSelectors({ ui->comboBox_chn });
    SetOwnControls({ ui->checkBox_mainStream, ui->checkBox_hwDecode, ui->comboBox_customId });
    connect(this, &FormParamOsd::CloseVideo, this, &FormParamOsd::OnCloseVideo);
    connect(this, &ParamPage::RequestParam, this, &FormParamOsd::PrepareRequest);
    // Needs the tables, from which the binders take their texts, and the widgets that setupUi
    // created.
    BindFields();
    // The font's save runs after its binder saw the change.
    disconnect(ui->comboBox_font, SIGNAL(currentIndexChanged(int)), this,
               SLOT(on_comboBox_font_currentIndexChanged(int)));
    // Qt calls slots in the order they were connected. setupUi connected this one before
    // BindFields made the binder, so connecting it again puts it last and SaveRecord works with
    // the new font.
    connect(ui->comboBox_font, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormParamOsd::on_comboBox_font_currentIndexChanged);
    // Fills the section map that ResetSections then walks.
    InitSections();
    ResetSections();
    FillCombos();
}

FormParamOsd::~FormParamOsd()
{
    // Must come before the delete, since it reaches the video grid through ui.
    OnCloseVideo();
    delete ui;
}

QString FormParamOsd::PreviewUrl() const
{
    return preview ? preview->LoggableUrl() : QString();
}

// ---- Fields ----

void FormParamOsd::BindFields()
{
    Bind<ChoiceBinder>(ui->comboBox_font, PAGE_FIELD(record.font_size), ChoiceBinder::FromNames(tables.font));
    Bind<CheckBinder>(ui->checkBox_enableTitle, PAGE_FIELD(record.title.on));
    Bind<TextBinder>(ui->lineEdit_title, PAGE_TEXT(record.title_text));
    Bind<CheckBinder>(ui->checkBox_time, PAGE_FIELD(record.date.on));
    Bind<ChoiceBinder>(ui->comboBox_timeFormat, PAGE_FIELD(record.date_type),
                       ChoiceBinder::FromNames(tables.dateFormat));
    Bind<ChoiceBinder>(ui->comboBox_hourFormat, PAGE_FIELD(record.hoursystem),
                       ChoiceBinder::FromNames(tables.hour));
    Bind<CheckBinder>(ui->checkBox_alarmOSDenable, PAGE_FIELD(record.alarm.on));
    const auto colorText = ChoiceBinder::FromNames(tables.color);
    // The order counts: ShowCustom addresses the user element's colour as colors[2].
    colors = { Bind<ChoiceBinder>(ui->comboBox_titleColor, PAGE_FIELD(record.title.color), colorText),
               Bind<ChoiceBinder>(ui->comboBox_timeColor, PAGE_FIELD(record.date.color), colorText),
               Bind<ChoiceBinder>(ui->comboBox_customColor, PAGE_FIELD(Custom().color), colorText),
               Bind<ChoiceBinder>(ui->comboBox_alarmOSDcolor, PAGE_FIELD(record.alarm.color), colorText) };
    // Takes the row first, and the row is y while the column is x. The two names are what
    // CheckPositions puts into its message.
    const auto position = [this](QLineEdit *rowEdit, QLineEdit *colEdit, FieldAccess y, FieldAccess x,
                                 const QString &rowName, const QString &colName) {
        return Position { Bind<NumberBinder>(rowEdit, std::move(y), 0, kMaxPercent),
                          Bind<NumberBinder>(colEdit, std::move(x), 0, kMaxPercent), rowName, colName };
    };
    positions[kDate] = position(ui->lineEdit_timeRow, ui->lineEdit_timeCol, PAGE_FIELD(record.date.y),
                                PAGE_FIELD(record.date.x), tr("Time row"), tr("Time column"));
    positions[kTitle] = position(ui->lineEdit_titleRow, ui->lineEdit_titleCol, PAGE_FIELD(record.title.y),
                                 PAGE_FIELD(record.title.x), tr("Title row"), tr("Title column"));
    positions[kCustom1] = position(ui->lineEdit_customRow, ui->lineEdit_customCol, PAGE_FIELD(Custom().y),
                                   PAGE_FIELD(Custom().x), tr("User OSD row"), tr("User OSD column"));
    // Both user elements share one pair of edits, so both kinds lead to the same binders, which
    // follow customId through Custom().
    positions[kCustom2] = positions[kCustom1];
    positions[kAlarm]
        = position(ui->lineEdit_alarmOSDRow, ui->lineEdit_alarmOSDCol, PAGE_FIELD(record.alarm.y),
                   PAGE_FIELD(record.alarm.x), tr("Alarm OSD row"), tr("Alarm OSD column"));
    // The user element's switch, type and text follow the element the section shows.
    CheckBinder *customOn = Bind<CheckBinder>(ui->checkBox_customEnable, PAGE_FIELD(Custom().on));
    customType = Bind<ChoiceBinder>(ui->comboBox_customType, PAGE_FIELD(Custom().bmp),
                                    ChoiceBinder::FromNames(tables.customType));
    // The buffer is picked at each access, so the same text box serves both elements. The size of
    // custom1_text is the limit for either text.
    customText = Bind<TextAreaBinder>(
        ui->textEdit_customText,
        [this]() { return CustomId() == 2 ? record.custom2_text : record.custom1_text; },
        sizeof(record.custom1_text));
    // The fields ShowCustom shows again when the other user element is picked.
    customFields
        = { customOn, customType, positions[kCustom1].row, positions[kCustom1].col, colors[2], customText };
    // The title holds what the record can carry: longer input is cut as it is typed.
    connect(ui->lineEdit_title, &QLineEdit::textChanged, this, [this](const QString &text) {
        // One byte is left for the terminating zero. The limit counts UTF-8 bytes, so text with
        // accents or Chinese characters reaches it after fewer characters.
        const QByteArray kept = TextBinder::Utf8Cut(text, sizeof(record.title_text) - 1);
        // setText fires textChanged again, but the cut text then has the same size as its cut and
        // the recursion ends.
        if (kept.size() != text.toUtf8().size())
            ui->lineEdit_title->setText(QString::fromUtf8(kept));
    });
}

// Appends without clearing, so a second call would double the entries; the constructor calls it
// once.
void FormParamOsd::FillCombos()
{
    ShowingGuard::Scope scope(Showing());
    const std::pair<QComboBox *, const ChoiceBinder::Names *> lists[] = {
        { ui->comboBox_font, &tables.font },
        { ui->comboBox_timeFormat, &tables.dateFormat },
        { ui->comboBox_hourFormat, &tables.hour },
        { ui->comboBox_customId, &tables.customId },
        { ui->comboBox_customType, &tables.customType },
    };
    for (const auto &list : lists) {
        // Adding the first item moves the current index from -1 to 0, which would otherwise run
        // the boxes' slots.
        const QSignalBlocker blocker(list.first);
        for (const auto &name : *list.second)
            list.first->addItem(name.first, name.second);
    }
}

// The automatic colour is offered only if the device's firmware allows it; without it Black, Red
// and White remain.
void FormParamOsd::FillColorCombos(bool withAutoColor)
{
    QVector<quint32> values = Values(tables.color);
    if (!withAutoColor)
        values.removeAll(kAutoColor);
    for (ChoiceBinder *color : colors)
        color->SetList(values);
}

int FormParamOsd::CustomId() const
{
    return customId;
}

// Every id other than 2 means the first element. Fields bound through this method change their
// target as soon as customId changes.
NSD_OSD_ITEM_S &FormParamOsd::Custom()
{
    return customId == 2 ? record.custom2 : record.custom1;
}

// ---- Load ----

void FormParamOsd::CreatePreview()
{
    video = new FFmpegWidget(this);
    video->setObjectName(QStringLiteral("video"));
    video->setDBClickFullWndFlag(true);
    ui->gridLayout_video->addWidget(video, 0, 0);
    // Works on the player made above, so OnCloseVideo resets it before removing the widget.
    preview = std::make_unique<PagePreview>(video);
}

void FormParamOsd::PrepareRequest()
{
    if (!video)
        CreatePreview();
    // If FillFor returns false, the channel and the loaded state stay. Otherwise the page starts
    // again at channel 0 and counts as not loaded.
    if (!ChannelList::FillFor(GetMac(), ui->comboBox_chn, ui->widget_chn))
        return;
    channel = 0;
    ClearLoaded();
}

void FormParamOsd::on_pushButton_refresh_clicked()
{
    OnRequestParam();
    PrepareRequest();
}

// Zeroing keeps the values of an earlier camera or channel from remaining if the read fails.
void FormParamOsd::PrepareLoad()
{
    std::memset(&record, 0, sizeof(record));
    ResetSections();
}

bool FormParamOsd::ReadParams(DeviceObject &device)
{
    if (device.GetParam(NSD_PARAM_OSD, &record, channel, 0) != 0)
        return false;
    // Noted here because ShowParams has no device to ask; it decides whether the automatic colour
    // is listed.
    withAuto = MERZAN::FwVersion::isNewerThan_1_0_4_3(device.GetVersion());
    return true;
}

void FormParamOsd::ShowParams()
{
    // The lists come first, because a stored colour can be selected only once its entry exists.
    FillColorCombos(withAuto);
    {
        // Without the blocker the slot would call ShowCustom before the other fields are shown.
        const QSignalBlocker blocker(ui->comboBox_customId);
        ui->comboBox_customId->setCurrentIndex(0);
    }
    // Set before ShowFields, as the user element's fields read the record through Custom().
    customId = 1;
    ShowFields();
    ShowCustom(1);
    // Every load plays the sub stream in software first.
    for (QCheckBox *box : { ui->checkBox_mainStream, ui->checkBox_hwDecode }) {
        // Blocked because each box's slot would open the preview; it is opened once, at the end,
        // with both values set.
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
    streamId = 2;
    hwDecode = false;
    OpenPreview();
}

void FormParamOsd::ShowCustom(int id)
{
    if (id != 1 && id != 2)
        return;
    // Comes before the type test and the binders, which all look up the element through customId.
    customId = id;
    // Type 0 is text, the only type the page offers for editing.
    const bool text = Custom().bmp == 0;
    // An element of another type keeps its colour and text as read.
    colors[2]->SetActive(text);
    customText->SetActive(text);
    ui->widget_customText->setVisible(text);
    ShowingGuard::Scope scope(Showing());
    for (PageBinder *field : qAsConst(customFields))
        field->Show();
}

void FormParamOsd::on_comboBox_customId_currentIndexChanged(int index)
{
    // A box with fewer than two entries is still being filled and offers no choice.
    if (index < 0 || ui->comboBox_customId->count() < 2)
        return;
    ShowCustom(ui->comboBox_customId->currentData().toInt());
}

void FormParamOsd::on_comboBox_customType_currentIndexChanged(int index)
{
    if (index < 0 || ui->comboBox_customType->count() < 2)
        return;
    if (ui->comboBox_customType->currentData().toUInt() == 0)
        ui->widget_customText->show();
}

// ---- Preview ----

void FormParamOsd::OpenPreview()
{
    // A local copy, so falling back to the main stream leaves the user's choice alone: with
    // streamnum 2 and streamId 2, stream 1 is opened and streamId stays 2.
    int stream = streamId;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        // A camera with one stream besides the main one has nothing but the main stream to show.
        if (device->GetSysInfo().streamnum <= 2)
            stream = 1;
    }
    if (!video)
        return;
    preview->SetHardware(hwDecode ? QStringLiteral("dxva2") : QStringLiteral("none"));
    preview->Open(GetMac(), channel, stream);
    // The callback is static and gets the page back through the second argument.
    video->setOsdMoveCallback(&FormParamOsd::OsdMoveCallback, this);
    video->setOsdItemsEnable(true);
    video->setOsdItems(&record);
    // From here on OnOsdMoved accepts moves; OnCloseVideo ends that again.
    videoOpened = true;
}

void FormParamOsd::OnCloseVideo()
{
    // The preview helper goes first, as it was built on the widget removed next.
    preview.reset();
    PagePreview::Remove(video, ui->gridLayout_video);
    videoOpened = false;
}

void FormParamOsd::on_checkBox_mainStream_stateChanged(int state)
{
    // 1 is the main stream, 2 the sub stream.
    streamId = state != 0 ? 1 : 2;
    OpenPreview();
}

void FormParamOsd::on_checkBox_hwDecode_stateChanged(int state)
{
    hwDecode = state != 0;
    OpenPreview();
}

void FormParamOsd::on_comboBox_chn_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    // The channel is set before the reload, and the player is replaced so that the old channel's
    // picture does not stay under the new values.
    channel = ui->comboBox_chn->itemData(index).toInt();
    ClearLoaded(); // the widgets show another channel until the load
    OnCloseVideo();
    CreatePreview();
    OnRequestParam();
}

// user is the page that OpenPreview registered. Without items or page the call does nothing; the
// result is 0 either way.
int FormParamOsd::OsdMoveCallback(int, QVector<OsdItem> *items, void *user)
{
    if (items && user)
        static_cast<FormParamOsd *>(user)->OnOsdMoved(*items);
    return 0;
}

void FormParamOsd::OnOsdMoved(const QVector<OsdItem> &items)
{
    // Moves that arrive while no preview is open are dropped.
    if (!videoOpened)
        return;
    // Without a loaded record, saving would send zeros or another channel's values to the cameras.
    if (!CheckLoaded(ui->label_tipMessage))
        return;
    // A copy, so the loop does not depend on the player leaving its own list unchanged.
    const QVector<OsdItem> moved = items;
    for (const OsdItem &item : moved) {
        if (MoveItem(record, item))
            ShowPosition(item.kind);
    }
    // Releasing the items saves by the same checks and write as the button, with no further
    // confirmation.
    SaveRecord();
}

// Needs a kind from 0 to 4; OnOsdMoved calls it only after MoveItem has accepted the kind.
void FormParamOsd::ShowPosition(int kind)
{
    // The edits show just one user element. With customId 1, a move of kCustom2 gives 3 - 2 + 1 =
    // 2, so the record changes but the edits stay.
    if ((kind == kCustom1 || kind == kCustom2) && kind - kCustom1 + 1 != customId)
        return;
    ShowingGuard::Scope scope(Showing());
    positions[size_t(kind)].row->Show();
    positions[size_t(kind)].col->Show();
}

// ---- Save ----

void FormParamOsd::on_pushButton_save_clicked()
{
    SaveRecord();
}

void FormParamOsd::on_comboBox_font_currentIndexChanged(int index)
{
    // Index changes made while the page shows a record must not save it back.
    if (index >= 0 && !IsShowing())
        SaveRecord();
}

void FormParamOsd::on_checkBox_enableTitle_clicked(bool)
{
    // clicked comes from the user and not from setChecked, so this slot and the other check box
    // slots need no test for a load in progress.
    SaveRecord();
}

void FormParamOsd::on_checkBox_time_clicked(bool)
{
    SaveRecord();
}

void FormParamOsd::on_checkBox_customEnable_clicked(bool)
{
    SaveRecord();
}

void FormParamOsd::on_checkBox_alarmOSDenable_clicked(bool)
{
    SaveRecord();
}

// Only edited fields can fail, so a position the user left alone never blocks saving. The first
// bad field is named and ends the check, which also keeps the shared user OSD fields from being
// reported twice.
bool FormParamOsd::CheckPositions()
{
    for (const Position &position : positions) {
        const std::pair<NumberBinder *, const QString *> fields[]
            = { { position.row, &position.rowName }, { position.col, &position.colName } };
        for (const auto &field : fields) {
            if (field.first->IsTouched() && !field.first->HasValue()) {
                slot_failedParamTip(tr("%1: enter a whole percent from 0 to 100!").arg(*field.second));
                return false;
            }
        }
    }
    return true;
}

void FormParamOsd::SaveRecord()
{
    // The positions are checked before StoreFields, so a wrong number leaves the record unchanged.
    // The tests stop at the first failure.
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked() || !CheckPositions())
        return;
    StoreFields();
    // On failure the record keeps the stored edits, so saving again sends the same values.
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_OSD, &record, channel, 0) != 0) {
        slot_failedTip();
        return;
    }
    slot_successTip();
    // Hands the player the record again, so the picture shows the texts and colours just saved.
    if (video)
        video->setOsdItems(&record);
}

// ---- Sections ----

void FormParamOsd::InitSections()
{
    struct Header
    {
        int key;
        LockerButton *header;
        QWidget *content;
        QString text;
        const char *styleName;
    };
    const Header headers[] = {
        { kFontSection, ui->pushButton_basic, ui->widget_basic, tr("Font Size"), "btnBasic" },
        { kSysSection, ui->pushButton_sys, ui->widget_sys, tr("Title and Time"), "btnSys" },
        { kCustomSection, ui->pushButton_custom, ui->widget_custom, tr("User OSD"), "btnCustom" },
        { kAlarmSection, ui->pushButton_alarmOSD, ui->widget_alarmOSD, tr("Alarm OSD"), "btnAlarmOSD" },
    };
    for (const Header &h : headers) {
        h.header->setLabelText(h.text);
        h.header->setIconPixmap(QPixmap(QLatin1String(kCollapseIcon)));
        h.header->setStyleSheet(HeaderStyle(h.styleName));
        // Flag 1 lets ToggleSection fold the header back whenever another section opens.
        AddSection(h.key, h.content, h.header, 1);
    }
    for (const Header &h : headers) {
        h.header->textLabel()->setStyleSheet(QStringLiteral("QLabel{color:black}"));
        h.content->hide();
        h.header->setEnabled(true);
    }
}

void FormParamOsd::AddSection(int key, QWidget *content, LockerButton *header, int flag)
{
    // Null pointers are kept out here, so the loops over the sections can use both members
    // untested.
    if (!content || !header)
        return;
    const std::lock_guard<std::mutex> locker(sectionMutex);
    sectionMap.emplace(key, OsdSection { content, header, flag });
}

// Folds every section; used at start and before each load.
void FormParamOsd::ResetSections()
{
    for (const auto &entry : sectionMap) {
        const OsdSection &section = entry.second;
        section.content->hide();
        section.header->setIconPixmap(QPixmap(QLatin1String(kCollapseIcon)));
        section.header->setExpanded(0);
        section.header->show();
    }
}

// Opens the section of the given header and folds the others, so at most one is open. Each entry
// is folded first and the wanted one reopened in the same pass, so the hide has to stay ahead of
// the show.
void FormParamOsd::ToggleSection(LockerButton *header)
{
    for (const auto &entry : sectionMap) {
        const OsdSection &section = entry.second;
        section.content->hide();
        if (section.flag) {
            section.header->show();
            section.header->setIconPixmap(QPixmap(QLatin1String(kCollapseIcon)));
            section.header->setExpanded(0);
        }
        if (section.header == header) {
            section.content->show();
            header->setIconPixmap(QPixmap(QLatin1String(kExpandIcon)));
            header->setExpanded(1);
        }
    }
}

// A click on a folded header goes through ToggleSection, which also folds the others. A click on
// an open one folds just that section, leaving none open.
void FormParamOsd::ClickSection(LockerButton *header, QWidget *content)
{
    if (!header->isExpanded()) {
        ToggleSection(header);
        return;
    }
    header->show();
    header->setIconPixmap(QPixmap(QLatin1String(kCollapseIcon)));
    content->hide();
    header->setExpanded(0);
}

void FormParamOsd::on_pushButton_basic_clicked()
{
    ClickSection(ui->pushButton_basic, ui->widget_basic);
}

void FormParamOsd::on_pushButton_sys_clicked()
{
    ClickSection(ui->pushButton_sys, ui->widget_sys);
}

void FormParamOsd::on_pushButton_custom_clicked()
{
    ClickSection(ui->pushButton_custom, ui->widget_custom);
}

void FormParamOsd::on_pushButton_alarmOSD_clicked()
{
    ClickSection(ui->pushButton_alarmOSD, ui->widget_alarmOSD);
}
