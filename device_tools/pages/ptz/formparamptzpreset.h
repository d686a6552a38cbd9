#pragma once

#include <QString>
#include <QWidget>

// Stands in for the Preset tab of the PTZ Control page until the tab itself is built: it keeps what
// the page hands it.
class FormParamPtzPreset : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamPtzPreset(QWidget *parent = nullptr);

    void SetMac(const QString &mac) { m_mac = mac; }
    QString GetMac() const { return m_mac; }
    // The PTZ control page that holds this tab.
    void SetPtzPage(QWidget *page) { m_ptzPage = page; }
    QWidget *PtzPage() const { return m_ptzPage; }

signals:
    void RequestParam();

private:
    QString m_mac;
    QWidget *m_ptzPage = nullptr;
};
