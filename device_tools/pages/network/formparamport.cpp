/*
 * Loads the network numbers of one camera, checks the edited ones, writes them and, where the
 * write disturbs the connection, waits for the camera. A save goes through CheckPort and SetParam
 * to Written, which reloads at once or starts a follow. During a follow m_followTimer calls
 * FollowStep until the camera answers as wanted or the limit runs out, and EndFollow then asks for
 * a load. A new save cancels a follow that is still running.
 */
#include "device_tools/pages/network/formparamport.h"

#include "ui_formparamport.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/serviceports.h"

#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramkindtable.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPort", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPort", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamPort", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamPort", "Configuration failure!"),
};

constexpr int kComparedPorts = 4; // http, listen, update, https: the TTL is no port

// Compares member by member, so whatever else the record holds plays no part. The TTL counts here,
// although CheckPort leaves it out.
bool SamePorts(const NSD_NET_CFG_S &a, const NSD_NET_CFG_S &b)
{
    return a.http == b.http && a.listen == b.listen && a.update == b.update && a.https == b.https
        && a.multicast_ttl == b.multicast_ttl;
}

} // namespace

FormParamPort::FormParamPort(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamPort)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    const auto port = [this](QLineEdit *edit, FieldAccess field, const char *emptyText, const char *name) {
        // The binder is kept in m_fields because CheckPort asks it for the loaded value. The texts
        // are only marked for translation and pass through tr() when they are shown.
        NumberBinder *binder = Bind<NumberBinder>(edit, std::move(field), 1, 65535);
        PageChecks::SetPortField(edit);
        m_fields.append({ edit, binder, emptyText, name });
    };
    // The order of these calls matters: CheckPort takes the first kComparedPorts entries of
    // m_fields as the ports, so the TTL has to be appended after them.
    port(ui->lineEdit_httpPort, PAGE_FIELD(m_record.http),
         QT_TRANSLATE_NOOP("FormParamPort", "The http port in error!"),
         QT_TRANSLATE_NOOP("FormParamPort", "Http Port:"));
    port(ui->lineEdit_listenPort, PAGE_FIELD(m_record.listen),
         QT_TRANSLATE_NOOP("FormParamPort", "The listen port in error!"),
         QT_TRANSLATE_NOOP("FormParamPort", "Listen Port:"));
    port(ui->lineEdit_updatePort, PAGE_FIELD(m_record.update),
         QT_TRANSLATE_NOOP("FormParamPort", "The update port in error!"),
         QT_TRANSLATE_NOOP("FormParamPort", "Update Port:"));
    port(ui->lineEdit_httpsPort, PAGE_FIELD(m_record.https),
         QT_TRANSLATE_NOOP("FormParamPort", "The https port in error!"),
         QT_TRANSLATE_NOOP("FormParamPort", "Https Port:"));

    // The branches of the pattern below take 1 to 9999, 10000 to 29999, 30000 to 35999 and 36000
    // itself.
    QLineEdit *ttl = ui->lineEdit_multicastTtl;
    m_fields.append({ ttl, Bind<NumberBinder>(ttl, PAGE_FIELD(m_record.multicast_ttl), 1, 36000),
                      QT_TRANSLATE_NOOP("FormParamPort", "The multicast ttl in error!"),
                      QT_TRANSLATE_NOOP("FormParamPort", "Multicast ttl:") });
    // 1 to 36000 without leading zeros; no prefix of a larger number or of 0 is typed.
    ttl->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([1-9]\\d{0,3}|[12]\\d{4}|3[0-5]\\d{3}|36000)$")), ttl));
    ttl->setMaxLength(5);

    // The timer repeats, one attempt a tick, until EndFollow or a new save stops it.
    m_followTimer.setInterval(kFollowIntervalMs);
    connect(&m_followTimer, &QTimer::timeout, this, &FormParamPort::FollowStep);
}

FormParamPort::~FormParamPort()
{
    delete ui;
}

bool FormParamPort::ReadParams(DeviceObject &device)
{
    std::memset(&m_record, 0, sizeof m_record);
    return device.GetParam(NSD_PARAM_NET, &m_record, 0, 0) == 0;
}

void FormParamPort::ShowParams()
{
    ShowFields();
    m_kept = m_record;
}

