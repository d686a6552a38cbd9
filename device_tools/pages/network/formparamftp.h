#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the FTP page until the page itself is built.
class FormParamFtp : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamFtp(QWidget *parent = nullptr);

signals:
    void StopFtpTest();
};
