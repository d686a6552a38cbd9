/*
 * Loads, edits and saves the Wi-Fi station record of a camera. A load clears m_record, fills it
 * from the camera and copies it to m_edit, from which the bound widgets are shown. A save goes the
 * other way: text checks, a record built on the loaded one, address checks, then the write. The
 * authentication list decides what the cipher list holds, so authentication is set first where
 * both are set. The connection poll starts after a load, pauses when the site survey popup is
 * opened and starts again through that popup's closing callback.
 */
#include "device_tools/pages/network/formparamwifi.h"

#include "ui_formparamwifi.h"

#include "device_tools/framelesswindow.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/ipv4binder.h"
#include "device_tools/pages/network/formparamwifiscan.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/showmessagebox.h"

#include "core_base/iputil.h"
#include "device_protocol/paramkindtable.h"

#include <cstring>

namespace {

// The page base's standard texts and the address checks' messages, in this page's context.
[[maybe_unused]] const char *const kPageTexts[] = {
    QT_TRANSLATE_NOOP("FormParamWifi", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Invalid IP"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Invalid SubMask"),
    QT_TRANSLATE_NOOP("FormParamWifi", "Invalid Gateway"),
    QT_TRANSLATE_NOOP("FormParamWifi", "IP and gateway not in the same subnet"),
    QT_TRANSLATE_NOOP(
        "FormParamWifi",
        "Password must be 8 to 16 characters long, including numbers, letters, or normal characters!"),
};

const char kScanPopup[] = "scan";
constexpr double kPopupHeightShare = 0.6;
// Limits both the number of characters and the number of UTF-8 bytes in CheckInput.
constexpr int kSsidMaxChars = 63;
constexpr int kOpen = 0;
constexpr int kShared = 1;
constexpr int kWpa = 2;
// Upper bound for the search in the cipher list. UpdateEncryptMethods adds three items at most, so
// the bound cuts nothing off.
constexpr int kEncryptItemsLooked = 5;

// Authentication texts are the standards' names and stay untranslated.
const struct
{
    // The value, not the row, is the item data and goes into the record's authtype, so the rows
    // can be reordered without changing what is saved.
    const char *text;
    int value;
} kAuthTypes[] = { { "OPEN", kOpen }, { "SHARED", kShared }, { "WPA-PSK WPA2-PSK", kWpa } };

// Values of the record's pairwise field, also used as item data of the cipher list. WEP is offered
// with shared authentication, the last three with WPA; no item carries kNone.
enum Cipher { kNone = 0, kWep = 1, kCcmp = 2, kTkip = 3, kCcmpTkip = 4 };

} // namespace

FormParamWifi::FormParamWifi(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamWifi)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    m_modes = std::make_unique<AddressModes>(
        AddressModes::Widgets { ui->radioButton_dhcp,
                                ui->radioButton_staticIp,
                                ui->radioButton_autoDns,
                                ui->radioButton_staticDns,
                                ui->widget_autoDNS,
                                ui->widget_staticDNS,
                                { ui->lineEdit_ipv4Adderss, ui->lineEdit_ipv4Mask, ui->lineEdit_ipv4Gateway },
                                {} });
    // Adding the first item already changes the current index. m_hasRecord is still false here,
    // which makes on_comboBox_authType_currentIndexChanged return before it touches the cipher
    // widgets.
    for (const auto &auth : kAuthTypes)
        ui->comboBox_authType->addItem(QString::fromLatin1(auth.text), auth.value);
    ui->comboBox_authType->setCurrentIndex(0);

    // The binders refer to m_edit, not m_record, so the loaded values stay available to
    // BuildRecord while the user types. Authentication, cipher and the DHCP flags have no binder
    // and are moved by hand in ShowParams and BuildRecord.
    Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_edit.on));
    Bind<CheckBinder>(ui->checkBox_watchAp, PAGE_FIELD(m_edit.watchap));
    Bind<TextBinder>(ui->lineEdit_ssid, PAGE_TEXT(m_edit.ssid));
    Bind<TextBinder>(ui->lineEdit_password, PAGE_TEXT(m_edit.pwd), TextBinder::Kind::Password);
    Bind<Ipv4Binder>(ui->lineEdit_ipv4Adderss, PAGE_FIELD(m_edit.ip));
    Bind<Ipv4Binder>(ui->lineEdit_ipv4Mask, PAGE_FIELD(m_edit.submask));
    Bind<Ipv4Binder>(ui->lineEdit_ipv4Gateway, PAGE_FIELD(m_edit.gateway));
    Bind<Ipv4Binder>(ui->lineEdit_firstDNS, PAGE_FIELD(m_edit.dns1));
    Bind<Ipv4Binder>(ui->lineEdit_secondDNS, PAGE_FIELD(m_edit.dns2));

    m_hasRecord = true;
    connect(this, &FormParamWifi::StopWifiStaThread, this, &FormParamWifi::OnStopWifiStaThread);
    connect(this, &FormParamWifi::UpdateWifiOnlineStatus, this, &FormParamWifi::OnUpdateWifiOnlineStatus);
}

