/*
 * Shows a camera's name, ID, version and serial number, and writes a new name to the ticked
 * cameras. ReadParams fills m_record and ShowParams copies it to the edits; a save replaces only
 * the name in that record and sends it whole, so the other fields go out as they were loaded.
 */
#include "device_tools/pages/system/formparamdeviceinfo.h"

#include "ui_formparamdeviceinfo.h"

#include "device_protocol/paramkindtable.h"
#include "device_tools/recordtext.h"

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamDeviceInfo", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamDeviceInfo", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamDeviceInfo", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamDeviceInfo", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamDeviceInfo", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamDeviceInfo", "Configuration failure!"),
};

} // namespace

FormParamDeviceInfo::FormParamDeviceInfo(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamDeviceInfo)
{
    ui->setupUi(this);
}

FormParamDeviceInfo::~FormParamDeviceInfo()
{
    // The ui object is no QObject child, so it has to be deleted by hand; the widgets it points to
    // belong to the page.
    delete ui;
}

bool FormParamDeviceInfo::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_DEVICEINFO, &m_record, 0, 0) == 0;
}

void FormParamDeviceInfo::ShowParams()
{
    ui->lineEdit_deviceName->setText(RecordText(m_record.name));
    ui->lineEdit_deviceID->setText(RecordText(m_record.id));
    ui->lineEdit_version->setText(RecordText(m_record.version));
    ui->lineEdit_sn->setText(RecordText(m_record.serial));
    // A long version shows its beginning.
    ui->lineEdit_version->setCursorPosition(0);
}

bool FormParamDeviceInfo::CheckDeviceName()
{
    // The edit bounds characters, not the bytes the record's field holds.
    if (ui->lineEdit_deviceName->text().toUtf8().size() > int(sizeof m_record.name)) {
        ShowTip(ui->label_tipMessage, false, tr("Device name is too long!"));
        return false;
    }
    return true;
}

void FormParamDeviceInfo::on_pushButton_save_clicked()
{
    // The checks run from left to right and stop at the first failure, before the record is
    // touched.
    if (!CheckDeviceName() || !CheckTicked() || !CheckLoaded())
        return;
    const QByteArray name = ui->lineEdit_deviceName->text().toUtf8();
    // Without the clearing, the tail of a longer old name would stay: "Door" over "Camera-01"
    // would read "Doorra-01". A name that fills the field has no closing zero.
    std::memset(m_record.name, 0, sizeof m_record.name);
    std::memcpy(m_record.name, name.constData(), std::min(size_t(name.size()), sizeof m_record.name));
    SaveToChecked(NSD_PARAM_DEVICEINFO, &m_record, 0, 0, ui->label_tipMessage);
}
