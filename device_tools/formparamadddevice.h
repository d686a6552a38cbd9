#pragma once

#include <QPointer>
#include <QWidget>

class PopupTip;
class QLabel;
class QLineEdit;

// The add-device popup: a camera that discovery does not see, by address, HTTP port and account.
// "Add" emits the inputs as an AddDeviceRecord's text and leaves the popup open for the next one.
class FormParamAddDevice : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kUserMax = 32;
    static constexpr int kPasswordMax = 16;

    // parent: the hosting window.
    explicit FormParamAddDevice(QWidget *parent);

    bool CheckInput();
    void CheckOnline(const QString &ip);

signals:
    void AddDevice(const QString &record);

public slots:
    void on_pushButton_add_clicked();
    void on_pushButton_clicked();
    void on_pushButton_cancel_clicked();
    void slot_defaultTip();
    void slot_deviceOnlineTip();
    void slot_deviceNotOnlineTip();
    // Why an add failed, from its result code.
    void slot_addFailedTip(int code);

private:
    void BuildForm();

    QPointer<QWidget> m_host;
    PopupTip *m_tip = nullptr;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_tipLabel = nullptr;
};
