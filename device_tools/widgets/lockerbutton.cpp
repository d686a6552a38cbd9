/*
 * Lays an image label and a text label over a push button and stores an expanded flag for its
 * user. The flag is only kept here: changing it neither alters the button's look nor shows or
 * hides anything.
 */
#include "device_tools/widgets/lockerbutton.h"

#include <QHBoxLayout>
#include <QLabel>

LockerButton::LockerButton(QWidget *parent)
    : QPushButton(parent)
{
    m_imageLabel = new QLabel(this);
    m_imageLabel->setFixedWidth(20);
    // The pixmap is stretched to the label, whatever its own size or proportions.
    m_imageLabel->setScaledContents(true);
    // Lets the button's own background show through the label.
    m_imageLabel->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;}"));

    m_textLabel = new QLabel(this);
    m_textLabel->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;}"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_imageLabel);
    layout->addWidget(m_textLabel);
}

void LockerButton::setIconPixmap(const QPixmap &pixmap)
{
    m_imageLabel->setPixmap(pixmap);
}

void LockerButton::setLabelText(const QString &text)
{
    m_textLabel->setText(text);
}

void LockerButton::setExpanded(int expanded)
{
    m_expanded = expanded;
}

int LockerButton::isExpanded() const
{
    return m_expanded;
}

QLabel *LockerButton::iconLabel() const
{
    return m_imageLabel;
}

QLabel *LockerButton::textLabel() const
{
    return m_textLabel;
}
