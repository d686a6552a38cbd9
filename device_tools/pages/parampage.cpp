#include "device_tools/pages/parampage.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/resetrequest.h"
#include "device_tools/pages/utf8lengthvalidator.h"
#include "device_tools/showmessagebox.h"
#include "device_tools/uihelper.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>

#include <algorithm>

namespace {

// What the page base blanked: the inputs it disabled and the tip that says why.
class BlankState : public QObject
{
public:
    explicit BlankState(QObject *page)
        : QObject(page)
    {
        setObjectName(QStringLiteral("ParamPageBlankState"));
    }
    QList<QPointer<QWidget>> disabled;
    QPointer<QLabel> tip;
    QString text;
};

BlankState *StateOf(QObject *page)
{
    for (QObject *child : page->children()) {
        if (auto *state = dynamic_cast<BlankState *>(child))
            return state;
    }
    return new BlankState(page);
}

// Unticks a button, also the checked one of its exclusive set.
void Untick(QAbstractButton *button)
{
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
}

// Empties one input of the page (its signals held back); false for what is no input of its own.
bool BlankWidget(QWidget *page, QWidget *widget)
{
    // The parts of a compound input, and what a table holds, belong to it.
    for (QWidget *up = widget->parentWidget(); up && up != page; up = up->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QComboBox *>(up)
            || qobject_cast<QAbstractItemView *>(up))
            return false;
    }
    const QSignalBlocker quiet(widget);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->clear();
    else if (auto *text = qobject_cast<QTextEdit *>(widget))
        text->clear();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        plain->clear();
    else if (auto *box = qobject_cast<QComboBox *>(widget))
        box->setCurrentIndex(-1);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->clear();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (!button->isCheckable())
            return false;
        Untick(button);
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(widget)) {
        if (!qobject_cast<QScrollBar *>(slider)) // a scroll bar holds no value of the camera
            slider->setValue(slider->minimum());
    } else
        return false;
    return true;
}

// Empties every input of the page but those kept; the inputs it emptied.
QList<QWidget *> EmptyInputs(QWidget *page, ShowingGuard &showing, const QList<QPointer<QWidget>> &kept)
{
    ShowingGuard::Scope scope(showing);
    QList<QWidget *> inputs;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!kept.contains(widget) && BlankWidget(page, widget))
            inputs << widget;
    }
    return inputs;
}

// Empties and disables every input of the page but those kept; they are kept to be enabled again.
void BlankInputs(QWidget *page, ShowingGuard &showing, const QList<QPointer<QWidget>> &kept = {})
{
    BlankState *state = StateOf(page);
    ShowingGuard::Scope scope(showing);
    for (QWidget *widget : EmptyInputs(page, showing, kept)) {
        if (!widget->testAttribute(Qt::WA_ForceDisabled)) {
            widget->setEnabled(false);
            state->disabled << widget;
        }
    }
}

// Enables what BlankInputs() disabled and clears its tip while the tip still says it.
void UnblankInputs(QWidget *page)
{
    BlankState *state = StateOf(page);
    for (const QPointer<QWidget> &widget : qAsConst(state->disabled)) {
        if (widget)
            widget->setEnabled(true);
    }
    state->disabled.clear();
    if (state->tip && state->tip->text() == state->text)
        state->tip->clear();
    state->tip = nullptr;
}

// Everything the page shows disabled, under the busy cursor, while its read runs: the widgets it
// holds directly, so that what they hold keeps its own state; its popup windows stay as they are.
// The focus is taken first, so that it moves nowhere else, and given back after. The window is
// painted before the read starts, which holds the window's thread.
class ReadingScope
{
public:
    explicit ReadingScope(QWidget *page)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QWidget *focus = page->window()->focusWidget();
        if (focus && page->isAncestorOf(focus)) {
            m_focus = focus;
            focus->clearFocus();
        }
        for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && !child->testAttribute(Qt::WA_ForceDisabled)) {
                child->setEnabled(false);
                m_disabled << child;
            }
        }
        if (page->isVisible())
            page->window()->repaint();
    }
    ~ReadingScope()
    {
        QGuiApplication::restoreOverrideCursor();
        for (const QPointer<QWidget> &child : qAsConst(m_disabled)) {
            if (child)
                child->setEnabled(true);
        }
        if (m_focus && m_focus->isEnabled())
            m_focus->setFocus(Qt::OtherFocusReason);
    }
    ReadingScope(const ReadingScope &) = delete;
    ReadingScope &operator=(const ReadingScope &) = delete;

private:
    QList<QPointer<QWidget>> m_disabled;
    QPointer<QWidget> m_focus;
};

