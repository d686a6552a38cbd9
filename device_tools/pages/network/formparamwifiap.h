#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the WIFIAP page until the page itself is built.
class FormParamWifiAp : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamWifiAp(QWidget *parent = nullptr);

signals:
    void StopWifiApThread();
};
