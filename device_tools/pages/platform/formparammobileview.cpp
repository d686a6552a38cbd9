/*
 * Shows and saves the mobile monitoring switch and, while it is on, turns a polled cloud id into
 * text and a QR code. A load stops the poller and clears both records, reads the switch and starts
 * the poller again only if the switch is 1. A report enters through OnCuidFound(), which drops
 * outdated ones, and goes on by signal to OnUpdateCuidInfo(), which asks the camera again before
 * it fills the QR area.
 */
#include "device_tools/pages/platform/formparammobileview.h"

#include "ui_formparammobileview.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/widgets/base64convert.h"
#include "device_tools/widgets/qrcodeimage.h"

#include "device_protocol/paramkindtable.h"

#include <QPixmap>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamMobileView", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamMobileView", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamMobileView", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamMobileView", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamMobileView", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamMobileView", "Configuration failure!"),
};

} // namespace

FormParamMobileView::FormParamMobileView(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamMobileView)
{
    ui->setupUi(this);
    ui->widget_qrcode->hide();
    SetTipLine(ui->label_tipMessage);
    Bind<CheckBinder>(ui->checkBox_open, PAGE_FIELD(m_mobile.on));
    connect(this, &FormParamMobileView::StopUpdateCuidInfo, this, &FormParamMobileView::OnStopUpdateCuidInfo);
    connect(this, &FormParamMobileView::UpdateCuidInfo, this, &FormParamMobileView::OnUpdateCuidInfo);
}

FormParamMobileView::~FormParamMobileView()
{
    // Stopped while ui still exists, because the poller's reports end in widgets reached through
    // it.
    m_updateThread.StopUpdate();
    delete ui;
}

void FormParamMobileView::PrepareLoad()
{
    // ShowParams() restarts the poller, so after a failed read or with the device missing it stays
    // stopped.
    m_updateThread.StopUpdate();
    m_mobile = NSD_MOBILE_CFG_S {};
    m_cuid = NSD_MOBILE_CUID_S {};
}

bool FormParamMobileView::ReadParams(DeviceObject &device)
{
    return device.GetParam(NSD_PARAM_MOBILE, &m_mobile, 0, 0) == 0;
}

void FormParamMobileView::ShowParams()
{
    ShowFields();
    if (m_mobile.on != 1) {
        ui->widget_qrcode->hide();
        return;
    }
    // On a reload of the same camera the code already shown stays in place until a new id arrives.
    if (m_shownMac != GetMac()) {
        // Another camera's code is never left for this one's.
        ui->widget_qrcode->hide();
        ui->lineEdit_uid->clear();
        ui->label_qrcode->clear();
        m_shownMac.clear();
    }
    m_updateThread.StartUpdate(GetMac(), this);
}

void FormParamMobileView::OnStopUpdateCuidInfo()
{
    m_updateThread.StopUpdate();
}

void FormParamMobileView::OnCuidFound(const QString &cuid, quint64 run)
{
    // Both tests are needed: a report of run 3 arriving when run 4 is current is dropped, and so
    // is one for a camera the page has since left.
    if (run == m_updateThread.CurrentRun() && m_updateThread.Mac() == GetMac())
        emit UpdateCuidInfo(cuid);
}

void FormParamMobileView::OnUpdateCuidInfo(const QString &cuid)
{
    if (cuid.isEmpty())
        return;
    const QString mac = GetMac();
    NSD_MOBILE_CFG_S mobile {};
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(mac, &state);
        // Read afresh into a local record, as the switch may have changed since the load;
        // m_mobile, which a save sends, stays untouched.
        if (state != DeviceState::Ready || device->GetParam(NSD_PARAM_MOBILE, &mobile, 0, 0) != 0)
            return;
    } // the device is let go before any box runs its own event loop
    if (mobile.on == 0)
        return;
    // strnlen() bounds the length, so an id that fills the array without a terminating zero is not
    // read past its end.
    ui->lineEdit_uid->setText(QString::fromUtf8(mobile.cuid, int(strnlen(mobile.cuid, sizeof mobile.cuid))));
    m_cuid = NSD_MOBILE_CUID_S {};
    // The limit leaves one byte of the zeroed array free for the terminator. The QR code is made
    // from the full cuid, not from this shortened copy.
    const QByteArray kept = TextBinder::Utf8Cut(cuid, sizeof m_cuid.cuid - 1);
    std::memcpy(m_cuid.cuid, kept.constData(), size_t(kept.size()));
    m_shownMac = mac;
    GenerateQRcode(base64ToText(cuid));
    ui->widget_qrcode->show();
}

void FormParamMobileView::GenerateQRcode(const QString &text)
{
    if (text.isEmpty())
        return;
    const QImage image = qrCodeImage(text, ui->label_qrcode->size());
    if (image.isNull()) {
        ShowMessageBox(tr("Error"), tr("QR code generation failure!"), 2, this);
        return;
    }
    ui->label_qrcode->setPixmap(QPixmap::fromImage(image));
}

void FormParamMobileView::on_checkBox_open_clicked()
{
    // An empty m_cuid means no id has come since the last load, so there is no current code to
    // reveal. The click changes only what is visible; the camera learns of it on save.
    if (m_cuid.cuid[0] != '\0')
        ui->widget_qrcode->setVisible(ui->checkBox_open->isChecked());
}

void FormParamMobileView::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckTicked())
        return;
    StoreFields();
    SaveToChecked(NSD_PARAM_MOBILE, &m_mobile, 0, 0, ui->label_tipMessage);
}
