#pragma once

#include <QString>
#include <QWidget>

// Stands in for the Track tab of the PTZ Control page until the tab itself is built: it keeps what
// the page hands it.
class FormParamPtzTrack : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamPtzTrack(QWidget *parent = nullptr);

    void SetMac(const QString &mac) { m_mac = mac; }
    QString GetMac() const { return m_mac; }

signals:
    void RequestParam();
    // The page is left: a recording under way ends.
    void StopTrackRecord();

private:
    QString m_mac;
};
