#pragma once

#include <QString>
#include <QWidget>

class FormParamCustomerOem;
class FormParamCustomerPtzPreset;
class FormParamCustomerSysinfo;
class QTabWidget;

// The Customization popup of the Search tab: the camera's customer files, read-only, on three
// tabs ("Sysinfo", "OEM", "PtzPreset"). A tab loads each time it is shown.
class FormParamCustomer : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamCustomer(QWidget *parent);

    // Hands the device to the pages and loads the first tab 10 ms later.
    void SetMac(const QString &mac);
    QString GetMac() const { return m_mac; }

public slots:
    void Load();
    void on_tabWidget_currentChanged(int index);

private:
    QString m_mac;
    QTabWidget *m_tabs = nullptr;
    FormParamCustomerSysinfo *m_sysinfo = nullptr;
    FormParamCustomerOem *m_oem = nullptr;
    FormParamCustomerPtzPreset *m_ptzPreset = nullptr;
};
