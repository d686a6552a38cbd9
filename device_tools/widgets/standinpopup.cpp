/*
 * Fills the widget with one centred label showing the given name; the layout gives the label its
 * parent.
 */
#include "device_tools/widgets/standinpopup.h"

#include <QLabel>
#include <QVBoxLayout>

StandInPopup::StandInPopup(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(name);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
