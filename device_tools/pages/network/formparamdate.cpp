/*
 * Runs two separate jobs on one page: setting the current camera's clock, and editing the time
 * zone, daylight saving and NTP record of the ticked cameras. ReadParams loads m_time and m_ntp,
 * and ShowParams puts them into the widgets. From then on the camera's clock lives in its line
 * edit, whose text Tick advances each second without asking the camera again. SaveClock writes a
 * row's text into m_time and sends it to one camera, while the NTP save goes through the bound
 * fields into m_ntp and on to the ticked cameras.
 */
#include "device_tools/pages/network/formparamdate.h"

#include "ui_formparamdate.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/network/clocktext.h"
#include "device_tools/pages/network/datetimelists.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/serviceports.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamDate", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamDate", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamDate", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamDate", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamDate", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamDate", "Configuration failure!"),
};

constexpr int kYearBase = 1900; // the time record keeps years since then
constexpr quint32 kMinutesPerHour = 60;
constexpr int kDstGap = 2; // the camera's reason for a refused time: it falls into the skipped hour

QString PageTr(const char *text)
{
    return QCoreApplication::translate("FormParamDate", text);
}

ChoiceBinder::Names Names(const QVector<DateTimeLists::Item> &items)
{
    // Names are translated when this runs, in the constructor, and stay in that language
    // afterwards.
    ChoiceBinder::Names names;
    for (const DateTimeLists::Item &item : items)
        names << qMakePair(PageTr(item.text), item.value);
    return names;
}

QVector<quint32> Values(const QVector<DateTimeLists::Item> &items)
{
    // Same order as Names gives for the same table.
    QVector<quint32> values;
    for (const DateTimeLists::Item &item : items)
        values << item.value;
    return values;
}

// A time zone travels through its combo box as the bits of its float, so that equal means exactly
// equal and a zone outside the list goes back unchanged.
quint32 ZoneBits(float hours)
{
    quint32 bits = 0;
    // Copies the bits instead of converting the number: a conversion would make 5 of 5.5 and has
    // no defined result for -3.5.
    std::memcpy(&bits, &hours, sizeof bits);
    return bits;
}

float ZoneHours(quint32 bits)
{
    float hours = 0;
    std::memcpy(&hours, &bits, sizeof hours);
    return hours;
}

// The list's text, or "(GMT+14:00)" in the list's style for a zone it lacks.
QString ZoneText(quint32 bits)
{
    for (const DateTimeLists::Zone &zone : DateTimeLists::TimeZones()) {
        // Compares bits, not numbers: -0.0 misses the list's 0.0, but the code below still gives
        // it "(GMT+0:00)".
        if (ZoneBits(zone.hours) == bits)
            return PageTr(zone.text);
    }
    const float hours = ZoneHours(bits);
    // Infinity and NaN have no minutes to round, so they show as plain number text.
    if (!std::isfinite(hours))
        return QString::number(double(hours));
    // Rounds to whole minutes before splitting, so the minutes never read 60: 4.999 gives 300 and
    // "5:00". The sign is written separately: -3.25 gives 195 minutes, 3 and 15, and
    // "(GMT-03:15)"; 9.75 gives 585 and "(GMT+9:45)".
    const int minutes = int(std::lround(std::fabs(double(hours)) * kMinutesPerHour));
    const int wholeHours = minutes / int(kMinutesPerHour);
    return QStringLiteral("(GMT%1%2:%3)")
        .arg(hours < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(wholeHours, hours < 0 ? 2 : 1, 10, QLatin1Char('0'))
        .arg(minutes % int(kMinutesPerHour), 2, 10, QLatin1Char('0'));
}

} // namespace

// The begin and end of daylight saving: one value, hour * 60 + minute, so that 24:00 is "23:59".
#define DST_TIME(dst)                                                                                        \
    FieldAccess                                                                                              \
    {                                                                                                        \
        [this]() { return quint32((dst).hour) * kMinutesPerHour + (dst).minute; },                           \
            [this](quint32 value) {                                                                          \
                (dst).hour = quint8(value / kMinutesPerHour);                                                \
                (dst).minute = quint8(value % kMinutesPerHour);                                              \
            },                                                                                               \
            0xFFFFFFFFu                                                                                      \
    }

