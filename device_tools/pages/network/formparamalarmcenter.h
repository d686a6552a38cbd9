#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the AlarmCenter page until the page itself is built.
class FormParamAlarmCenter : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamAlarmCenter(QWidget *parent = nullptr);
};
