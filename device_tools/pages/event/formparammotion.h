#pragma once

#include "device_tools/pages/standinpage.h"

// Stands in for the Motion Detection page until the page itself is built.
class FormParamMotion : public StandInPage
{
    Q_OBJECT
public:
    explicit FormParamMotion(QWidget *parent = nullptr);
};
