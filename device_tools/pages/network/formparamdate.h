#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Date and Time page until the page itself is built.
class FormParamDate : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamDate(QWidget *parent = nullptr);
};
