#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Trigger page until the page itself is built.
class FormParamTrigger : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamTrigger(QWidget *parent = nullptr);

signals:
    void StopVoiceTest();
};
