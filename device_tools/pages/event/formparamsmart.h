#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Human Vehicle page until the page itself is built.
class FormParamSmart : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamSmart(QWidget *parent = nullptr);
};
