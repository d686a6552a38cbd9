/*
 * Edits one arming scheme of a camera: its week of time segments and the actions linked to it.
 * ReadParams fetches the scheme and action records, ShowParams puts the chosen scheme on the form,
 * and ticks in the action table change the scheme record in memory until SendToChecked sends it.
 * Scheme() picks the scheme by m_index without a range check, so SetSchemeIndex has to come before
 * the load that SetMac starts, and CanLoad guards the range.
 */
#include "device_tools/pages/event/formparamscheduletime.h"

#include "ui_formparamscheduletime.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/eventtable.h"

#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>

namespace {

// The standard texts of the page base and the schedule editors, translated in this editor's
// context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamScheduleTime", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamScheduleTime", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamScheduleTime", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamScheduleTime", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamScheduleTime", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamScheduleTime", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamScheduleTime", "Warning"),
    QT_TRANSLATE_NOOP("FormParamScheduleTime",
                      "The camera's schedule has time spans that this window cannot show. "
                      "Saving replaces them with the spans shown. Continue?"),
};

} // namespace

FormParamScheduleTime::FormParamScheduleTime(QWidget *parent)
    : ScheduleEditor(parent)
    , ui(new Ui::FormParamScheduleTime)
    , m_model(new QStandardItemModel(this))
{
    ui->setupUi(this);
    AttachForm();
    EventTable::Setup(ui->tableView, m_model, { tr("Action Name"), tr("Status") });
}

FormParamScheduleTime::~FormParamScheduleTime()
{
    delete ui;
}

void FormParamScheduleTime::SetSchemeIndex(int index)
{
    m_index = index;
}

void FormParamScheduleTime::SetMac(const QString &mac)
{
    Start(mac, 0);
}

bool FormParamScheduleTime::CanLoad() const
{
    return m_index >= 0 && m_index < NSD_SCHEME_COUNT;
}

bool FormParamScheduleTime::ReadParams(DeviceObject &device)
{
    // Both records start from zero, so nothing of an earlier load stays behind when a read fails.
    // The actions are not requested once the schemes have failed.
    m_schemes = {};
    m_actions = {};
    return device.GetParam(NSD_PARAM_SCHEME, &m_schemes, 0, 0) == 0
        && device.GetParam(NSD_PARAM_ACTION, &m_actions, 0, 0) == 0;
}

void FormParamScheduleTime::ShowParams()
{
    ShowWeek(Scheme().schedule);
    ShowActionTable();
}

void FormParamScheduleTime::ShowActionTable()
{
    const NSD_ACTION_LINK_S &link = Scheme().link;
    // A link is found by value, not by position: action 3 counts as linked wherever a 3 stands in
    // the list.
    const auto linked = [&link](int action) {
        return std::find(std::begin(link.index), std::end(link.index), action) != std::end(link.index);
    };
    const auto shows = [](const NSD_ACTION_S &action) { return action.valid == 1; };
    for (QCheckBox *box : EventTable::FillActions(ui->tableView, m_model, m_actions, shows, linked, this))
        connect(box, &QCheckBox::stateChanged, this, &FormParamScheduleTime::slot_checkBox_stateChanged);
}

void FormParamScheduleTime::slot_checkBox_stateChanged()
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    // CanLoad is checked here as well, because Scheme() below would index outside the array with a
    // bad m_index.
    if (!box || IsShowing() || !CanLoad())
        return;
    const int id = box->property("id").toInt();
    // The id also serves as a position in the link list, so it is bounded by the length of that
    // list.
    if (id < 0 || id >= NSD_ACTION_LINK_COUNT)
        return;
    int32_t *entries = Scheme().link.index;
    // A tick writes the id at its own position, an untick clears by value: with 3 at positions 0
    // and 3, unticking action 3 sets both to -1.
    if (box->isChecked())
        entries[id] = id;
    else
        std::replace(entries, entries + NSD_ACTION_LINK_COUNT, id, -1);
}

NSD_WEEK_SCHEDULE_S *FormParamScheduleTime::EditedSchedule()
{
    return &Scheme().schedule;
}

int FormParamScheduleTime::SendToChecked()
{
    // The segments of the other schemes are switched off in m_schemes itself, not in a copy, so
    // after a save their weeks are off in memory too.
    for (int i = 0; i < NSD_SCHEME_COUNT; ++i) {
        if (i == m_index)
            continue;
        for (NSD_SEGMENT_S &segment : m_schemes.scheme[i].schedule.segment)
            NETSDK::SegmentSet(&segment, NETSDK::SegmentField::On, 0);
    }
    return DeviceToolsApp::SetParamToChecked(NSD_PARAM_SCHEME, &m_schemes, 0, 0);
}
