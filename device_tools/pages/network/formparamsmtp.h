#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the SMTP page until the page itself is built.
class FormParamSmtp : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamSmtp(QWidget *parent = nullptr);

signals:
    void StopSmtpTest();
};