FormParamDate::FormParamDate(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamDate)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    SetOwnControls({ ui->lineEdit_pcTime });

    using namespace DateTimeLists;
    struct Choice
    {
        QComboBox *box;
        FieldAccess field;
        QVector<Item> items;
    };
    // One row for each combo box with a plain number list. A time box covers two fields: choosing
    // "23:59" gives 1440, stored as hour 24 and minute 0, and reading 24:00 back gives 1440 again.
    const Choice choices[] = {
        { ui->comboBox_bm, PAGE_FIELD(m_ntp.dstBegin.month), Months() },
        { ui->comboBox_bi, PAGE_FIELD(m_ntp.dstBegin.weekIndex), WeekIndexes() },
        { ui->comboBox_bw, PAGE_FIELD(m_ntp.dstBegin.weekday), Weekdays() },
        { ui->comboBox_bt, DST_TIME(m_ntp.dstBegin), TimesOfDay() },
        { ui->comboBox_em, PAGE_FIELD(m_ntp.dstEnd.month), Months() },
        { ui->comboBox_ei, PAGE_FIELD(m_ntp.dstEnd.weekIndex), WeekIndexes() },
        { ui->comboBox_ew, PAGE_FIELD(m_ntp.dstEnd.weekday), Weekdays() },
        { ui->comboBox_et, DST_TIME(m_ntp.dstEnd), TimesOfDay() },
        { ui->comboBox_dstOffset, PAGE_FIELD(m_ntp.dstOffset), DstOffsets() },
        { ui->comboBox_refreshCycle, PAGE_FIELD(m_ntp.refreshTime), RefreshIntervals() },
    };
    // Held until the constructor ends, so it covers the filling of all the lists below.
    ShowingGuard::Scope scope(Showing());
    for (const Choice &choice : choices) {
        Bind<ChoiceBinder>(choice.box, choice.field, ChoiceBinder::FromNames(Names(choice.items)))
            ->SetList(Values(choice.items));
    }
    QVector<quint32> zones;
    for (const Zone &zone : TimeZones())
        zones << ZoneBits(zone.hours);
    // The zone's float is turned into bits on the way to the box and back on the way out; ZoneText
    // also names values that the list lacks.
    const FieldAccess zone { [this]() { return ZoneBits(m_ntp.timezone); },
                             [this](quint32 bits) { m_ntp.timezone = ZoneHours(bits); }, 0xFFFFFFFFu };
    Bind<ChoiceBinder>(ui->comboBox_timezone, zone, ZoneText)->SetList(zones);

    Bind<CheckBinder>(ui->checkBox_enableDst, PAGE_FIELD(m_ntp.dstOn));
    Bind<CheckBinder>(ui->checkBox_enableNtp, PAGE_FIELD(m_ntp.on));
    Bind<TextBinder>(ui->lineEdit_ntpIp, PAGE_TEXT(m_ntp.server));
    // One less than the array, which leaves room for the terminating zero.
    ui->lineEdit_ntpIp->setMaxLength(int(sizeof m_ntp.server) - 1);
    m_port = Bind<NumberBinder>(ui->lineEdit_port, PAGE_FIELD(m_ntp.port), 1, 65535);
    PageChecks::SetPortField(ui->lineEdit_port);

    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &FormParamDate::Tick);
    m_tick.start();
    // Fills the PC row now, as the first timeout comes only after a second.
    ShowPcTime();
}

#undef DST_TIME

FormParamDate::~FormParamDate()
{
    delete ui;
}

void FormParamDate::SetClock(Clock clock)
{
    m_clock = std::move(clock);
    m_tick.stop();
}

bool FormParamDate::ReadParams(DeviceObject &device)
{
    const SysCapability capability = device.GetCapability();
    // Without a capability record the group keeps the visibility it had.
    if (capability.present)
        ui->groupBox_ntp->setVisible(capability.ntp != 0);
    std::memset(&m_time, 0, sizeof m_time);
    std::memset(&m_ntp, 0, sizeof m_ntp);
    // If the time cannot be read, the NTP record is not asked for and stays zeroed.
    return device.GetParam(NSD_PARAM_TIME, &m_time, 0, 0) == 0
        && device.GetParam(NSD_PARAM_NTP, &m_ntp, 0, 0) == 0;
}

void FormParamDate::ShowParams()
{
    ShowPcTime(); // the manual row starts from it
    ShowTimeParam();
    ShowNtpParam();
}

void FormParamDate::ShowTimeParam()
{
    const QDate date(kYearBase + m_time.year, m_time.month, m_time.day);
    const QTime time(m_time.hour, m_time.minute, m_time.second);
    // A zeroed record has month 0, which is no date; both rows then keep their texts. A year field
    // of 124 stands for 2024.
    if (!date.isValid() || !time.isValid())
        return;
    ui->lineEdit_deviceTime->setText(ClockText::Format(QDateTime(date, time, Qt::UTC)));
    ShowManualTime();
}

void FormParamDate::ShowNtpParam()
{
    ShowFields();
    // Only the value 1 shows the part; any other number hides it.
    ui->widget_dst->setVisible(m_ntp.dstOn == 1);
    ui->widget_ntp->setVisible(m_ntp.on == 1);
}

void FormParamDate::Tick()
{
    ShowDevTime();
    ShowPcTime();
}

