#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the RTP page until the page itself is built.
class FormParamRtp : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamRtp(QWidget *parent = nullptr);
};
