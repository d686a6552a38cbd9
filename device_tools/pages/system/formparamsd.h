#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the TF Card page until the page itself is built.
class FormParamSd : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamSd(QWidget *parent = nullptr);

signals:
    void StopUpdateSdInfo();
};
