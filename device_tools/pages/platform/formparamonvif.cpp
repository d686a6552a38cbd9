/*
 * Edits two ONVIF records, the main one and an extended one with identification texts, each shown
 * field bound to one of two binder groups. The main save stores the switches and writes the main
 * record. The custom save stores the identification group, writes both records one after the other
 * and reboots the cameras that accepted both. Both saves share SaveOnvifToChecked(), which keeps
 * each camera's own host name and WLAN address.
 */
#include "device_tools/pages/platform/formparamonvif.h"

#include "ui_formparamonvif.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"

#include <QLabel>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamOnvif", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamOnvif", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamOnvif", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamOnvif", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamOnvif", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamOnvif", "Configuration failure!"),
};

} // namespace

FormParamOnvif::FormParamOnvif(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamOnvif)
{
    ui->setupUi(this);
    ui->widget_talk->hide();
    SetTipLine(ui->label_tipMessage);
    SetTipDelay(kTipMs);
    // Two groups let each save button store only its own fields, so edits pending in the other
    // group are not taken along.
    m_switches = { Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_onvif.on)),
                   Bind<CheckBinder>(ui->checkBox_talk, PAGE_FIELD(m_onvif.enabletalk)),
                   Bind<CheckBinder>(ui->checkBox_syncTime, PAGE_FIELD(m_onvif.synctime)),
                   Bind<CheckBinder>(ui->checkBox_syncParam, PAGE_FIELD(m_onvif.syncparam)),
                   Bind<CheckBinder>(ui->checkBox_authorized, PAGE_FIELD(m_onvif.authorized)),
                   Bind<CheckBinder>(ui->checkBox_compatibleMode, PAGE_FIELD(m_onvif.compatiblemode)) };
    // The location lies in m_onvif, unlike the other three texts, which is why the custom save has
    // to write both records.
    m_identity = { Bind<TextBinder>(ui->lineEdit_customLocation, PAGE_TEXT(m_onvif.location)),
                   Bind<TextBinder>(ui->lineEdit_customManufacturer, PAGE_TEXT(m_onvifEx.manufacturer)),
                   Bind<TextBinder>(ui->lineEdit_customModel, PAGE_TEXT(m_onvifEx.hardware_name)),
                   Bind<TextBinder>(ui->lineEdit_customHardware, PAGE_TEXT(m_onvifEx.hardware_id)) };
}

FormParamOnvif::~FormParamOnvif()
{
    delete ui;
}

void FormParamOnvif::PrepareLoad()
{
    m_onvif = NSD_ONVIF_CFG_S {};
    m_onvifEx = NSD_ONVIF_EX_CFG_S {};
    // Reset with the records, so a load that fails early cannot leave the mark of an earlier
    // camera standing.
    m_identityRead = false;
}

bool FormParamOnvif::ReadParams(DeviceObject &device)
{
    if (device.GetParam(NSD_PARAM_ONVIF, &m_onvif, 0, 0) != 0)
        return false;
    // Only the first read decides whether the load succeeds. If this one fails, the switches can
    // still be shown and saved, while the custom save is refused.
    m_identityRead = device.GetParam(NSD_PARAM_ONVIFEX, &m_onvifEx, 0, 0) == 0;
    return true;
}

void FormParamOnvif::ShowParams()
{
    for (PageBinder *binder : m_switches)
        binder->Show();
    if (!m_identityRead) {
        // The switches stand; the identification fields keep what they showed.
        ShowGetFailed();
        return;
    }
    for (PageBinder *binder : m_identity)
        binder->Show();
}

void FormParamOnvif::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    for (PageBinder *binder : m_switches)
        binder->Store();
    if (SaveOnvifToChecked(nullptr) == 0)
        slot_successTip();
    else
        slot_failedTip();
}