FormParamWifi::~FormParamWifi()
{
    // No poll may start again: the survey popup, deleted with the page, restarts nothing.
    m_online.StopPoll();
    delete ui;
}

// Empties the record, so that nothing of an earlier load is left in it when ReadParams fills it.
void FormParamWifi::PrepareLoad()
{
    m_record = NSD_WIFI_STA_MODE_CFG_S {};
}

bool FormParamWifi::ReadParams(DeviceObject &device)
{
    return device.GetParam(NSD_PARAM_WIFISTA, &m_record, 0, 0) == 0;
}

void FormParamWifi::ShowParams()
{
    m_edit = m_record;
    ShowFields();
    // A changed authentication index runs the slot that refills the cipher list, so this must come
    // before the cipher is selected. In the other order the refill would discard the selected
    // item.
    SelectValue(ui->comboBox_authType, m_record.authtype);
    SelectValue(ui->comboBox_encryptMethod, m_record.pairwise, kEncryptItemsLooked);

    // The address mode is set before the DNS mode. With ipdhcp 1 and dnsdhcp 0, for example, the
    // page ends with a DHCP address and static DNS servers.
    SetNetMode(m_record.ipdhcp == 1 ? AddressModes::Dhcp : AddressModes::StaticIp);
    if (m_record.dnsdhcp == 1) {
        SetNetMode(AddressModes::DnsFromDhcp);
        // The automatic DNS field has no binder. It copies the first DNS field, which ShowFields
        // has filled by now.
        ui->lineEdit_autoDNS->setText(ui->lineEdit_firstDNS->text());
    } else {
        SetNetMode(AddressModes::StaticDns);
    }
    OnUpdateWifiOnlineStatus(m_record.status);
    StartOnlineThread();
}

// A negative limit searches the whole list. If no item matches, the selection stays as it was, so
// callers set their fallback beforehand. In the WPA list, value 3 selects index 1, TKIP.
void FormParamWifi::SelectValue(QComboBox *box, int value, int limit)
{
    const int count = limit < 0 ? box->count() : std::min(limit, box->count());
    for (int index = 0; index < count; ++index) {
        if (box->itemData(index).toInt() == value) {
            box->setCurrentIndex(index);
            return;
        }
    }
}

void FormParamWifi::SetNetMode(int mode)
{
    m_modes->SetMode(mode);
}

void FormParamWifi::on_radioButton_dhcp_clicked()
{
    m_modes->DhcpClicked();
}

void FormParamWifi::on_radioButton_staticIp_clicked()
{
    m_modes->StaticIpClicked();
}

void FormParamWifi::on_radioButton_autoDns_clicked()
{
    m_modes->AutoDnsClicked();
}

void FormParamWifi::on_radioButton_staticDns_clicked()
{
    m_modes->StaticDnsClicked();
}

// The cipher and password matter only for a network that is not open, so kOpen hides their widget
// and leaves the cipher list as it is.
void FormParamWifi::on_comboBox_authType_currentIndexChanged(int index)
{
    if (!m_hasRecord || index < 0)
        return;
    const int value = ui->comboBox_authType->itemData(index).toInt();
    if (value == kOpen) {
        ui->widget_encrypt->hide();
        return;
    }
    UpdateEncryptMethods(value);
    ui->widget_encrypt->show();
}

// Refills the cipher list for shared or WPA authentication; any other type keeps the present
// items. The first item is the fallback, then the loaded cipher is selected if the list has it.
// With WPA, a loaded pairwise of 4 selects CCMP-TKIP, while 1 (WEP) is not in the list and leaves
// CCMP.
void FormParamWifi::UpdateEncryptMethods(int authType)
{
    QComboBox *box = ui->comboBox_encryptMethod;
    if (authType == kShared) {
        box->clear();
        box->addItem(tr("WEP"), int(kWep));
    } else if (authType == kWpa) {
        box->clear();
        box->addItem(QStringLiteral("CCMP"), int(kCcmp));
        box->addItem(QStringLiteral("TKIP"), int(kTkip));
        box->addItem(QStringLiteral("CCMP-TKIP"), int(kCcmpTkip));
    }
    box->setCurrentIndex(0);
    SelectValue(box, m_record.pairwise);
}

