#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Reboot page until the page itself is built.
class FormParamReboot : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamReboot(QWidget *parent = nullptr);
};
