/*
 * Shows and edits a camera's restart plan: a switch, a day and a time of day. ReadParams fills
 * m_record and ShowParams copies it to the widgets; a save goes the other way through StoreRecord
 * and sends the same m_record to the ticked cameras. The switch and the day pass through binders,
 * while the three time fields are copied by hand. m_day stands between the record and the combo,
 * because the record keeps "every day" and the weekday in two fields and the combo offers them as
 * one list.
 */
#include "device_tools/pages/system/formparamautomaintain.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/system/systemform.h"

#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamAutoMaintain", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamAutoMaintain", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamAutoMaintain", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamAutoMaintain", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamAutoMaintain", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamAutoMaintain", "Configuration failure!"),
};

// The scheduled restart's module in a reset request.
constexpr int kSchemeModule = NSD_PARAM_REBOOT_SCHEME;

// The width is a minimum, filled with zeros on the left: 7 gives "07" and 23 stays "23".
QString TwoDigits(quint32 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The field as its own text: "7" becomes "07"; nothing else is checked.
void PadField(QLineEdit *edit)
{
    // toInt reads base 10, so an already padded "07" comes back as "07", and a text that is no
    // number counts as 0.
    edit->setText(TwoDigits(quint32(edit->text().toInt())));
}

} // namespace

FormParamAutoMaintain::FormParamAutoMaintain(QWidget *parent)
    : ParamPage(parent)
{
    // The form comes first, since the tip line and the binders below take widgets that it creates.
    BuildForm();
    SetTipLine(m_tip);

    Bind<CheckBinder>(m_enable, PAGE_FIELD(m_record.on));
    // Table order; the last row's text is spelled so.
    const ChoiceBinder::Names days = {
        { tr("Sunday"), 7 },   { tr("Monday"), 1 }, { tr("Tuesday"), 2 },  { tr("Wednesday"), 3 },
        { tr("Thursday"), 4 }, { tr("Friday"), 5 }, { tr("Saturday"), 6 }, { tr("Evaryday"), kEveryday },
    };
    m_dayBinder = Bind<ChoiceBinder>(m_date, PAGE_FIELD(m_day), ChoiceBinder::FromNames(days));
    // An empty combo selects an item by itself when it is filled, so the list is set with the
    // showing guard held until the constructor ends.
    ShowingGuard::Scope scope(Showing());
    QVector<quint32> values;
    // The offered values come from the same table as the names, so the combo's order is 7, 1, 2
    // and so on to 6, then 8.
    for (const auto &day : days)
        values << day.second;
    m_dayBinder->SetList(values);
}

void FormParamAutoMaintain::BuildForm()
{
    using namespace SystemForm;
    setObjectName(QStringLiteral("FormParamAutoMaintain"));
    setWindowTitle(QStringLiteral("Form"));
    auto *page = new QVBoxLayout(this);

    auto *enableRow = new QHBoxLayout;
    m_enable = new QCheckBox(tr("Enable"), this);
    m_enable->setObjectName(QStringLiteral("checkBox_enable"));
    enableRow->addWidget(Indent(this, "label", 120));
    enableRow->addWidget(m_enable);
    enableRow->addStretch();
    page->addLayout(enableRow);

    // The day and time rows share this container, so that hiding one widget hides both.
    m_dateTime = new QWidget(this);
    m_dateTime->setObjectName(QStringLiteral("widget_datetime"));
    auto *dateTime = new QVBoxLayout(m_dateTime);
    dateTime->setContentsMargins(0, 0, 0, 0);
    auto *dateRow = new QHBoxLayout;
    m_date = new QComboBox(m_dateTime);
    m_date->setObjectName(QStringLiteral("comboBox_date"));
    m_date->setMinimumWidth(180);
    dateRow->addWidget(Caption(m_dateTime, "label_date", tr("Date:"), 120));
    dateRow->addWidget(m_date);
    dateRow->addStretch();
    dateTime->addLayout(dateRow);

    // Hours from 0 to 23 without a leading zero: "7" and "23" match, "24" does not.
    auto *hours
        = new QRegExpValidator(QRegExp(QStringLiteral("^([0-9]|1[0-9]|2[0-3])$"), Qt::CaseSensitive), this);
    // Minutes and seconds share this one, for 0 to 59: "5" and "59" match, "60" does not.
    auto *sixty
        = new QRegExpValidator(QRegExp(QStringLiteral("^([0-9]|[1-5]\\d)$"), Qt::CaseSensitive), this);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(Caption(m_dateTime, "label_time", tr("Time:"), 120));
    m_time[0] = AddTimeField("lineEdit_time1", hours);
    m_time[1] = AddTimeField("lineEdit_time2", sixty);
    m_time[2] = AddTimeField("lineEdit_time3", sixty);
    m_time[2]->setMaxLength(2);
    timeRow->addWidget(m_time[0]);
    timeRow->addWidget(Text(m_dateTime, "label_4", QStringLiteral(":")));
    timeRow->addWidget(m_time[1]);
    timeRow->addWidget(Text(m_dateTime, "label_5", QStringLiteral(":")));
    timeRow->addWidget(m_time[2]);
    timeRow->addStretch();
    dateTime->addLayout(timeRow);
    page->addWidget(m_dateTime);

    QPushButton *save = Button(this, "pushButton_save", tr("Save"));
    QPushButton *refresh = Button(this, "pushButton_refresh", tr("Refresh"));
    QPushButton *reset = Button(this, "pushButton_reset", tr("Reset"));
    m_tip = TipLabel(this, 120, false);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Indent(this, "label_2", 120));
    for (QWidget *widget : { static_cast<QWidget *>(save), static_cast<QWidget *>(refresh),
                             static_cast<QWidget *>(reset), static_cast<QWidget *>(m_tip) })
        buttonRow->addWidget(widget);
    buttonRow->addStretch();
    page->addLayout(buttonRow);
    page->addStretch();

    connect(save, &QPushButton::clicked, this, &FormParamAutoMaintain::on_pushButton_save_clicked);
    connect(reset, &QPushButton::clicked, this, &FormParamAutoMaintain::on_pushButton_reset_clicked);
    // clicked comes from the user's clicks and not from setChecked, so ShowParams has to call the
    // slot itself after a load.
    connect(m_enable, &QCheckBox::clicked, this, &FormParamAutoMaintain::on_checkBox_enable_clicked);
    // editingFinished comes on Return or when the focus leaves, so a field is padded after the
    // typing and not during it.
    connect(m_time[0], &QLineEdit::editingFinished, this,
            &FormParamAutoMaintain::on_lineEdit_time1_editingFinished);
    connect(m_time[1], &QLineEdit::editingFinished, this,
            &FormParamAutoMaintain::on_lineEdit_time2_editingFinished);
    connect(m_time[2], &QLineEdit::editingFinished, this,
            &FormParamAutoMaintain::on_lineEdit_time3_editingFinished);
}

