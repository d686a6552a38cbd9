#pragma once

#include "device_tools/deviceobject.h"
#include "device_tools/pages/fieldbinder.h"
#include "device_tools/pages/pagepopups.h"
#include "device_tools/pages/serviceports.h"
#include "device_tools/pages/showingguard.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class NumberBinder;

// The life every configuration page shares: SetMac, RequestParam() -> OnRequestParam() -> Load()
// 10 ms later, the standard message boxes, the tip lines and the rule that a page saves only what
// it loaded for the current camera.
//
// A page reads into its own copy of its record (ReadParams, with the device held for that call
// only), shows it (ShowParams, inside the showing scope) and builds its save from that copy. Its
// fields are bound to widgets by binders (Bind<...>), which ShowFields() and StoreFields() run.
//
// The standard texts are translated in the page's own context: each page lists them for lupdate
// with QT_TRANSLATE_NOOP under its class name.
//
// What the pages add around this: binders for text with a byte width and passwords (TextBinder),
// dotted IPv4 (Ipv4Binder); several tip lines, each with its own success and failure slots in the
// page, all emptied by slot_defaultTip(); popup editors, one per kind (Popups()); the text and
// address checks of PageChecks.
class ParamPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLoadDelayMs = 10;
    static constexpr int kTipResetMs = 2000;

    enum class DeviceState {
        Absent, // nothing registered under the key
        NotLoggedIn,
        Ready,
    };

    explicit ParamPage(QWidget *parent);
    ~ParamPage() override;

    // Stores the device key; nothing is loaded, and an earlier load no longer counts.
    void SetMac(const QString &mac);
    Q_INVOKABLE QString GetMac() const { return m_mac; }
    // A load for the current key ran to its end and nothing since has made it void.
    bool IsLoaded() const { return m_loaded; }
    // A load is asked for and has not run yet: IsLoaded() still tells of the last one.
    bool IsLoadPending() const { return m_loadTimer.isActive(); }
    // The page is filling its widgets; change handlers leave such changes alone.
    bool IsShowing() const { return m_showing.active(); }

    // The registered device under mac, held by the caller for one load or save, and its state.
    static DevicePtr FindDevice(const QString &mac, DeviceState *state);

    // The page's "Refresh" button, a button of this page named pushButton_refresh (connected by
    // the page itself when it is polished or given a camera): a load 10 ms later.
    virtual void on_pushButton_refresh_clicked();

signals:
    void RequestParam();

public slots:
    // Schedules Load() once, 10 ms later; requests in between share that load.
    void OnRequestParam();
    // Reads from the current device and shows what was read. While it reads, the page is disabled
    // and painted so before the read starts; when it last showed another camera or another choice
    // of the record selectors, its inputs but the selectors are empty meanwhile. A device that is absent or
    // not logged in is skipped without a message; a failed read shows "Failed to get parameters!". Either way
    // the inputs are left empty and disabled (after a failed read, all but the record selectors).
    // The page's own controls (SetOwnControls) keep their state throughout.
    void Load();
    // Clears the text of every tip line; the style sheet stays.
    virtual void slot_defaultTip();
    // Tips on the page's own tip line (SetTipLine); a page with more lines adds a pair per line.
    void slot_successTip();
    void slot_failedTip();
    void slot_failedParamTip(const QString &text);

