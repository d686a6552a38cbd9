/*
 * Edits the alarm centre record of a camera and saves it to the ticked ones. The constructor ties
 * each widget to a field of m_record; ReadParams fills the record, ShowFields brings it to the
 * widgets, and a save takes the widgets back into it with StoreFields before sending it.
 */
#include "device_tools/pages/network/formparamalarmcenter.h"

#include "ui_formparamalarmcenter.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamAlarmCenter", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamAlarmCenter", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamAlarmCenter", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamAlarmCenter", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamAlarmCenter", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamAlarmCenter", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamAlarmCenter", "Port in use!"),
};

} // namespace

FormParamAlarmCenter::FormParamAlarmCenter(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamAlarmCenter)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_record.open));
    // The binder is kept because VerifyData needs it again for the number check.
    m_port = Bind<NumberBinder>(ui->lineEdit_port, PAGE_FIELD(m_record.port), 1, 65535);
    m_port->SetEmptyForZero(true);
    PageChecks::SetPortField(ui->lineEdit_port);
    // At most 63 bytes and the zero: what the camera's field keeps and a read gives back.
    Bind<TextBinder>(ui->lineEdit_serverAddress, PAGE_TEXT(m_record.domain));
    ui->lineEdit_serverAddress->setMaxLength(int(sizeof m_record.domain));
}

FormParamAlarmCenter::~FormParamAlarmCenter()
{
    delete ui;
}

bool FormParamAlarmCenter::ReadParams(DeviceObject &device)
{
    // Cleared first, so that a failed read cannot leave the values of the camera read before.
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_ALARM_CENTER, &m_record, 0, 0) == 0;
}

void FormParamAlarmCenter::ShowParams()
{
    ShowFields();
}

bool FormParamAlarmCenter::VerifyData()
{
    // The first refusal ends the chain. The number check must come before the port check: the cast
    // to quint16 keeps 65535 but would turn 65536 into 0.
    return CheckNoCjk({ { ui->lineEdit_serverAddress, tr("Server address special characters exist!") } })
        && CheckNumberGiven(ui->lineEdit_port, m_port, tr("The port in error!"))
        && CheckServicePort(ServicePorts::Page::AlarmCenter, quint16(ui->lineEdit_port->text().toUInt()));
}

void FormParamAlarmCenter::on_pushButton_save_clicked()
{
    // StoreFields comes after these checks, so a refused save leaves m_record as it was.
    if (!CheckLoaded(ui->label_tipMessage) || !VerifyData() || !CheckTicked())
        return;
    StoreFields();
    SaveToChecked(NSD_PARAM_ALARM_CENTER, &m_record, 0, 0, ui->label_tipMessage);
}
