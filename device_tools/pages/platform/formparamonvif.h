#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the ONVIF page until the page itself is built.
class FormParamOnvif : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamOnvif(QWidget *parent = nullptr);
};
