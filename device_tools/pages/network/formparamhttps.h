#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the HTTPS page until the page itself is built.
class FormParamHttps : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamHttps(QWidget *parent = nullptr);
};
