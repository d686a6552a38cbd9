#pragma once

#include "device_tools/pages/pagework.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class PopupTip;
class PasswordHint;
class PasswordOutcomes;
class QLabel;
class QLineEdit;
class QPushButton;

// The batch password popup: one new login password, checked against the password rule, for the
// cameras of its list, one after the other off the window's thread; then it closes with its host
// window, which stays until then (one batch in the process at a time). Each camera's outcome goes
// to the program's log as its answer arrives; a stop lets the change under way end and sends no
// other. Nothing of the password is stored on the PC.
class FormParamPassword : public QWidget
{
    Q_OBJECT
public:
    // parent: the hosting window.
    explicit FormParamPassword(QWidget *parent);

    void SetDeviceList(const QStringList &macs);
    QStringList DeviceList() const { return m_macs; }

public slots:
    // The rule, the confirmation and the old password in that order; a refusal shows its tip.
    bool VerifyData();
    void slot_defaultTip();
    void slot_successTip();
    void slot_failedTip();

private slots:
    void on_pushButton_confirm_clicked();
    void on_pushButton_cancel_clicked();
    void on_lineEdit_password_cursorPositionChanged(int, int);
    void on_pushButton_vewPassword_pressed();
    void on_pushButton_vewPassword_released();
    void on_pushButton_vewVerifyPassword_pressed();
    void on_pushButton_vewVerifyPassword_released();

private:
    void BuildForm();
    QLineEdit *AddPasswordRow(int row, const char *label, const QString &text, const char *edit,
                              const char *view);
    // The user's password change from current to password, to each registered camera of the batch;
    // true when every registered one took it.
    static bool SendToDevices(PasswordOutcomes &outcomes, const QString &user, const QString &password,
                              const QString &current);
    void CloseWithHost();
    // The host window's close button (a FramelessWindow's).
    void SetHostClosable(bool closable);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QStringList m_macs;
    QPointer<QWidget> m_host;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_verify = nullptr;
    PasswordHint *m_hint = nullptr;
    QLabel *m_tipLine = nullptr;
    PopupTip *m_tip = nullptr;
    PageWork m_work;
};
