#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The firmware-upgrade page: chooses a firmware package, checks its header and starts its upload
// to every ticked camera. No tab shows it; it reads nothing from a camera.
class FormParamUpgrade : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTipResetMs = 2000;

    explicit FormParamUpgrade(QWidget *parent = nullptr);

public slots:
    void on_toolButton_firmwareUpgrade_clicked();
    void on_pushButton_firmwareUpgrade_clicked();
    void slot_defaultTip();
    void slot_successTip();
    void slot_failedTip();

private:
    void ShowTip(bool success, const QString &text);

    QLineEdit *m_file = nullptr;
    QLabel *m_tip = nullptr;
};
