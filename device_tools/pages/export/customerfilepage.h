#pragma once

#include "device_tools/deviceobject.h"

#include "device_protocol/paramnet.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

// What the Customization popup's pages share: the page life (RequestParam() -> OnRequestParam() ->
// Load() 10 ms later, "Refresh"), the shell of a scroll area with a top row and a read-only text
// area, the red tips, and the fetch of one customer file shown as plain text. Texts are translated
// in the context of the page's own class.
class CustomerFilePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLoadDelayMs = 10;
    static constexpr int kTipResetMs = 2000;

    void SetMac(const QString &mac) { m_mac = mac; }
    QString GetMac() const { return m_mac; }

signals:
    void RequestParam();

public slots:
    void OnRequestParam();
    void on_pushButton_refresh_clicked();
    virtual void Load() = 0;
    void slot_defaultTip();
    void slot_failedTip();
    void slot_failedTipEx();

protected:
    // name: the page's object name; leading: the widgets of the top row before "Refresh".
    CustomerFilePage(const char *name, QWidget *parent);
    // The top row: leading widgets, "Refresh", the tip line and a stretch; then the slots are
    // connected by name.
    void BuildTopRow(const QList<QWidget *> &leading);
    QWidget *Content() const { return m_content; }
    QTextEdit *TextArea() const { return m_text; }
    QPushButton *RefreshButton() const { return m_refresh; }
    QString Text(const char *source) const;

    // The registered, logged-in device, or null.
    DevicePtr ReadyDevice() const;
    // False, with "Not supported in current version!" in the text area, unless the device's
    // firmware is strictly newer than gate.
    bool PassesGate(DeviceObject &device, const char *gate);
    // Fetches the file over port and shows it; "File does not exist." when the download fails.
    void ShowFile(DeviceObject &device, const QString &path, int port);
    // The load of a page that shows one fixed file: gate, network record, file.
    void LoadFixedFile(const char *path, const char *gate);

    // The camera's network record of the last load; only its HTTP port is used.
    NSD_NET_CFG_S m_net {};

private:
    void ShowRedTip(const char *text);

    QString m_mac;
    QTimer m_loadTimer;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    QTextEdit *m_text = nullptr;
    QPushButton *m_refresh = nullptr;
    QLabel *m_tip = nullptr;
};
