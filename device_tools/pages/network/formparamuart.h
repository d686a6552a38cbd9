#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the RS485 page until the page itself is built.
class FormParamUart : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamUart(QWidget *parent = nullptr);
};
