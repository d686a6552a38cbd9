#pragma once

#include "device_tools/pages/parampage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The "Reset" page: restores the factory settings of one module of the ticked cameras, or of the
// whole camera keeping the ticked settings. It reads nothing; each showing restores its defaults.
class FormParamReset : public ParamPage
{
    Q_OBJECT

public:
    explicit FormParamReset(QWidget *parent = nullptr);

public slots:
    void on_pushButton_reset_clicked();
    void on_comboBox_module_currentIndexChanged(int index);
    void slot_successTip();
    void slot_failedTip();

protected:
    bool ReadParams(DeviceObject &) override { return true; }
    void ShowParams() override { ResetForm(); }

private:
    // "Reset All" with IP, Account and Port kept and PTZ not.
    void ResetForm();
    QCheckBox *AddRetain(QVBoxLayout *rows, const char *indent, const char *name, const QString &text);

    QComboBox *m_module = nullptr;
    QWidget *m_resetAll = nullptr;
    QCheckBox *m_retainIp = nullptr;
    QCheckBox *m_retainAccount = nullptr;
    QCheckBox *m_retainPort = nullptr;
    QCheckBox *m_retainPtz = nullptr;
    QPushButton *m_reset = nullptr;
    QLabel *m_tip = nullptr;
};
