/*
 * Runs the shared life of a detector page around one event record that the page owns and this code
 * reaches through a pointer. SetupFrame must come first, since loading, showing and saving all
 * work on the widgets and record it stores. A load presets the record, reads it and the action
 * list from the device, then shows both under the showing guard. Ticks in the action table go
 * straight into the record, while the other fields are stored only by a save that passed its
 * checks.
 */
#include "device_tools/pages/event/formparamdetectorbase.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/eventtable.h"
#include "device_tools/pages/resetrequest.h"

#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstring>

namespace {

const char kCentredBox[]
    = "QCheckBox::indicator{ subcontrol-position:center  center;width: 25px;height: 25px;}";

} // namespace

// The visible number is one above the stored channel: a count of 4 gives "1" to "4" with data 0 to
// 3, and a count of 100 stops at "64" with data 63.
QVector<FormParamDetectorBase::ChannelItem>
FormParamDetectorBase::ChannelItems(int count, const QString &format, const QString &single)
{
    if (count < 2)
        return { { single, 0 } };
    QVector<ChannelItem> items;
    for (int i = 0; i < std::min(count, kMaxChannels); ++i)
        items.append({ format.arg(i + 1), i });
    return items;
}

// Leaves *ms untouched when it returns false. "600" gives 600000, while "2", "601" and an empty
// text are refused.
bool FormParamDetectorBase::DurationMs(const QString &text, quint32 *ms)
{
    bool ok = false;
    const int seconds = text.toInt(&ok, 10);
    if (!ok || seconds < kMinDurationS || seconds > kMaxDurationS)
        return false;
    *ms = quint32(seconds) * 1000;
    return true;
}

FormParamDetectorBase::FormParamDetectorBase(QWidget *parent)
    : ParamPage(parent)
{
    connect(this, &ParamPage::RequestParam, this, &FormParamDetectorBase::RebuildChannels);
    connect(this, &FormParamDetectorBase::Reload, this, &FormParamDetectorBase::OnReload);
}

FormParamDetectorBase::~FormParamDetectorBase() = default;

// Needs the finished form, because PageWidget ends the program when a required widget is missing.
// The duration field is looked up with a plain findChild, as a page may lack it, so each later use
// tests it for null.
void FormParamDetectorBase::SetupFrame(QComboBox *channels, QWidget *channelRow, const Event &event)
{
    Widgets widgets;
    widgets.channels = channels;
    widgets.channelRow = channelRow;
    widgets.enable = PageWidget<QCheckBox>("checkBox_open");
    widgets.duration = findChild<QLineEdit *>(QStringLiteral("lineEdit_actionTime"));
    widgets.table = PageWidget<QTableView>("tableView");
    widgets.tip = PageWidget<QLabel>("label_tipMessage");
    m_widgets = widgets;
    m_event = event;
    SetTipLine(widgets.tip);
    SetRecordSelectors({ channels });
    Bind<CheckBinder>(widgets.enable, event.on, event.enableOn);
    if (widgets.duration) {
        // Limits typing to digits, and the length to the three that the largest value, 600, needs.
        // The range itself is checked only on save, so "2" can be typed.
        widgets.duration->setValidator(
            new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), widgets.duration));
        widgets.duration->setMaxLength(3);
    }

    // Header texts in the page's own context.
    m_model = new QStandardItemModel(this);
    EventTable::Setup(widgets.table, m_model, { PageText("Action trigger"), PageText("Status") });
}

template<class W> W *FormParamDetectorBase::PageWidget(const char *name) const
{
    W *widget = findChild<W *>(QLatin1String(name));
    if (!widget)
        qFatal("detector page without %s", name);
    return widget;
}

// ---- Channels ----

void FormParamDetectorBase::RebuildChannels()
{
    // Without a ready device the selector, the channel and the loaded state stay as they were.
    DeviceState state = DeviceState::Absent;
    const DevicePtr device = FindDevice(GetMac(), &state);
    if (state != DeviceState::Ready)
        return;
    // Set by hand, because FillChannels selects index 0 with the box's signals blocked and so no
    // slot would update the channel.
    m_channel = 0;
    ClearLoaded(); // the record may hold another channel until the load
    BuildChannels(device->GetSysInfo());
}

void FormParamDetectorBase::BuildChannels(const NSD_SYS_INFO_S &info)
{
    FillChannels(m_widgets.channels, m_widgets.channelRow, ChannelItems(info.channelnum));
}

void FormParamDetectorBase::FillChannels(QComboBox *box, QWidget *row, const QVector<ChannelItem> &items)
{
    const QSignalBlocker blocker(box);
    box->clear();
    for (const ChannelItem &item : items)
        box->addItem(item.first, item.second);
    box->setCurrentIndex(0);
    row->setVisible(items.size() > 1);
}

void FormParamDetectorBase::ChooseChannel(QComboBox *box, int index, int *channel)
{
    // A combo box reports index -1 when it has no current item, and there is no channel to take
    // from that.
    if (index < 0)
        return;
    *channel = box->itemData(index).toInt();
    ClearLoaded();
    OnRequestParam();
}

void FormParamDetectorBase::on_pushButton_refresh_clicked()
{
    emit RequestParam();
}

// ---- Load and show ----

void FormParamDetectorBase::PresetEvent()
{
    std::memset(m_event.record, 0, m_event.size);
}