void FormParamPort::slot_defaultTip()
{
    // "Server is restarting..." stays until the camera is confirmed.
    if (m_follow != Follow::Confirm)
        ParamPage::slot_defaultTip();
}

// Goes from the checks on the page's own values to the one that has to ask the camera, and stops
// at the first refusal.
bool FormParamPort::CheckPort()
{
    for (const Field &field : qAsConst(m_fields)) {
        if (!CheckNumberGiven(field.edit, field.binder, tr(field.emptyText)))
            return false;
    }
    QVector<quint16> ports;
    for (int i = 0; i < kComparedPorts; ++i)
        ports << quint16(m_fields.at(i).edit->text().toUInt());
    // Looks for the same port further on in the list. With 80, 8000, 80, 443 the search for the
    // first 80 starts at index 1 and finds index 2, so the save is refused; without a repeat
    // indexOf gives -1.
    for (int i = 0; i < ports.size(); ++i) {
        if (ports.indexOf(ports.at(i), i + 1) > i) {
            slot_failedParamTip(tr("The port parameters cannot be the same!"));
            return false;
        }
    }
    // Only the ports the user changed meet the reserved and used lists: a camera may keep one of
    // them (its own update port) without every save being refused.
    QVector<quint16> changed;
    // Runs parallel to changed and leads a conflict back to its field. If only the HTTPS port was
    // edited, changed has one entry and changedFields holds 3, so conflict 0 means field 3.
    QVector<int> changedFields;
    for (int i = 0; i < kComparedPorts; ++i) {
        if (ports.at(i) != m_fields.at(i).binder->Loaded()) {
            changed << ports.at(i);
            changedFields << i;
        }
    }
    // A save that changes only the TTL ends here and does not ask the camera for its ports.
    if (changed.isEmpty())
        return true;
    QVector<quint16> used = ServicePorts::Reserved(ServicePorts::Page::Ports);
    {
        QVector<quint16> camera;
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        // Without the camera's own list a conflict cannot be ruled out, so the save is refused.
        if (state != DeviceState::Ready
            || !ServicePorts::ReadUsed(ServicePorts::Page::Ports, *device, &camera)) {
            slot_failedTip();
            return false;
        }
        used += camera;
    }
    const int conflict = ServicePorts::FirstConflict(changed, used);
    if (conflict < 0)
        return true;
    const Field &field = m_fields.at(changedFields.at(conflict));
    field.edit->setFocus();
    field.edit->selectAll();
    // The field's own label, without its colon.
    QString name = tr(field.name);
    // A translated label may end in the full-width colon U+FF1A, so both forms are cut: "Http
    // Port:" becomes "Http Port".
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))
        name.chop(1);
    slot_failedParamTip(tr("Port in use!") + QStringLiteral(" (%1)").arg(name));
    return false;
}

void FormParamPort::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage) || !CheckPort())
        return;
    // A follow left from an earlier save ends here; its next tick would otherwise test the old
    // ports in the middle of this save.
    m_followTimer.stop();
    m_follow = Follow::None;
    // What this save writes and compares is fixed here: a load may run while events are processed.
    const QString mac = GetMac();
    StoreFields();
    const NSD_NET_CFG_S written = m_record;
    const NSD_NET_CFG_S kept = m_kept;
    // The buttons go off before events are processed, so a second click cannot start another save
    // inside this one.
    SetButtonEnabled(false);
    if (written.http != kept.http || written.https != kept.https)
        slot_restartServiceTip();
    // Kept when the camera is not ready; Written treats anything but 0 as no success.
    int result = -1;
    {
        // The device pointer ends with this block, before Written may have the registry discard
        // the device.
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(mac, &state);
        if (state == DeviceState::Ready)
            result = device->SetParam(NSD_PARAM_NET, &written, 0, 0);
    }
    // What the page shows was loaded before the write: the next save waits for a new load.
    ClearLoaded();
    Written(result, mac, written, kept);
}

