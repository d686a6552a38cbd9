#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Account page until the page itself is built.
class FormParamAccount : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamAccount(QWidget *parent = nullptr);
};