// The event record is read for the chosen channel, the action list always for channel 0. The first
// failed read ends the load, so ReadMore can count on both records being filled.
bool FormParamDetectorBase::ReadParams(DeviceObject &device)
{
    std::memset(&m_actions, 0, sizeof m_actions);
    PresetEvent();
    if (device.GetParam(m_event.kind, m_event.record, m_channel, 0) != 0)
        return false;
    if (device.GetParam(NSD_PARAM_ACTION, &m_actions, 0, 0) != 0)
        return false;
    return ReadMore(device);
}

bool FormParamDetectorBase::ReadMore(DeviceObject &)
{
    return true;
}

void FormParamDetectorBase::ShowParams()
{
    ShowFrame();
    ShowMore();
}

// The scope keeps slot_checkBox_stateChanged from taking these programmatic changes for user
// input. The duration is cut to whole seconds: 10500 ms shows as 10.
void FormParamDetectorBase::ShowFrame()
{
    ShowingGuard::Scope scope(Showing());
    ShowFields();
    if (m_widgets.duration)
        m_widgets.duration->setText(QString::number(m_event.persistentMs.get() / 1000));
    FillTable();
}

bool FormParamDetectorBase::ShowsAction(const NSD_ACTION_S &action) const
{
    return action.valid == 1;
}

void FormParamDetectorBase::FillTable()
{
    const auto shows = [this](const NSD_ACTION_S &action) { return ShowsAction(action); };
    const NSD_ACTION_LINK_S *link = m_event.link;
    // Only -1 means unlinked; any other value, zero included, shows the action as linked.
    const auto linked = [link](int action) { return link->index[action] != -1; };
    // Inside the showing scope: the entries stay as loaded.
    for (QCheckBox *box : EventTable::FillActions(m_widgets.table, m_model, m_actions, shows, linked, this))
        connect(box, &QCheckBox::stateChanged, this, &FormParamDetectorBase::slot_checkBox_stateChanged);
}

void FormParamDetectorBase::slot_checkBox_stateChanged()
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box || IsShowing())
        return;
    // A linked action's entry holds its own id: ticking id 5 sets index[5] to 5, unticking sets it
    // to -1. The range test keeps the write inside the array.
    const int id = box->property("id").toInt();
    if (id >= 0 && id < NSD_ACTION_LINK_COUNT)
        m_event.link->index[id] = box->isChecked() ? id : -1;
}

void FormParamDetectorBase::OnReload()
{
    // Calls OnRequestParam instead of emitting RequestParam, the signal that rebuilds the selector
    // and returns to channel 0.
    OnRequestParam();
}

// ---- Save ----

bool FormParamDetectorBase::CheckDuration()
{
    quint32 ms = 0;
    if (!m_widgets.duration || DurationMs(m_widgets.duration->text(), &ms))
        return true;
    ShowingGuard::Scope scope(Showing());
    m_widgets.duration->setText(QString::number(m_event.persistentMs.get() / 1000));
    return false;
}

// The field shows whole seconds only, so an untouched "10" for a loaded 10500 ms compares equal
// and 10500 stays; typing "11" stores 11000.
void FormParamDetectorBase::StoreDuration()
{
    quint32 ms = 0;
    if (!m_widgets.duration || !DurationMs(m_widgets.duration->text(), &ms))
        return;
    // Whole seconds as loaded keep the loaded milliseconds.
    if (ms / 1000 != m_event.persistentMs.get() / 1000)
        m_event.persistentMs.set(ms);
}

void FormParamDetectorBase::on_pushButton_save_clicked()
{
    if (!CheckLoaded(m_widgets.tip))
        return;
    // Cleared first, so that a text left by an earlier refused save can't appear for this one.
    m_inputRefusal.clear();
    // A refused duration skips CheckInput, so that case gets the general failure tip.
    if (!CheckDuration() || !CheckInput()) {
        if (m_inputRefusal.isEmpty())
            ShowFailureTip(m_widgets.tip);
        else
            ShowTip(m_widgets.tip, false, m_inputRefusal);
        return;
    }
    if (!CheckTicked())
        return;
    // From here the record holds the form's values, which lets ApproveSave judge what would be
    // written. If it refuses, the record keeps them, though nothing is sent.
    StoreFields();
    StoreDuration();
    if (!ApproveSave())
        return;
    if (WriteEvent() == 0)
        ShowSuccessTip(m_widgets.tip);
    else
        ShowFailureTip(m_widgets.tip);
}

// Every ticked camera gets the same record at the same channel index.
int FormParamDetectorBase::WriteEvent()
{
    return DeviceToolsApp::SetParamToChecked(m_event.kind, m_event.record, m_channel, 0);
}

// ---- Popups and reset ----

void FormParamDetectorBase::on_pushButton_time_clicked()
{
    OpenSchedule();
}

bool FormParamDetectorBase::ApproveReset()
{
    DeviceState state = DeviceState::Absent;
    FindDevice(GetMac(), &state);
    return state == DeviceState::Ready;
}

void FormParamDetectorBase::on_pushButton_reset_clicked()
{
    if (!ApproveReset() || !CheckTicked())
        return;
    if (ResetRequest::Build(ResetModule()).SendToChecked() == 0)
        ShowSuccessTip(m_widgets.tip);
    else
        ShowFailureTip(m_widgets.tip);
    // Sent after a failed reset too, so the page goes back to the first channel and loads again
    // either way.
    emit RequestParam();
}
