#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the OSD page until the page itself is built.
class FormParamOsd : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamOsd(QWidget *parent = nullptr);

signals:
    void CloseVideo();
};
