/*
 * Shows a message with an icon and one or two buttons, and reports the answer through its own
 * accepted and rejected signals. A button click, or the last tick of an optional countdown, emits
 * the matching signal first and then closes the dialog through QDialog. setMessage fills in the
 * text, icon and buttons and starts the countdown; setQuestionButtons only changes captions, so a
 * question needs both calls with type 3.
 */
#include "device_tools/quimessageboxdialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

QUIMessageBoxDialog::QUIMessageBoxDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    m_iconLabel = new QLabel;
    m_textLabel = new QLabel;
    m_textLabel->setWordWrap(true);
    m_btnOk = new QPushButton(tr("OK"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel = new QPushButton(tr("Cancel"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    connect(m_btnOk, &QPushButton::clicked, this, &QUIMessageBoxDialog::on_btnOk_clicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &QUIMessageBoxDialog::on_btnCancel_clicked);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &QUIMessageBoxDialog::checkSec);

    auto *messageRow = new QHBoxLayout;
    messageRow->addWidget(m_iconLabel);
    messageRow->addWidget(m_textLabel, 1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_btnOk);
    buttonRow->addWidget(m_btnCancel);
    // The labels and buttons were made without a parent; adding the rows to this layout makes them
    // children of the dialog, which then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(messageRow);
    layout->addLayout(buttonRow);
    resize(360, 120);
}

void QUIMessageBoxDialog::setMessage(const QString &text, int type, int closeSec)
{
    m_currentSec = 0;
    m_closeSec = closeSec;
    m_textLabel->setText(text);

    QStyle::StandardPixmap icon;
    bool hasIcon = true;
    switch (type) {
    case 0:
        icon = QStyle::SP_MessageBoxInformation;
        break;
    case 1:
        icon = QStyle::SP_MessageBoxWarning;
        break;
    case 2:
        icon = QStyle::SP_MessageBoxCritical;
        break;
    case 3:
        icon = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        icon = QStyle::SP_CustomBase;
        hasIcon = false;
        break;
    }
    // An empty pixmap clears an icon left by an earlier message.
    m_iconLabel->setPixmap(hasIcon ? style()->standardIcon(icon).pixmap(32, 32) : QPixmap());

    if (type >= 0 && type <= 2)
        m_btnCancel->hide();
    else if (type == 3)
        m_btnCancel->show();

    if (closeSec > 0)
        m_timer->start(1000);
}

void QUIMessageBoxDialog::setQuestionButtons(int type)
{
    if (type != 3)
        return;
    m_btnOk->setText(tr("Yes"));
    m_btnCancel->setText(tr("No"));
}

// Runs once a second while the timer is on. With closeSec 3 the count reaches 3 on the third tick,
// and the box closes as if OK had been clicked.
void QUIMessageBoxDialog::checkSec()
{
    ++m_currentSec;
    if (m_currentSec >= m_closeSec) {
        m_timer->stop();
        emit accepted();
        accept();
    }
}

void QUIMessageBoxDialog::on_btnOk_clicked()
{
    // accept() emits QDialog's signal of this name, not this class's, so listeners to this one
    // need the explicit emit.
    emit accepted();
    accept();
}

void QUIMessageBoxDialog::on_btnCancel_clicked()
{
    emit rejected();
    reject();
}

void QUIMessageBoxDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape; ignoring the key here keeps the box open.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
