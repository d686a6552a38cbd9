#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the PTZ Control page until the page itself is built.
class FormParamPtz : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamPtz(QWidget *parent = nullptr);

signals:
    void CloseVideo();
};