void FormParamPort::Written(int result, const QString &mac, const NSD_NET_CFG_S &written,
                            const NSD_NET_CFG_S &kept)
{
    const bool httpChanged = written.http != kept.http;
    const bool restarting = httpChanged || written.https != kept.https;
    if (result == 0) {
        slot_successTip();
        // After a change of the HTTP port the load has to wait for a login under the new one. If
        // the camera is no longer registered, the load is requested at once.
        if (httpChanged && Reregister(mac, written.http))
            StartFollow(Follow::Reload, mac, written);
        else
            OnRequestParam();
        // The buttons come back even while a Reload follow runs, because a new save stops that
        // follow first.
        SetButtonEnabled(true);
        return;
    }
    // No answer: the camera may be restarting its web server with the new ports.
    if (result == NETSDK_ERR_CONNECT && restarting && (!httpChanged || Reregister(mac, written.http))) {
        // The buttons stay off until EndFollow. A change of the HTTPS port alone gets here without
        // a new registration, as the HTTP port is still the same.
        StartFollow(Follow::Confirm, mac, written);
        return;
    }
    slot_failedTip();
    OnRequestParam();
    SetButtonEnabled(true);
}

bool FormParamPort::Reregister(const QString &mac, quint16 httpPort)
{
    DeviceSearchRecord record;
    std::memset(&record, 0, sizeof record);
    DeviceTabState tabs;
    std::memset(&tabs, 0, sizeof tabs);
    {
        const DevicePtr old = DeviceToolsApp::GetDeviceObject(mac);
        if (!old)
            return false;
        old->GetSearchInfo(&record);
        old->SetNotify(false);
        record.httpPort = httpPort;
        old->UpdateSearchInfo(&record, 0);
        old->GetTabState(&tabs);
    } // the old object is let go before the registry drops it
    // The order counts: the old entry goes first, then the search record with the new port is
    // handed in like a search reply, and only then is the camera made current again.
    DeviceToolsApp::DiscardDevice(mac);
    DeviceToolsApp::OnSearchReply(&record, 0);
    DeviceToolsApp::SetCurrentMac(mac);
    if (const DevicePtr renewed = DeviceToolsApp::GetDeviceObject(mac)) {
        // The tick and the tabs are set again on the new object; the tab state was copied from the
        // old one before it was discarded.
        renewed->SetChecked(true);
        renewed->SetTabState(&tabs);
    }
    return true;
}

void FormParamPort::StartFollow(Follow follow, const QString &mac, const NSD_NET_CFG_S &written)
{
    m_follow = follow;
    m_followMac = mac;
    m_followPorts = written;
    // The limit counts from here, and the first attempt comes one timer interval later.
    m_followClock.start();
    m_followTimer.start();
}

void FormParamPort::FollowStep()
{
    bool done = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(m_followMac, &state);
        // For Reload a ready camera is enough, since the write itself has already succeeded.
        if (state == DeviceState::Ready && m_follow == Follow::Reload) {
            done = true;
        } else if (state == DeviceState::Ready) {
            NSD_NET_CFG_S read;
            std::memset(&read, 0, sizeof read);
            // A failed read or differing numbers are no final failure; the next tick tries again.
            done = device->GetParam(NSD_PARAM_NET, &read, 0, 0) == 0 && SamePorts(read, m_followPorts);
        }
    }
    // The limit is tested after the attempt, so a success on the last tick still counts. With 1000
    // ms steps and a 30000 ms limit there are about thirty attempts at most.
    if (done || m_followClock.elapsed() >= m_followLimitMs)
        EndFollow(done);
}

void FormParamPort::EndFollow(bool success)
{
    const Follow follow = m_follow;
    // Cleared before the tips and the load, so slot_defaultTip can reset the tip line again.
    m_follow = Follow::None;
    m_followTimer.stop();
    // Only Confirm still owes the user a result. For Reload, Written has already shown the success
    // and enabled the buttons.
    if (follow == Follow::Confirm) {
        if (success)
            slot_successTip();
        else
            slot_failedTip();
        SetButtonEnabled(true);
    }
    OnRequestParam();
}

void FormParamPort::slot_restartServiceTip()
{
    ui->label_tipMessage->setStyleSheet(QStringLiteral("#label_tipMessage{color:rgb(0,170,255);}"));
    ui->label_tipMessage->setText(tr("Server is restarting..."));
    // The write that follows keeps this thread busy, so the text has to be painted now.
    QCoreApplication::processEvents();
}

void FormParamPort::SetButtonEnabled(bool enabled)
{
    ui->pushButton_save->setEnabled(enabled);
    ui->pushButton_refresh->setEnabled(enabled);
    // Paints the new state at once but may also run other slots, so a caller must copy beforehand
    // what they could change.
    QCoreApplication::processEvents();
}
