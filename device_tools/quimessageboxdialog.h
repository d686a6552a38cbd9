#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// Content of the program's message box: icon, word-wrapped text, OK and Cancel buttons.
// Types: 0 information, 1 warning, 2 critical, 3 question (Yes and No); others show no icon.
class QUIMessageBoxDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QUIMessageBoxDialog(QWidget *parent = nullptr);

    void setMessage(const QString &text, int type, int closeSec = 0);
    void setQuestionButtons(int type);

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *textLabel() const { return m_textLabel; }
    QPushButton *okButton() const { return m_btnOk; }
    QPushButton *cancelButton() const { return m_btnCancel; }

signals:
    // Own signals beside QDialog's of the same names; ShowMessageBox listens to these.
    void accepted();
    void rejected();

private slots:
    void checkSec();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_iconLabel;
    QLabel *m_textLabel;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
    QTimer *m_timer;
    int m_closeSec = 0;
    int m_currentSec = 0;
};