void FormParamWifi::on_pushButton_passwordView_pressed()
{
    ui->lineEdit_password->setEchoMode(QLineEdit::Normal);
}

void FormParamWifi::on_pushButton_passwordView_released()
{
    ui->lineEdit_password->setEchoMode(QLineEdit::Password);
}

// Serves both the status that came with the loaded record and later status signals. Any nonzero
// flag counts as online.
void FormParamWifi::OnUpdateWifiOnlineStatus(int flag)
{
    ui->label_status->setStyleSheet(QStringLiteral("#label_status{color:rgb(0,170,255);}"));
    ui->label_status->setText(flag != 0 ? tr("Device is online!") : tr("The device is not online!"));
}

void FormParamWifi::OnStopWifiStaThread()
{
    m_online.PausePoll();
}

// Polls the camera that is current at the time of the call, so a restart after the popup closes
// follows a changed selection.
void FormParamWifi::StartOnlineThread()
{
    m_online.StartPoll(GetMac(), this);
}

bool FormParamWifi::CheckInput()
{
    // Characters and bytes are counted separately, since one character can take several bytes: 22
    // characters of three bytes each make 66 bytes and are refused, although 22 is below the limit
    // of 63.
    const QString ssid = ui->lineEdit_ssid->text();
    // The record holds 63 bytes of UTF-8 and a zero.
    if (ssid.isEmpty() || ssid.size() > kSsidMaxChars || ssid.toUtf8().size() > kSsidMaxChars) {
        slot_failedParamTip(tr("ssid error!"));
        return false;
    }
    // An open network has no password: its hidden field is not looked at.
    if (ui->comboBox_authType->currentData().toInt() != kOpen) {
        if (!PageChecks::IsWifiPasswordAllowed(ui->lineEdit_password->text())) {
            slot_failedParamTip(PageText(PageChecks::kWifiPasswordRuleText));
            return false;
        }
    }
    return CheckIpv4Texts({
        { ui->lineEdit_ipv4Adderss, tr("IPv4 address error!") },
        { ui->lineEdit_ipv4Mask, tr("IPv4 subnet mask error!") },
        { ui->lineEdit_ipv4Gateway, tr("IPv4 gatway error!") },
        { ui->lineEdit_firstDNS, tr("DNS1 error!") },
        { ui->lineEdit_secondDNS, tr("DNS2 error!") },
    });
}

// Checks only what the chosen modes use. DHCP with automatic DNS passes at once, DHCP with static
// DNS goes straight to the two DNS addresses, and a static address must first pass the address,
// mask and gateway check. The record may be changed: dnsdhcp is cleared for a static address.
bool FormParamWifi::CheckRecord(NSD_WIFI_STA_MODE_CFG_S *record)
{
    if (record->ipdhcp != 0) {
        if (record->dnsdhcp != 0)
            return true;
    } else {
        PageChecks::StaticAddress entered { record->ip, record->submask, record->gateway };
        const QVector<const char *> failed = PageChecks::CheckStaticAddress(&entered, entered, true);
        if (!failed.isEmpty()) {
            // Several checks may fail together; the first message is the one shown.
            slot_failedParamTip(PageText(failed.first()));
            return false;
        }
        // A static address always goes with static DNS servers.
        record->dnsdhcp = 0;
    }
    if (!MERZAN::IsIpFormat(record->dns1) || !MERZAN::IsIpFormat(record->dns2)) {
        slot_failedParamTip(tr("Invalid DNS"));
        return false;
    }
    return true;
}

// Starts from the loaded record, so that fields without a widget go back to the camera as they
// were read.
NSD_WIFI_STA_MODE_CFG_S FormParamWifi::BuildRecord()
{
    m_edit = m_record;
    StoreFields();
    NSD_WIFI_STA_MODE_CFG_S record = m_edit;
    record.authtype = uint8_t(ui->comboBox_authType->currentData().toInt());
    // The password and cipher widgets are hidden for an open network. The loaded values are put
    // back, so text left in the hidden password field does not reach the camera.
    if (record.authtype == kOpen) {
        std::memcpy(record.pwd, m_record.pwd, sizeof record.pwd);
        // The index is -1 while the cipher list is empty; the loaded cipher then stays, where
        // reading the item data would give 0.
        record.pairwise = m_record.pairwise;
    } else if (ui->comboBox_encryptMethod->currentIndex() >= 0) {
        record.pairwise = uint8_t(ui->comboBox_encryptMethod->currentData().toInt());
    }
    record.ipdhcp = uint8_t(m_modes->AddressFlag());
    record.dnsdhcp = uint8_t(m_modes->DnsFlag());
    record.status = m_record.status;
    return record;
}