protected:
    // Reads what the page shows into the page's own state; false when a request failed. The
    // device is valid for this call only: keep no reference to it.
    virtual bool ReadParams(DeviceObject &device) = 0;
    // Fills the widgets from the page's state after a successful read; runs inside the showing
    // scope.
    virtual void ShowParams() = 0;
    // Runs first in every Load(), also when the device is missing: a page ends here what its last
    // load started.
    virtual void PrepareLoad() { }

    // ---- Save steps, in the order a save runs them ----
    // False, with "Failed to get parameters!" as a failure tip on tip, until the current device
    // was loaded.
    bool CheckLoaded(QLabel *tip);
    // As CheckLoaded(tip), but refused with the box "Setup Parameters" / "Failed to get
    // parameters!", for a page that shows this refusal as a box.
    bool CheckLoaded();
    // False, with the box "Setup Parameters" / "Please check the device!", when nothing is ticked.
    bool CheckTicked();
    // A ticked camera other than mac: a setting for mac alone would not reach it.
    static bool OthersTicked(const QString &mac);
    // Writes the record to every ticked, logged-in device, shows "Configuration success!" or
    // "Configuration failure!" on tip and reloads the current device 10 ms later; the result.
    int SaveToChecked(int kind, const void *record, int ch, int sub, QLabel *tip);
    // The same for one device alone (a setting that must not reach other cameras), usually the
    // MAC the save began with; -1 without a request when it is absent or not logged in.
    int SaveToDevice(const QString &mac, int kind, const void *record, int ch, int sub, QLabel *tip);
    // The tip of a save's result, and the reload that follows every save; the result.
    int Saved(int result, QLabel *tip);

    // A Reset button: the module reset (device command 702) on every ticked camera; nothing is
    // sent while the page's camera is absent or not logged in, or (with the box "Please check the
    // device!") while nothing is ticked. The result, or nothing when nothing was sent.
    std::optional<int> ResetChecked(int module);

    // ---- Input checks; a refusal is a parameter tip ----
    // An emptied number field shows its loaded value again; false, with message, then.
    bool CheckNumberGiven(QLineEdit *edit, NumberBinder *binder, const QString &message);
    // The first text holding a CJK ideograph refuses with its message; true when none does.
    bool CheckNoCjk(std::initializer_list<std::pair<const QLineEdit *, QString>> texts);
    // The first text that is no dotted IPv4 address (PageChecks::IsIpv4Text) refuses with its
    // message; true when all are.
    bool CheckIpv4Texts(std::initializer_list<std::pair<const QLineEdit *, QString>> texts);
    // port against the page's reserved ports and the current camera's own: "Port in use!"
    // (translated in the page's context), or the failure tip when the camera's ports could not
    // be read; true when the port is free.
    bool CheckServicePort(ServicePorts::Page page, quint16 port);
    // The same for several ports at once, with one reading of the camera's ports.
    bool CheckServicePorts(ServicePorts::Page page, const QVector<quint16> &ports);

    // ---- Tips ----
    // The line of slot_successTip(), slot_failedTip() and slot_failedParamTip().
    void SetTipLine(QLabel *tip) { m_tipLine = tip; }
    QLabel *TipLine() const { return m_tipLine; }
    // A tip colours its line, shows the text and arms a single-shot slot_defaultTip() after the
    // page's delay, counted from when the window's thread next runs its event loop; the line is
    // cleared from then on by every slot_defaultTip().
    void SetTipDelay(int ms) { m_tipDelayMs = ms; }
    void ShowTip(QLabel *tip, bool success, const QString &text);
    // A tip that stays until another tip or slot_defaultTip() replaces it: no earlier tip's
    // delay clears it either.
    void ShowLastingTip(QLabel *tip, bool success, const QString &text);
    void ShowSuccessTip(QLabel *tip);
    void ShowFailureTip(QLabel *tip);

    // ---- Standard texts in the page's own context ----
    QString PageText(const char *source) const;
    void ShowGetFailed();

    // The channel and stream selectors of the record a load reads: after a failed read they stay
    // enabled and keep their choice, while the other inputs are emptied and disabled.
    void SetRecordSelectors(std::initializer_list<QWidget *> selectors);
    // The controls that hold no value of the camera but what the page keeps for itself (preview
    // stream and decoding switches, speeds, view choices): a load neither empties nor disables them.
    void SetOwnControls(std::initializer_list<QWidget *> controls);

    // Makes the loaded mark void (a page that zeroes its record or changes its channel).
    void ClearLoaded() { m_loaded = false; }
    ShowingGuard &Showing() { return m_showing; }
    PagePopups &Popups() { return m_popups; }

    // ---- Field binders, owned by the page ----
    template<class Binder, class... Args> Binder *Bind(Args &&...args)
    {
        auto binder = std::make_unique<Binder>(m_showing, std::forward<Args>(args)...);
        Binder *raw = binder.get();
        m_binders.push_back(std::move(binder));
        return raw;
    }
    // Every active binder: fill its widget (inside the showing scope), or write its field.
    void ShowFields();
    void StoreFields();

    bool event(QEvent *event) override;

private:
    // Colours the line and shows the text; the number of this tip.
    quint64 PutTip(QLabel *tip, bool success, const QString &text);
    // The camera and the record selectors' choice the page shows.
    QString ShownKey() const;
    // Connects (once) each pushButton_refresh whose nearest page is this one.
    void ConnectRefreshButtons();
    void OnRefreshButton() { on_pushButton_refresh_clicked(); }

    QString m_mac;
    bool m_loaded = false;
    QString m_shown; // ShownKey() of the last load shown; empty while nothing of a camera is shown
    QList<QPointer<QWidget>> m_selectors;
    QList<QPointer<QWidget>> m_ownControls;
    QTimer m_loadTimer;
    QList<QLabel *> m_tipLines;
    QLabel *m_tipLine = nullptr;
    int m_tipDelayMs = kTipResetMs;
    quint64 m_tipCount = 0; // a tip's delay clears the lines only while it is the latest tip
    ShowingGuard m_showing;
    std::vector<std::unique_ptr<PageBinder>> m_binders;
    PagePopups m_popups { this };
};
