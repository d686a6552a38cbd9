/*
 * Shows a centred, translated title where a page would be and holds the last MAC it was given;
 * setting one emits no signal.
 */
#include "device_tools/pages/standinpage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

StandInPage::StandInPage(const char *title, QWidget *parent)
    : QWidget(parent)
{
    auto *label = new QLabel(QCoreApplication::translate("FormTabParam", title), this);
    label->setObjectName(QStringLiteral("label_title"));
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void StandInPage::SetMac(const QString &mac)
{
    m_mac = mac;
}
