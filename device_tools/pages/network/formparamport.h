#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Ports page until the page itself is built.
class FormParamPort : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamPort(QWidget *parent = nullptr);
};
