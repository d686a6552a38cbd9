#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the PTZ Setup page until the page itself is built.
class FormParamPtzSetup : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamPtzSetup(QWidget *parent = nullptr);
};