void FormParamWifi::on_pushButton_save_clicked()
{
    // The checks run from left to right and stop at the first that fails, so nothing is built or
    // written before all have passed.
    if (!m_hasRecord || !CheckLoaded(ui->label_tipMessage) || !CheckInput() || !CheckTicked())
        return;
    NSD_WIFI_STA_MODE_CFG_S record = BuildRecord();
    if (!CheckRecord(&record))
        return;
    // Taken before the message box opens, so that the static address goes to the camera that was
    // current when saving began.
    const QString mac = GetMac();
    if (record.ipdhcp != 0) {
        SaveToChecked(NSD_PARAM_WIFISTA, &record, 0, 0, ui->label_tipMessage);
        return;
    }
    // Two cameras never get one address.
    if (OthersTicked(mac))
        ShowMessageBox(tr("Setup Parameters"),
                       tr("The static address is written to the current device only."), 1, this);
    SaveToDevice(mac, NSD_PARAM_WIFISTA, &record, 0, 0, ui->label_tipMessage);
}

void FormParamWifi::on_pushButton_search_clicked()
{
    // An open survey popup is left alone, so a second click neither opens another one nor restarts
    // the survey.
    if (!CheckTicked() || Popups().Editor(QLatin1String(kScanPopup)))
        return;
    m_online.PausePoll();
    auto *popup = static_cast<FormParamWifiScan *>(Popups().Open(
        QLatin1String(kScanPopup), [] { return new FormParamWifiScan(nullptr); }, tr("WIFI Scan"),
        PagePopups::HalfWidth(kPopupHeightShare), [this] { StartOnlineThread(); }));
    if (!popup)
        return;
    // The survey page closes its window itself after a choice, so it needs the frame around it.
    // SetMac comes last because it schedules the survey.
    popup->SetHostWindow(qobject_cast<FramelessWindow *>(popup->window()));
    popup->SetChosenCallback(&FormParamWifi::ScanItemCallback, this);
    popup->SetMac(GetMac());
}

// A plain function pointer cannot carry the object, so the page travels as the untyped context
// given to SetChosenCallback. The item is read during the call and not kept.
int FormParamWifi::ScanItemCallback(char *item, void *page)
{
    if (item && page)
        static_cast<FormParamWifi *>(page)->ApplyScanItem(
            reinterpret_cast<const NSD_WIFI_SCAN_ITEM_S *>(item));
    return 0;
}

// Changes the widgets only; the camera's record stays as loaded until the user saves.
void FormParamWifi::ApplyScanItem(const NSD_WIFI_SCAN_ITEM_S *item)
{
    // The length is bounded by the array, so a name that fills it without a closing zero is still
    // read correctly. An entry with an empty name changes nothing on the page.
    const int ssidBytes = int(strnlen(item->ssid, sizeof item->ssid));
    if (ssidBytes == 0)
        return;
    ui->lineEdit_ssid->setText(QString::fromUtf8(item->ssid, ssidBytes));
    const int auth = item->wpatype != 0 ? kWpa : kOpen;
    SelectValue(ui->comboBox_authType, auth);
    // Called directly because the index signal does not come when the authentication was already
    // selected. It also preselects the loaded cipher, which the selection at the end replaces if
    // the list has the network's cipher.
    UpdateEncryptMethods(auth);
    ui->lineEdit_password->clear();
    int cipher = kCcmp;
    // The survey numbers ciphers differently from the record: its 2 is TKIP, which the record
    // stores as 3. With no cipher given, the authentication value serves as the cipher, so WPA (2)
    // yields CCMP (2). The WPA list has no WEP item, so a 1 there becomes CCMP as well.
    switch (item->cipher) {
    case 0:
        cipher = auth;
        break;
    case 1:
        cipher = auth == kWpa ? kCcmp : kWep;
        break;
    case 2:
        cipher = kTkip;
        break;
    default:
        break;
    }
    SelectValue(ui->comboBox_encryptMethod, cipher, kEncryptItemsLooked);
}
