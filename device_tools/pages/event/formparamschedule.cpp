/*
 * Lists the camera's schedule schemes as table rows with a name, an ID, an edit button and a
 * switch. ReadParams fills m_record and FillRows builds the rows from it. Every later edit of a
 * name or switch goes straight into m_record, with SenderId telling the row. Saving therefore has
 * nothing to collect from the table. The time segments are left to a popup, after which the page
 * reads the record again.
 */
#include "device_tools/pages/event/formparamschedule.h"

#include "ui_formparamschedule.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/eventtable.h"
#include "device_tools/pages/event/formparamscheduletime.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/pages/utf8lengthvalidator.h"

#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSchedule", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamSchedule", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamSchedule", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamSchedule", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamSchedule", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamSchedule", "Configuration failure!"),
};

const char kCentredBox[]
    = "QCheckBox::indicator{ subcontrol-position:center  center;width: 25px;height: 25px;}";

// These are the model's column numbers, so their order must match the header texts given to
// EventTable::Setup.
enum Column { NameColumn, IdColumn, EditColumn, OpenColumn };

} // namespace

FormParamSchedule::FormParamSchedule(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamSchedule)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    m_model = new QStandardItemModel(this);
    EventTable::Setup(ui->tableView, m_model, { tr("Schedule Name"), tr("ID"), tr("Edit"), tr("Open") });
    // Shows blank rows until a read succeeds. Their name boxes and switches have no handlers, so
    // typing there does not reach m_record.
    FillRows(false);
}

FormParamSchedule::~FormParamSchedule()
{
    delete ui;
}

// Returns the full 16 bytes of the field, which the caller's memcpy relies on: "Night" gives 5
// letters and 11 zero bytes. The padding also clears the rest of a longer earlier name.
QByteArray FormParamSchedule::NameField(const QString &text)
{
    // The field takes what the name box lets through; the cut is the last guard.
    QByteArray field = TextBinder::Utf8Cut(text, kMaxNameLength);
    field.append(QByteArray(int(sizeof(NSD_SCHEME_S::name)) - field.size(), '\0'));
    return field;
}

// The length is capped at the field size, so a name that fills all 16 bytes without a closing zero
// is still read correctly.
QString FormParamSchedule::NameText(const char (&field)[16])
{
    return QString::fromUtf8(field, int(qstrnlen(field, sizeof field)));
}

bool FormParamSchedule::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_SCHEME, &m_record, 0, 0) == 0;
}

void FormParamSchedule::ShowParams()
{
    FillRows(true);
}

void FormParamSchedule::FillRows(bool connected)
{
    // Each fill makes new widgets, so a handler is connected once per widget however often the
    // record is read.
    m_model->removeRows(0, m_model->rowCount());
    for (int j = 0; j < NSD_SCHEME_COUNT; ++j) {
        const NSD_SCHEME_S &scheme = m_record.scheme[j];
        auto *id = new QStandardItem(QStringLiteral("%1").arg(j));
        id->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
        // Setting this item also makes row j exist. It must come before the setIndexWidget calls,
        // because index() is invalid for a missing row and the widget would not be placed.
        m_model->setItem(j, IdColumn, id);

        auto *name = new QLineEdit(this);
        name->setProperty("id", j);
        name->setAlignment(Qt::AlignCenter);
        name->setValidator(new Utf8LengthValidator(kMaxNameLength, name));
        name->setText(connected ? NameText(scheme.name) : QString());
        ui->tableView->setIndexWidget(m_model->index(j, NameColumn), name);

        QPushButton *edit = EventTable::EditButton(j, this);
        ui->tableView->setIndexWidget(m_model->index(j, EditColumn), edit);
        connect(edit, &QPushButton::clicked, this, &FormParamSchedule::slot_pushButton_edit_clicked);

        QCheckBox *open = EventTable::CentredBox(j, this);
        ui->tableView->setIndexWidget(m_model->index(j, OpenColumn), open);
        if (connected) {
            // Both connected after filling: showing the record writes nothing back.
            connect(name, &QLineEdit::textChanged, this, &FormParamSchedule::slot_lineEdit_textChange);
            // QCheckBox sends clicked for a user's click but not for setChecked, so the call below
            // does not reach the slot although it follows the connect.
            connect(open, &QCheckBox::clicked, this, &FormParamSchedule::slot_checkBox_stateChanged);
            // Only exactly 1 shows as ticked. Any other value stays in m_record until the user
            // clicks the box, which stores 1 or 0.
            open->setChecked(scheme.on == 1);
        }
    }
}

// Returns -1 when no signal is being handled or the id is out of range, and the slots then do
// nothing. A widget connected to these slots must carry "id", because a missing property reads as
// 0 and would pass for the first row.
int FormParamSchedule::SenderId() const
{
    const QObject *from = sender();
    const int id = from ? from->property("id").toInt() : -1;
    return id >= 0 && id < NSD_SCHEME_COUNT ? id : -1;
}

void FormParamSchedule::slot_lineEdit_textChange(const QString &text)
{
    const int id = SenderId();
    if (id < 0)
        return;
    const QByteArray field = NameField(text);
    std::memcpy(m_record.scheme[id].name, field.constData(), sizeof m_record.scheme[id].name);
}

void FormParamSchedule::slot_checkBox_stateChanged()
{
    const int id = SenderId();
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (id >= 0 && box)
        m_record.scheme[id].on = box->isChecked() ? 1 : 0;
}

void FormParamSchedule::slot_pushButton_edit_clicked()
{
    const int id = SenderId();
    if (id < 0)
        return;
    // Half the available width and three quarters of the height: 1920 by 1080 gives 960 by 810.
    const auto size = [](const QRect &available) {
        return QSize(available.width() / 2, qRound(available.height() * 0.75));
    };
    // The editor saves the scheme itself; the page reads it again once the editor is closed.
    auto *editor = static_cast<FormParamScheduleTime *>(Popups().Open(
        QStringLiteral("scheme"), [] { return new FormParamScheduleTime(nullptr); }, tr("Schedule Time"),
        size, [this] { OnRequestParam(); }));
    if (!editor)
        return;
    // The cast above holds only while the key "scheme" stands for this editor type. The index is
    // set before the device, so the editor knows its scheme by the time it gets a camera.
    editor->SetSchemeIndex(id);
    editor->SetMac(GetMac());
}

// The same names and switches go to every ticked camera, not just the one shown. Clearing the
// segments in m_record does not change the table, which shows none. No read follows, since the
// rows already show what was sent.
void FormParamSchedule::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    // The segments are the editor's: none is sent, and the cameras keep theirs.
    for (NSD_SCHEME_S &scheme : m_record.scheme)
        std::memset(&scheme.schedule, 0, sizeof scheme.schedule);
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_SCHEME, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}
