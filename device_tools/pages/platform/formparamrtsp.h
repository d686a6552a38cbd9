#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the RTSP page until the page itself is built.
class FormParamRtsp : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamRtsp(QWidget *parent = nullptr);
};
