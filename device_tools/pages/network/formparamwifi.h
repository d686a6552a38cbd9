#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the WIFI page until the page itself is built.
class FormParamWifi : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamWifi(QWidget *parent = nullptr);

signals:
    void StopWifiStaThread();
};
