#include "device_tools/pages/parampage.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/resetrequest.h"
#include "device_tools/showmessagebox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

ParamPage::ParamPage(QWidget *parent)
    : QWidget(parent)
{
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(kLoadDelayMs);
    connect(&m_loadTimer, &QTimer::timeout, this, &ParamPage::Load);
    connect(this, &ParamPage::RequestParam, this, &ParamPage::OnRequestParam);
}

ParamPage::~ParamPage() = default;

void ParamPage::SetMac(const QString &mac)
{
    m_mac = mac;
    m_loaded = false;
}

DevicePtr ParamPage::FindDevice(const QString &mac, DeviceState *state)
{
    DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
    if (state)
        *state = !device        ? DeviceState::Absent
            : device->IsLogin() ? DeviceState::Ready
                                : DeviceState::NotLoggedIn;
    return device;
}

void ParamPage::OnRequestParam()
{
    m_loadTimer.start();
}

void ParamPage::Load()
{
    PrepareLoad();
    m_loaded = false;
    const QString mac = m_mac;
    bool read = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(mac, &state);
        if (state != DeviceState::Ready)
            return;
        read = ReadParams(*device);
    } // the device is let go before any box runs its own event loop
    if (!read) {
        ShowGetFailed();
        return;
    }
    {
        ShowingGuard::Scope scope(m_showing);
        ShowParams();
    }
    m_loaded = mac == m_mac;
}

void ParamPage::slot_defaultTip()
{
    for (QLabel *line : qAsConst(m_tipLines))
        line->setText(QString());
}

void ParamPage::on_pushButton_refresh_clicked()
{
    OnRequestParam();
}

void ParamPage::slot_successTip()
{
    if (m_tipLine)
        ShowSuccessTip(m_tipLine);
}

void ParamPage::slot_failedTip()
{
    if (m_tipLine)
        ShowFailureTip(m_tipLine);
}

void ParamPage::slot_failedParamTip(const QString &text)
{
    if (m_tipLine)
        ShowTip(m_tipLine, false, text);
}

bool ParamPage::CheckLoaded(QLabel *tip)
{
    if (m_loaded)
        return true;
    ShowTip(tip, false, PageText("Failed to get parameters!"));
    return false;
}

bool ParamPage::CheckLoaded()
{
    if (m_loaded)
        return true;
    ShowMessageBox(PageText("Setup Parameters"), PageText("Failed to get parameters!"), 0, this);
    return false;
}

bool ParamPage::CheckTicked()
{
    if (DeviceToolsApp::GetCheckedCount() >= 1)
        return true;
    ShowMessageBox(PageText("Setup Parameters"), PageText("Please check the device!"), 0, this);
    return false;
}

std::optional<int> ParamPage::ResetChecked(int module)
{
    DeviceState state = DeviceState::Absent;
    FindDevice(m_mac, &state);
    if (state != DeviceState::Ready || !CheckTicked())
        return std::nullopt;
    return ResetRequest::Build(module).SendToChecked();
}

bool ParamPage::OthersTicked(const QString &mac)
{
    const QStringList ticked = DeviceToolsApp::GetCheckedDevices().keys();
    return std::any_of(ticked.begin(), ticked.end(), [&](const QString &key) { return key != mac; });
}

int ParamPage::SaveToChecked(int kind, const void *record, int ch, int sub, QLabel *tip)
{
    return Saved(DeviceToolsApp::SetParamToChecked(kind, record, ch, sub), tip);
}

int ParamPage::SaveToDevice(const QString &mac, int kind, const void *record, int ch, int sub, QLabel *tip)
{
    int result = -1;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(mac, &state);
        if (state == DeviceState::Ready)
            result = device->SetParam(kind, record, ch, sub);
    }
    return Saved(result, tip);
}

int ParamPage::Saved(int result, QLabel *tip)
{
    if (result == 0)
        ShowSuccessTip(tip);
    else
        ShowFailureTip(tip);
    OnRequestParam();
    return result;
}

bool ParamPage::CheckNumberGiven(QLineEdit *edit, NumberBinder *binder, const QString &message)
{
    if (!edit->text().isEmpty())
        return true;
    {
        ShowingGuard::Scope scope(m_showing);
        binder->Restore();
    }
    slot_failedParamTip(message);
    return false;
}

bool ParamPage::CheckNoCjk(std::initializer_list<std::pair<const QLineEdit *, QString>> texts)
{
    for (const auto &text : texts) {
        if (PageChecks::HasCjk(text.first->text())) {
            slot_failedParamTip(text.second);
            return false;
        }
    }
    return true;
}

bool ParamPage::CheckIpv4Texts(std::initializer_list<std::pair<const QLineEdit *, QString>> texts)
{
    for (const auto &text : texts) {
        if (!PageChecks::IsIpv4Text(text.first->text())) {
            slot_failedParamTip(text.second);
            return false;
        }
    }
    return true;
}

bool ParamPage::CheckServicePort(ServicePorts::Page page, quint16 port)
{
    return CheckServicePorts(page, { port });
}

bool ParamPage::CheckServicePorts(ServicePorts::Page page, const QVector<quint16> &ports)
{
    switch (ServicePorts::Check(page, m_mac, ports)) {
    case ServicePorts::Result::ReadFailed:
        slot_failedTip();
        return false;
    case ServicePorts::Result::InUse:
        slot_failedParamTip(PageText("Port in use!"));
        return false;
    case ServicePorts::Result::Free:
        break;
    }
    return true;
}

void ParamPage::ShowTip(QLabel *tip, bool success, const QString &text)
{
    const quint64 shown = PutTip(tip, success, text);
    QTimer::singleShot(m_tipDelayMs, this, [this, shown] {
        if (shown == m_tipCount)
            slot_defaultTip();
    });
}

void ParamPage::ShowLastingTip(QLabel *tip, bool success, const QString &text)
{
    PutTip(tip, success, text);
}

quint64 ParamPage::PutTip(QLabel *tip, bool success, const QString &text)
{
    const char *colour = success ? "rgb(0,170,255)" : "rgb(255,0,0)";
    tip->setStyleSheet(QStringLiteral("#%1{color:%2;}").arg(tip->objectName(), QLatin1String(colour)));
    tip->setText(text);
    if (!m_tipLines.contains(tip))
        m_tipLines << tip;
    return ++m_tipCount;
}

void ParamPage::ShowSuccessTip(QLabel *tip)
{
    ShowTip(tip, true, PageText("Configuration success!"));
}

void ParamPage::ShowFailureTip(QLabel *tip)
{
    ShowTip(tip, false, PageText("Configuration failure!"));
}

QString ParamPage::PageText(const char *source) const
{
    return QCoreApplication::translate(metaObject()->className(), source);
}

void ParamPage::ShowGetFailed()
{
    ShowMessageBox(PageText("Get Parameters"), PageText("Failed to get parameters!"), 0, this);
}

void ParamPage::ShowFields()
{
    ShowingGuard::Scope scope(m_showing);
    for (const auto &binder : m_binders)
        binder->Show();
}

void ParamPage::StoreFields()
{
    for (const auto &binder : m_binders)
        binder->Store();
}
