#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramuser.h"

#include <QVector>

#include <initializer_list>

class ChoiceBinder;
class QComboBox;
class PasswordHint;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The "Account" page: the current camera's accounts (at most eight) in a table with a delete and a
// modify button per row, and an editor that adds a user or changes a user's password and
// authority on every ticked camera. Only an administrator may delete or modify.
class FormParamAccount : public ParamPage
{
    Q_OBJECT
public:
    explicit FormParamAccount(QWidget *parent = nullptr);

public slots:
    // A row's buttons; the row is the sender's "id" property.
    void slot_pushButton_delete_clicked();
    void slot_pushButton_edit_clicked();

private slots:
    void on_pushButton_add_clicked();
    void on_pushButton_submit_clicked();
    void on_pushButton_mod_clicked();
    void on_pushButton_cancel_clicked();
    void on_lineEdit_password_cursorPositionChanged(int, int);

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void BuildForm();
    QWidget *BuildEditor();
    QWidget *BuildTipRow();
    QLineEdit *AddRow(QWidget *editor, QWidget *row, const char *label, const QString &text,
                      const char *edit);
    void SetTableHeader();
    void FillTable();
    void AddRowWidget(int row, int column, QWidget *widget);

    // The entry of the row whose button sent the signal; -1 when there is none.
    int SenderEntry() const;
    // The common login user's row has group id 0; otherwise the box "Error".
    bool IsAdministrator();
    // The current device is registered and logged in.
    bool IsCurrentReady() const;
    void OpenEditor(bool modify);

    // The add and modify checks in order; a failure shows its tip and empties its fields.
    bool CheckAdd();
    bool CheckModify();
    bool CheckNewPassword();
    void Refuse(const char *text, std::initializer_list<QLineEdit *> emptied);

    void SendAdd();
    void SendModify();

    NSD_USER_CFG_S m_users {};
    NSD_USER_S m_edit {}; // the user of the editor; its group id is bound to the authority box
    int m_editEntry = -1;
    QVector<int> m_rowEntries; // the entry of each table row

    QStandardItemModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QWidget *m_editor = nullptr;
    QWidget *m_oldPasswordRow = nullptr;
    PasswordHint *m_hint = nullptr;
    QLineEdit *m_account = nullptr;
    QLineEdit *m_oldPassword = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
    QComboBox *m_authority = nullptr;
    ChoiceBinder *m_authorityBinder = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_modify = nullptr;
    QLabel *m_tip = nullptr;
};
