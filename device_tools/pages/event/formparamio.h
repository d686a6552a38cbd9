#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Digital I/O Alarm page until the page itself is built.
class FormParamIO : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamIO(QWidget *parent = nullptr);
};