void FormParamOnvif::on_pushButton_customSave_clicked()
{
    // Both records must have been read from the current camera.
    if (!IsLoaded() || !m_identityRead) {
        ShowTip(ui->label_tipMessageCustom, false, PageText("Failed to get parameters!"));
        return;
    }
    if (!CheckTicked())
        return;
    for (PageBinder *binder : m_identity)
        binder->Store();

    QStringList tried;
    const int onvif = SaveOnvifToChecked(&tried);
    // Accepted() goes by each device's last result, so it must run before the next request is sent
    // to the same devices.
    const QStringList tookOnvif = Accepted(tried);
    onvif == 0 ? slot_successTipCustom() : slot_failedTipCustom();

    tried.clear();
    const int identity = DeviceToolsApp::SetParamToCheckedEach(
        NSD_PARAM_ONVIFEX, &m_onvifEx, sizeof m_onvifEx, 0, 0, [&tried](DeviceObject &device, void *) {
            tried << device.GetMac();
            return DeviceToolsApp::DeviceStep {};
        });
    // If A accepts both records and B only the first, tookOnvif holds A and B, tookBoth only A,
    // and B is not rebooted.
    QStringList tookBoth;
    for (const QString &mac : Accepted(tried)) {
        if (tookOnvif.contains(mac))
            tookBoth << mac;
    }
    identity == 0 ? slot_successTipCustom() : slot_failedTipCustom();

    // Only a camera that took both records reboots to apply them.
    const int reboot = DeviceToolsApp::CommandToCheckedWhere(
        kRebootCommand, [&tookBoth](DeviceObject &device) { return tookBoth.contains(device.GetMac()); });
    // Replaces the tips of the two steps before it. With results 0, 0 and a failed reboot the line
    // ends as a failure; it also does so when one camera refused a record, although others may be
    // rebooting.
    onvif == 0 && identity == 0 && reboot == 0 ? slot_successTipCustom() : slot_failedTipCustom();
}

// Sends m_onvif to the ticked cameras; tried, if given, collects the MACs of those whose record
// was ready to send. It tells nothing of acceptance, which Accepted() finds out afterwards.
int FormParamOnvif::SaveOnvifToChecked(QStringList *tried)
{
    const QString current = GetMac();
    return DeviceToolsApp::SetParamToCheckedEach(
        NSD_PARAM_ONVIF, &m_onvif, sizeof m_onvif, 0, 0, [&current, tried](DeviceObject &device, void *copy) {
            using Step = DeviceToolsApp::DeviceStep;
            // The current camera needs no extra read, as m_onvif was loaded from it and already
            // holds its own host name and address.
            if (device.GetMac() != current) {
                // The host name and the WLAN address are each camera's own.
                NSD_ONVIF_CFG_S own {};
                const int read = device.GetParam(NSD_PARAM_ONVIF, &own, 0, 0);
                // Without its own values a camera would be given those of the current one, so it
                // fails here with the read's result and is not listed in tried.
                if (read != 0)
                    return Step { Step::Fail, read };
                auto *record = static_cast<NSD_ONVIF_CFG_S *>(copy);
                std::memcpy(record->hostname, own.hostname, sizeof record->hostname);
                record->wlanip = own.wlanip;
            }
            if (tried)
                *tried << device.GetMac();
            return Step {};
        });
}

QStringList FormParamOnvif::Accepted(const QStringList &tried)
{
    QStringList accepted;
    for (const QString &mac : tried) {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        // A camera no longer registered yields a null pointer and counts as not accepted.
        if (device && device->GetLastResult() == 0)
            accepted << mac;
    }
    return accepted;
}

void FormParamOnvif::slot_successTipCustom()
{
    // Uses the custom line directly, because slot_successTip() writes to the line set with
    // SetTipLine().
    ShowTip(ui->label_tipMessageCustom, true, tr("Configuration success! The device will reboot"));
}

void FormParamOnvif::slot_failedTipCustom()
{
    ShowFailureTip(ui->label_tipMessageCustom);
}
