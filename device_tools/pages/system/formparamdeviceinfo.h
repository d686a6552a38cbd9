#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Information page until the page itself is built.
class FormParamDeviceInfo : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamDeviceInfo(QWidget *parent = nullptr);
};
