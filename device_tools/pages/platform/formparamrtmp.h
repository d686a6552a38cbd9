#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the RTMP page until the page itself is built.
class FormParamRtmp : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamRtmp(QWidget *parent = nullptr);
};
