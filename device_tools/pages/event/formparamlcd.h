#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Cross Line Detection page until the page itself is built.
class FormParamLcd : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamLcd(QWidget *parent = nullptr);
};
