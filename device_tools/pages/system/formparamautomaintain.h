#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Scheduled Restart page until the page itself is built.
class FormParamAutoMaintain : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamAutoMaintain(QWidget *parent = nullptr);
};
