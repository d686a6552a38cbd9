#include "device_tools/pages/system/formparamdeviceinfo.h"
#include "ui_formparamdeviceinfo.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/showmessagebox.h"

#include "device_protocol/paramkindtable.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLoadDelayMs = 10;
const char *const kRed = "#label_tipMessage{color:rgb(255,0,0);}";
const char *const kBlue = "#label_tipMessage{color:rgb(0,170,255);}";

template<size_t N> QString FieldText(const char (&field)[N])
{
    return QString::fromUtf8(field, int(qstrnlen(field, N)));
}

} // namespace

FormParamDeviceInfo::FormParamDeviceInfo(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FormParamDeviceInfo)
{
    ui->setupUi(this);
    connect(this, &FormParamDeviceInfo::RequestParam, this, &FormParamDeviceInfo::OnRequestParam);
}

FormParamDeviceInfo::~FormParamDeviceInfo()
{
    delete ui;
}

void FormParamDeviceInfo::SetMac(const QString &mac)
{
    m_mac = mac;
}

void FormParamDeviceInfo::OnRequestParam()
{
    QTimer::singleShot(kLoadDelayMs, this, &FormParamDeviceInfo::Load);
}

void FormParamDeviceInfo::Load()
{
    std::memset(&m_record, 0, sizeof m_record);
    m_loadedMac.clear();
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_mac);
    if (!device || !device->IsLogin())
        return;
    if (device->GetParam(NSD_PARAM_DEVICEINFO, &m_record, 0, 0) != 0) {
        ShowMessageBox(tr("Get Parameters"), tr("Failed to get parameters!"), 0, this);
        return;
    }
    m_loadedMac = m_mac;
    ui->lineEdit_deviceName->setText(FieldText(m_record.name));
    ui->lineEdit_deviceID->setText(FieldText(m_record.id));
    ui->lineEdit_version->setText(FieldText(m_record.version));
    ui->lineEdit_sn->setText(FieldText(m_record.serial));
    // A long version shows its beginning.
    ui->lineEdit_version->setCursorPosition(0);
}

bool FormParamDeviceInfo::CheckDeviceName()
{
    // The edit bounds characters, not the bytes the record's field holds.
    if (ui->lineEdit_deviceName->text().toUtf8().size() > int(sizeof m_record.name)) {
        ShowTip(QLatin1String(kRed), tr("Device name is too long!"));
        return false;
    }
    return true;
}

void FormParamDeviceInfo::on_pushButton_save_clicked()
{
    if (!CheckDeviceName())
        return;
    if (DeviceToolsApp::GetCheckedCount() < 1) {
        ShowMessageBox(tr("Setup Parameters"), tr("Please check the device!"), 0, this);
        return;
    }
    if (m_loadedMac.isEmpty() || m_loadedMac != m_mac) {
        ShowMessageBox(tr("Setup Parameters"), tr("Failed to get parameters!"), 0, this);
        return;
    }
    const QByteArray name = ui->lineEdit_deviceName->text().toUtf8();
    std::memset(m_record.name, 0, sizeof m_record.name);
    std::memcpy(m_record.name, name.constData(), std::min(size_t(name.size()), sizeof m_record.name));
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_DEVICEINFO, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
    QTimer::singleShot(kLoadDelayMs, this, &FormParamDeviceInfo::Load);
}

void FormParamDeviceInfo::ShowTip(const QString &styleSheet, const QString &text)
{
    ui->label_tipMessage->setStyleSheet(styleSheet);
    ui->label_tipMessage->setText(text);
    QTimer::singleShot(kTipMs, this, &FormParamDeviceInfo::slot_defaultTip);
}

void FormParamDeviceInfo::slot_successTip()
{
    ShowTip(QLatin1String(kBlue), tr("Configuration success!"));
}

void FormParamDeviceInfo::slot_failedTip()
{
    ShowTip(QLatin1String(kRed), tr("Configuration failure!"));
}

void FormParamDeviceInfo::slot_defaultTip()
{
    ui->label_tipMessage->setText(QString());
}
