#pragma once

#include <QString>
#include <QWidget>

// Stands in for the Tour tab of the PTZ Control page until the tab itself is built: it keeps what
// the page hands it.
class FormParamPtzTour : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamPtzTour(QWidget *parent = nullptr);

    void SetMac(const QString &mac) { m_mac = mac; }
    QString GetMac() const { return m_mac; }

signals:
    void RequestParam();

private:
    QString m_mac;
};
