#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the IP Address Filtering page until the page itself is built.
class FormParamIpFiltering : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamIpFiltering(QWidget *parent = nullptr);
};
