#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Perimeter Protection page until the page itself is built.
class FormParamPid : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamPid(QWidget *parent = nullptr);
};