QList<QPointer<QWidget>> Guarded(std::initializer_list<QWidget *> widgets)
{
    QList<QPointer<QWidget>> guarded;
    for (QWidget *widget : widgets)
        guarded << widget;
    return guarded;
}

// A bound text that holds more UTF-8 bytes than its field (set other than by typing).
QLineEdit *TextOverLimit(QWidget *page)
{
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        const auto *limit = dynamic_cast<const Utf8LengthValidator *>(edit->validator());
        if (limit && edit->isEnabled() && !Utf8LengthValidator::Fits(edit->text(), limit->MaxBytes()))
            return edit;
    }
    return nullptr;
}

} // namespace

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
    ConnectRefreshButtons();
}

bool ParamPage::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        ConnectRefreshButtons();
    return QWidget::event(event);
}

void ParamPage::ConnectRefreshButtons()
{
    const auto buttons = findChildren<QAbstractButton *>(QStringLiteral("pushButton_refresh"));
    for (QAbstractButton *button : buttons) {
        QObject *page = button->parent();
        while (page && !qobject_cast<ParamPage *>(page))
            page = page->parent();
        if (page == this)
            connect(button, &QAbstractButton::clicked, this, &ParamPage::OnRefreshButton,
                    Qt::UniqueConnection);
    }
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
    const auto blank = [this](const QString &why, const QList<QPointer<QWidget>> &kept) {
        BlankInputs(this, m_showing, kept + m_ownControls);
        m_shown.clear();
        QLabel *tip = m_tipLine ? m_tipLine : findChild<QLabel *>(QStringLiteral("label_tipMessage"));
        // A save's outcome still on the line stays: the user reads it first.
        BlankState *shown = StateOf(this);
        if (tip && (tip->text().isEmpty() || tip->text() == shown->text)) {
            ShowLastingTip(tip, false, why);
            BlankState *state = StateOf(this);
            state->tip = tip;
            state->text = why;
        }
    };
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(mac, &state);
        if (state != DeviceState::Ready) {
            // Nothing of the camera shown before stays in view.
            const bool weak = device && device->IsWeakPassword();
            blank(state == DeviceState::Absent ? PageText("Failed to get parameters!")
                      : weak ? tr("The password is not secure, please change the password in time!")
                             : tr("Login failed!"),
                  {});
            return;
        }
        UnblankInputs(this); // a page's read may set its inputs' states itself
        // Nothing of another camera or channel stays in view while this one is read.
        if (!m_shown.isEmpty() && m_shown != ShownKey())
            EmptyInputs(this, m_showing, m_selectors + m_ownControls);
        m_shown.clear();
        const ReadingScope reading(this);
        read = ReadParams(*device);
    } // the device is let go before any box runs its own event loop
    if (!read) {
        // Another channel or stream can still be chosen.
        blank(PageText("Failed to get parameters!"), m_selectors);
        ShowGetFailed();
        return;
    }
    {
        ShowingGuard::Scope scope(m_showing);
        ShowParams();
    }
    m_loaded = mac == m_mac;
    if (m_loaded)
        m_shown = ShownKey();
}

QString ParamPage::ShownKey() const
{
    QString key = m_mac;
    for (const QPointer<QWidget> &selector : m_selectors) {
        if (const auto *box = qobject_cast<const QComboBox *>(selector.data()))
            key += QLatin1Char('/') + QString::number(box->currentIndex());
    }
    return key;
}

void ParamPage::SetRecordSelectors(std::initializer_list<QWidget *> selectors)
{
    m_selectors = Guarded(selectors);
}

void ParamPage::SetOwnControls(std::initializer_list<QWidget *> controls)
{
    m_ownControls = Guarded(controls);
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
    if (!m_loaded) {
        ShowTip(tip, false, PageText("Failed to get parameters!"));
        return false;
    }
    // Nothing is cut on its way to the camera: a text over its field's bytes is refused.
    if (QLineEdit *over = TextOverLimit(this)) {
        over->setFocus();
        ShowTip(tip, false, tr("The text is too long!"));
        return false;
    }
    return true;
}

bool ParamPage::CheckLoaded()
{
    if (!m_loaded) {
        ShowMessageBox(PageText("Setup Parameters"), PageText("Failed to get parameters!"), 0, this);
        return false;
    }
    if (QLineEdit *over = TextOverLimit(this)) {
        over->setFocus();
        ShowMessageBox(PageText("Setup Parameters"), tr("The text is too long!"), 0, this);
        return false;
    }
    return true;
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
    // A save's read-back right after the tip takes none of the time the tip is seen.
    UiHelper::singleShotAfterLoop(m_tipDelayMs, this, [this, shown] {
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
