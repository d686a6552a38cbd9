#pragma once

#include "device_tools/pages/parampage.h"

#include "device_protocol/paramrebootscheme.h"

class ChoiceBinder;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRegExpValidator;

// The "Scheduled Restart" page: whether the ticked cameras restart by themselves, every day or
// on one weekday, and when; "Reset" restores the cameras' factory plan and reloads.
class FormParamAutoMaintain : public ParamPage
{
    Q_OBJECT

public:
    // The weekday table's value of "Evaryday"; weekdays are 1 (Monday) to 7 (Sunday).
    static constexpr quint32 kEveryday = 8;

    explicit FormParamAutoMaintain(QWidget *parent = nullptr);

public slots:
    void on_pushButton_save_clicked();
    void on_pushButton_reset_clicked();
    void on_checkBox_enable_clicked(bool checked);
    void on_lineEdit_time1_editingFinished();
    void on_lineEdit_time2_editingFinished();
    void on_lineEdit_time3_editingFinished();

protected:
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;

private:
    void BuildForm();
    QLineEdit *AddTimeField(const char *name, QRegExpValidator *validator);
    // The record from the widgets: the day only when the user chose one, the time as typed.
    void StoreRecord();

    NSD_REBOOT_SCHEME_CFG_S m_record {};
    quint32 m_day = 0; // the day as the combo shows it: kEveryday, or the record's week
    ChoiceBinder *m_dayBinder = nullptr;

    QCheckBox *m_enable = nullptr;
    QWidget *m_dateTime = nullptr;
    QComboBox *m_date = nullptr;
    QLineEdit *m_time[3] = {};
    QLabel *m_tip = nullptr;
};
