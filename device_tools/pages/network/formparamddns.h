#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the DDNS page until the page itself is built.
class FormParamDdns : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamDdns(QWidget *parent = nullptr);
};
