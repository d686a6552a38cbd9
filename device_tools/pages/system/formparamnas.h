#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the NAS page until the page itself is built.
class FormParamNas : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamNas(QWidget *parent = nullptr);

signals:
    void StopUpdateNasInfo();
};