void FormParamDate::ShowDevTime()
{
    const QString shown = ui->lineEdit_deviceTime->text();
    // Works on the text shown, so m_time keeps what was last read or entered. An empty or
    // unparsable text comes back unchanged and is not set again.
    const QString next = ClockText::Tick(shown);
    if (next != shown)
        ui->lineEdit_deviceTime->setText(next);
}

void FormParamDate::ShowPcTime()
{
    ui->lineEdit_pcTime->setText(m_clock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void FormParamDate::ShowManualTime()
{
    // Copies the text and not the clock, so ShowPcTime has to run first for a current value.
    ui->lineEdit_manually->setText(ui->lineEdit_pcTime->text());
}

void FormParamDate::on_pushButton_pcTimeSave_clicked()
{
    SaveClock(ui->lineEdit_pcTime, ui->label_tipMessagePc);
}

void FormParamDate::on_pushButton_manuallySave_clicked()
{
    SaveClock(ui->lineEdit_manually, ui->label_tipMessageManually);
}

void FormParamDate::SaveClock(QLineEdit *edit, QLabel *tip)
{
    if (!CheckTicked())
        return;
    // Taken once, so that the check and the save below address the same camera.
    const QString mac = GetMac();
    int checked = 0;
    int describe = 0;
    {
        // This block lets go of the device pointer before SaveToDevice, which is given the address
        // instead.
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(mac, &state);
        const QString text = edit->text().trimmed();
        // Ends without a tip when the camera is not ready or the row is empty; device is used only
        // past this point.
        if (state != DeviceState::Ready || text.isEmpty())
            return;
        QDateTime time;
        if (!ClockText::Parse(text, &time)) {
            ShowTip(tip, false, tr("Wrong date format!"));
            return;
        }
        // Parse accepts the years 1900 to 2155, so the difference is 0 to 255 and fits the byte:
        // 2024 gives 124. m_time is overwritten before the camera answers and keeps the new time
        // even when it is refused.
        m_time.year = quint8(time.date().year() - kYearBase);
        m_time.month = quint8(time.date().month());
        m_time.day = quint8(time.date().day());
        m_time.hour = quint8(time.time().hour());
        m_time.minute = quint8(time.time().minute());
        m_time.second = quint8(time.time().second());
        checked = device->CheckParam(NSD_PARAM_TIME, &m_time, 0, 0, &describe);
    }
    // Only the skipped hour stops the save here; after any other result of the check the save
    // still goes ahead, and its outcome appears on tip.
    if (checked != 0 && describe == kDstGap) {
        ShowTip(tip, false, tr("Invalid time, within DST gap!"));
        return;
    }
    SaveToDevice(mac, NSD_PARAM_TIME, &m_time, 0, 0, tip);
}

bool FormParamDate::CheckParam()
{
    // Compares what the boxes show, as m_ntp still holds the old months until StoreFields runs.
    // With daylight saving off, equal months do not matter.
    if (ui->checkBox_enableDst->isChecked()
        && ui->comboBox_bm->currentData().toUInt() == ui->comboBox_em->currentData().toUInt()) {
        slot_failedParamTip(tr("The start month and the end month of DST must be different!"));
        return false;
    }
    // The number check comes before the port check because the cast to quint16 would wrap a larger
    // number: 65536 becomes 0.
    return CheckNoCjk({ { ui->lineEdit_ntpIp, tr("NTP IP special characters exist!") } })
        && CheckNumberGiven(ui->lineEdit_port, m_port, tr("Port is in error!"))
        && CheckServicePort(ServicePorts::Page::DateTime, quint16(ui->lineEdit_port->text().toUInt()));
}

void FormParamDate::on_pushButton_save_clicked()
{
    // All checks come before StoreFields, so a refusal leaves m_ntp unchanged.
    if (!CheckLoaded(ui->label_tipMessage) || !CheckParam() || !CheckTicked())
        return;
    StoreFields();
    SaveToChecked(NSD_PARAM_NTP, &m_ntp, 0, 0, ui->label_tipMessage);
}

void FormParamDate::on_checkBox_enableDst_clicked(bool checked)
{
    // Changes only what is visible; the record takes the tick at the next save.
    ui->widget_dst->setVisible(checked);
}

void FormParamDate::on_checkBox_enableNtp_clicked(bool checked)
{
    ui->widget_ntp->setVisible(checked);
}

// The PC row and the manual row each have their own tip line, so the outcome shows beside the row
// that was saved.
void FormParamDate::slot_successTipPc()
{
    ShowSuccessTip(ui->label_tipMessagePc);
}

void FormParamDate::slot_failedTipPc()
{
    ShowFailureTip(ui->label_tipMessagePc);
}

void FormParamDate::slot_successTipManually()
{
    ShowSuccessTip(ui->label_tipMessageManually);
}

void FormParamDate::slot_failedTipManually()
{
    ShowFailureTip(ui->label_tipMessageManually);
}
