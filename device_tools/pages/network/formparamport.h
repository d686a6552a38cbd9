#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramnet.h"

#include <QElapsedTimer>
#include <QTimer>

namespace Ui {
class FormParamPort;
}

class NumberBinder;
class QLineEdit;

// The "Ports" page: the current camera's HTTP, listen, update and HTTPS ports and multicast TTL,
// written to that camera alone. The tool reaches a camera through its HTTP port, so a new one
// registers the camera again under it. A write the camera leaves unanswered (it restarts its web
// server) is confirmed by reading the ports back once the camera answers again.
class FormParamPort : public ParamPage
{
    Q_OBJECT

public:
    static constexpr int kFollowIntervalMs = 1000;
    static constexpr int kFollowLimitMs = 30000;

    explicit FormParamPort(QWidget *parent = nullptr);
    ~FormParamPort() override;

    // How long the page waits for the camera after a write; tests shorten it.
    void SetFollowLimit(int ms) { m_followLimitMs = ms; }

public slots:
    void on_pushButton_save_clicked();
    // "Server is restarting...", painted at once; the write's tip replaces it.
    void slot_restartServiceTip();
    // Leaves "Server is restarting..." while the page waits for the camera to confirm.
    void slot_defaultTip() override;

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    // What the page waits for after a write.
    enum class Follow {
        None,
        Reload, // the camera's login under its new port, then a load
        Confirm, // the written ports read back, then a load
    };

    struct Field
    {
        QLineEdit *edit;
        NumberBinder *binder;
        const char *emptyText;
        const char *name; // named in the tip of a port in use
    };

    // The checks before a write; a refusal is shown on the tip line.
    bool CheckPort();
    void SetButtonEnabled(bool enabled);
    // The write's outcome: tips, re-registration and what to wait for.
    void Written(int result, const QString &mac, const NSD_NET_CFG_S &written, const NSD_NET_CFG_S &kept);
    // Registers the camera under mac again with its new HTTP port, current, ticked and with its
    // remembered tabs; false when it is no longer registered.
    static bool Reregister(const QString &mac, quint16 httpPort);
    void StartFollow(Follow follow, const QString &mac, const NSD_NET_CFG_S &written);
    void FollowStep();
    void EndFollow(bool success);

    Ui::FormParamPort *ui;
    NSD_NET_CFG_S m_record {}; // as loaded, then as the last save wrote it
    NSD_NET_CFG_S m_kept {}; // as loaded: what a save compares against
    QVector<Field> m_fields; // http, listen, update, https, multicast TTL

    QTimer m_followTimer;
    QElapsedTimer m_followClock;
    Follow m_follow = Follow::None;
    QString m_followMac;
    NSD_NET_CFG_S m_followPorts {};
    int m_followLimitMs = kFollowLimitMs;
};
