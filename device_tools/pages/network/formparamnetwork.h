#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the IP Address page until the page itself is built.
class FormParamNetwork : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamNetwork(QWidget *parent = nullptr);
};
