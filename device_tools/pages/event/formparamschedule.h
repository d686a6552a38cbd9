#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Schedule Setup page until the page itself is built.
class FormParamSchedule : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamSchedule(QWidget *parent = nullptr);
};