// m_dateTime must exist before the call, as it becomes the field's parent. The field does not own
// its validator; the page does, which lets two fields use the same one.
QLineEdit *FormParamAutoMaintain::AddTimeField(const char *name, QRegExpValidator *validator)
{
    QLineEdit *edit = SystemForm::Field(m_dateTime, name, 45);
    edit->setMaximumWidth(50);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(validator);
    return edit;
}

bool FormParamAutoMaintain::ReadParams(DeviceObject &device)
{
    // Clearing first keeps values of an earlier camera out of the record when the read fails.
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_REBOOT_SCHEME, &m_record, 0, 0) == 0;
}

void FormParamAutoMaintain::ShowParams()
{
    // A set everyday field wins over the weekday: everyday 1 with week 3 shows 8, everyday 0 with
    // week 3 shows Wednesday. This comes before ShowFields because the combo is bound to m_day,
    // not to the record.
    m_day = m_record.everyday != 0 ? kEveryday : m_record.week;
    ShowFields();
    on_checkBox_enable_clicked(m_enable->isChecked());
    const quint8 time[3] = { m_record.hour, m_record.minute, m_record.second };
    for (int i = 0; i < 3; ++i)
        m_time[i]->setText(TwoDigits(time[i]));
}

void FormParamAutoMaintain::StoreRecord()
{
    // Taken before StoreFields, so that the decision below rests on the state the user left and
    // not on anything storing does to the binder.
    const bool dayChosen = m_dayBinder->IsTouched();
    StoreFields();
    // Without a choice both day fields keep what was loaded. From a loaded week of 3, choosing
    // Friday gives everyday 0 and week 5, while choosing 8 gives everyday 1 and leaves week at 3.
    if (dayChosen) {
        // "Evaryday" keeps the loaded weekday.
        m_record.everyday = m_day == kEveryday ? 1 : 0;
        if (m_day != kEveryday)
            m_record.week = quint8(m_day);
    }
    // The order matches m_time: hour, minute, second. toUInt reads base 10, so "07" is stored as
    // 7.
    quint8 *time[3] = { &m_record.hour, &m_record.minute, &m_record.second };
    for (int i = 0; i < 3; ++i)
        *time[i] = quint8(m_time[i]->text().toUInt()); // empty: 0
}

void FormParamAutoMaintain::on_pushButton_save_clicked()
{
    // The loaded check matters because the whole record is sent, including fields that the widgets
    // do not change.
    if (!CheckLoaded(m_tip) || !CheckTicked())
        return;
    StoreRecord();
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_REBOOT_SCHEME, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}

void FormParamAutoMaintain::on_pushButton_reset_clicked()
{
    // An empty result ends the slot without a tip or a reload; a value of 0 is success.
    const std::optional<int> result = ResetChecked(kSchemeModule);
    if (!result)
        return;
    if (*result == 0)
        slot_successTip();
    else
        slot_failedTip();
    // The parameters are requested again after a failure too, so the page does not go on showing
    // values from before the attempt.
    OnRequestParam();
}

void FormParamAutoMaintain::on_checkBox_enable_clicked(bool checked)
{
    // Hiding leaves the day and time widgets' contents alone, and StoreRecord still reads the time
    // fields when the switch is off.
    m_dateTime->setVisible(checked);
}

void FormParamAutoMaintain::on_lineEdit_time1_editingFinished()
{
    PadField(m_time[0]);
}

void FormParamAutoMaintain::on_lineEdit_time2_editingFinished()
{
    PadField(m_time[1]);
}

void FormParamAutoMaintain::on_lineEdit_time3_editingFinished()
{
    PadField(m_time[2]);
}
